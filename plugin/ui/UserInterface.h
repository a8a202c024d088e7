#pragma once

#include <memory>
#include <optional>
#include <string>

// Everything a command or a settings page shows goes through this seam: the
// Windows build shows real windows (ui/win32), the tests and the Linux build
// answer from a script and keep a transcript. Core code never includes
// <windows.h>; window and menu handles pass through it as opaque values.
namespace ui {

/// A window or menu of the host or of the plug-in; null for none.
using WindowHandle = void*;
using MenuHandle = void*;

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

/// An open progress dialog of a batch command. Its window runs in a thread of
/// its own; every operation here is made from the command's thread, and none
/// pumps the thread's messages (the command does). Closing
/// it (Close, or destroying the object) waits for the dialog's thread to end,
/// so the dialog never outlives the command that opened it.
class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;

    /// Shows the bar at `percent` (0 to 100) and `text` below it, as they are.
    virtual void Show(int percent, const std::string& text) = 0;

    /// The post-processing phase: `text` shown, the cancel button disabled.
    virtual void BeginPostProcessing(const std::string& text) = 0;

    /// Whether the user pressed cancel or the close box since the dialog opened.
    virtual bool CancelRequested() const = 0;

    /// Ends the dialog and waits for its thread; calling it again does nothing.
    virtual void Close() = 0;
};

/// Options of a file dialog, combined as bits.
enum FileDialogOption : unsigned {
    kFileMustExist = 1u << 0,
    kPathMustExist = 1u << 1,
    kHideReadOnly = 1u << 2,
    kOverwritePrompt = 1u << 3,
    kNoReadOnlyReturn = 1u << 4,
    /// The process's current folder is left as it was.
    kNoChangeDir = 1u << 5,
};

/// An open-file or save-file dialog as the caller asks for it.
struct FileDialogRequest {
    bool save = false;
    WindowHandle owner = nullptr;
    /// Pairs of a description and a pattern, each ended by a NUL, the list
    /// ended by one more NUL: the system's own form. The first pair is selected.
    std::string filter;
    std::string title;
    /// Added to a name typed without an extension; empty for none.
    std::string defaultExtension;
    /// The name field's text at opening.
    std::string initialName;
    unsigned options = 0;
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

class UserInterface {
public:
    virtual ~UserInterface() = default;

    /// A modal message box owned by `owner`; the answer is the button pressed
    /// (Cancel also for the close box of a box with a cancel button).
    virtual Answer ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption, Icon icon,
                                  Buttons buttons) = 0;

    /// Shows a long, read-only text (selectable, scrolled when it does not
    /// fit) modally over `owner`, with an OK button; returns when it closes.
    virtual void ShowTextReport(WindowHandle owner, const std::string& text, const std::string& caption) = 0;

    /// Opens the progress dialog with `caption` as its title, centred over
    /// `hostMainWindow`, showing the bar at `percent` and `text` from the
    /// start, and returns once it is up. Null when the dialog cannot be
    /// shown; the command then runs without one.
    virtual std::unique_ptr<ProgressDialog> OpenProgressDialog(WindowHandle hostMainWindow,
                                                               const std::string& caption, int percent,
                                                               const std::string& text) = 0;

    /// Enables or disables a window for input (the host's main window during
    /// a batch command).
    virtual void EnableWindow(WindowHandle window, bool enable) = 0;

    /// Takes and dispatches the calling thread's waiting messages, so the
    /// host's windows stay alive while a command works.
    virtual void PumpMessages() = 0;

    /// Shows the wait cursor, or the normal cursor again.
    virtual void ShowWaitCursor(bool wait) = 0;

    /// Runs a modal file dialog: the chosen path, or nothing when the user
    /// cancels or the dialog cannot be shown.
    virtual std::optional<std::string> ChooseFile(const FileDialogRequest& request) = 0;

    /// Whether the Ctrl key is held down now.
    virtual bool IsCtrlKeyDown() = 0;

    /// The program the system's file associations open files with `extension`
    /// (".txt") with, for the verb "open"; empty when there is none.
    virtual std::string FindAssociatedProgram(const std::string& extension) = 0;

    /// Starts `commandLine` as a new process with `currentFolder` as its
    /// current folder, and returns without waiting for it; false when it
    /// cannot be started.
    virtual bool StartProgram(const std::string& commandLine, const std::string& currentFolder) = 0;

    /// Shows the folder chooser (dialog 140) modally over `owner`, driven by
    /// `chooser`: 1 when the user pressed OK, 2 for cancel, -1 when it cannot
    /// be shown.
    virtual int ShowFolderChooser(WindowHandle owner, FolderChooser& chooser) = 0;

    // The host's context menu.
    virtual MenuHandle CreatePopupMenu() = 0;
    /// Inserts before the item at `position`; a negative position, or one past
    /// the last item, appends.
    virtual void InsertSeparator(MenuHandle menu, int position) = 0;
    virtual void InsertPopup(MenuHandle menu, int position, MenuHandle popup, const std::string& text) = 0;
    virtual void AppendItem(MenuHandle menu, unsigned commandId, const std::string& text) = 0;
    virtual void AppendSeparator(MenuHandle menu) = 0;
};

/// The process's user interface: the one installed last, or, before any is
/// installed, one that shows nothing and answers Cancel.
UserInterface& Current();

/// Installs `userInterface` (not owned; null puts the silent one back).
void Install(UserInterface* userInterface);

/// The wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { Current().ShowWaitCursor(true); }
    ~WaitCursor() { Current().ShowWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ui
