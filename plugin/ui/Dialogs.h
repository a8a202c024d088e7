#pragma once

#include "ui/Handles.h"

#include <optional>
#include <string>

// The modal dialogs a command or a settings page shows: message boxes, the
// open-file and save-file dialogs and the folder chooser. The Windows build
// shows real windows (ui/win32), the tests and the Linux build answer from a
// script; the types here are the seam's own, and only the Windows
// implementation turns them into the system's flags and return codes.
namespace ui {

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

enum class FileDialogKind { Open, Save };

/// What a file dialog demands of the chosen file, combined with `|`. The
/// values are fixed: the scripted transcript shows their sum.
enum class FileDialogOptions : unsigned {
    None = 0,
    FileMustExist = 1u << 0,
    PathMustExist = 1u << 1,
    HideReadOnly = 1u << 2,
    OverwritePrompt = 1u << 3,
    NoReadOnlyReturn = 1u << 4,
    /// The process's current folder is left as it was.
    KeepCurrentFolder = 1u << 5,
};

constexpr FileDialogOptions operator|(FileDialogOptions a, FileDialogOptions b) {
    return static_cast<FileDialogOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Whether `options` holds every bit of `option`.
constexpr bool Has(FileDialogOptions options, FileDialogOptions option) {
    return (static_cast<unsigned>(options) & static_cast<unsigned>(option)) == static_cast<unsigned>(option);
}

/// An open-file or save-file dialog as the caller asks for it.
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    WindowHandle owner = nullptr;
    /// Descriptions and patterns, each followed by "|":
    /// "Text files (*.txt)|*.txt|All files|*.*|". The first pair is selected.
    std::string filter;
    std::string title;
    /// Added to a name typed without an extension; empty for none.
    std::string defaultExtension;
    /// The name field's text at opening.
    std::string initialName;
    FileDialogOptions options = FileDialogOptions::None;
};

/// An item of a tree control; null for none.
using TreeItem = void*;

/// A tree control as the folder chooser's logic fills it.
class TreeView {
public:
    virtual ~TreeView() = default;

    /// The invisible root that the top-level items hang from.
    virtual TreeItem Root() const = 0;

    /// Inserts an item showing `text` (with the tree's one image) as the last
    /// child of `parent`; null when it cannot be inserted.
    virtual TreeItem InsertItem(TreeItem parent, const std::string& text) = 0;

    /// Makes `item` the selected item.
    virtual void SelectItem(TreeItem item) = 0;
};

/// The logic behind the folder chooser's window, which tells it what the
/// user does; the window itself only shows the tree and the prompt.
class FolderChooser {
public:
    virtual ~FolderChooser() = default;

    /// The text shown above the tree.
    virtual std::string Prompt() const = 0;

    /// The window is opening: fills `tree`.
    virtual void OnOpen(TreeView& tree) = 0;

    /// The user expanded `item`.
    virtual void OnExpanded(TreeView& tree, TreeItem item) = 0;

    /// The user pressed OK with `selected` (null for none) selected.
    virtual void OnOk(TreeItem selected) = 0;
};

/// How the one-message test's report was closed: its OK button (or the close
/// box), or one of the two buttons that act on the reported message.
enum class ReportChoice { Close, NotSpam, AddSenderToWhiteList };

/// How a folder chooser ended.
enum class FolderChooserResult { Ok, Cancel, CannotShow };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// A modal message box owned by `owner`; the answer is the button pressed
    /// (Cancel also for the close box of a box with a cancel button).
    virtual Answer ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption, Icon icon,
                                  Buttons buttons) = 0;

    /// Shows a long, read-only text (selectable, scrolled when it does not
    /// fit) modally over `owner`, with an OK button; returns when it closes.
    virtual void ShowTextReport(WindowHandle owner, const std::string& text, const std::string& caption) = 0;

    /// The one-message test's report: the same window as ShowTextReport with
    /// two more buttons, "Not spam" and "add the sender to the white list",
    /// each of which closes it; what the user chose.
    virtual ReportChoice ShowVerdictReport(WindowHandle owner, const std::string& text, const std::string& caption) = 0;

    /// Runs a modal file dialog: the chosen path, or nothing when the user
    /// cancels or the dialog cannot be shown.
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;

    /// Shows the folder chooser (dialog 140) modally over `owner`, driven by
    /// `chooser`.
    virtual FolderChooserResult ShowFolderChooser(WindowHandle owner, FolderChooser& chooser) = 0;
};

}  // namespace ui
