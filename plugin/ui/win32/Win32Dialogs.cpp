/*
 * Carries out the user interface's dialog calls with Win32 ones, turning the program's own enums
 * into Windows flags and the results back into its own types. Both report methods run a
 * VerdictReportDialog and fall back on ShowMessageBox when it returns -1. ChooseFile builds its
 * filter with FilterPairs and its flags with OpenFileNameFlags before it opens the dialog.
 */
#include "ui/win32/Win32UserInterface.h"

#include "resources/ResourceIds.h"
#include "text/Cp932.h"
#include "ui/win32/FolderChooserDlg.h"
#include "ui/win32/VerdictReportDlg.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

namespace ui {

namespace {

UINT IconFlag(Icon icon) {
    switch (icon) {
        case Icon::Information: return MB_ICONINFORMATION;
        case Icon::Warning: return MB_ICONWARNING;
        case Icon::Error: return MB_ICONERROR;
        case Icon::Question: return MB_ICONQUESTION;
        case Icon::None: break;
    }
    return 0;
}

UINT ButtonsFlag(Buttons buttons) {
    switch (buttons) {
        case Buttons::OkCancel: return MB_OKCANCEL;
        case Buttons::YesNo: return MB_YESNO;
        case Buttons::YesNoCancel: return MB_YESNOCANCEL;
        case Buttons::Ok: break;
    }
    return MB_OK;
}

Answer AnswerOf(int result) {
    switch (result) {
        case IDOK: return Answer::Ok;
        case IDYES: return Answer::Yes;
        case IDNO: return Answer::No;
        // IDCANCEL lands here, and so does the 0 that MessageBoxA returns on failure, so a box
        // that could not be shown counts as Cancel.
        default: return Answer::Cancel;
    }
}

DWORD OpenFileNameFlags(FileDialogOptions options) {
    struct Mapping {
        FileDialogOptions option;
        DWORD flag;
    };
    static const Mapping kMappings[] = {
        {FileDialogOptions::FileMustExist, OFN_FILEMUSTEXIST},
        {FileDialogOptions::PathMustExist, OFN_PATHMUSTEXIST},
        {FileDialogOptions::HideReadOnly, OFN_HIDEREADONLY},
        {FileDialogOptions::OverwritePrompt, OFN_OVERWRITEPROMPT},
        {FileDialogOptions::NoReadOnlyReturn, OFN_NOREADONLYRETURN},
        {FileDialogOptions::KeepCurrentFolder, OFN_NOCHANGEDIR},
    };
    DWORD flags = 0;
    // Options combine: FileMustExist with HideReadOnly gives OFN_FILEMUSTEXIST | OFN_HIDEREADONLY.
    // An option takes effect only through a row in the table.
    for (const Mapping& mapping : kMappings) {
        if (Has(options, mapping.option)) flags |= mapping.flag;
    }
    return flags;
}

HWND Window(WindowHandle window) { return static_cast<HWND>(window); }

}  // namespace

namespace detail {

std::string FilterPairs(const std::string& filter) {
    std::string pairs = filter;
    // Steps by whole characters because the second byte of a code page 932 character can equal
    // "|"; replacing that byte would break the character and split the filter's text.
    for (std::size_t pos = 0; pos < pairs.size(); pos += cp932::CharLength(pairs, pos)) {
        if (pairs[pos] == '|') pairs[pos] = '\0';
    }
    // "All|*.*" has no closing "|": the first NUL ends "*.*", the second ends the list. The count
    // is given because a literal "\0\0" would convert to an empty string.
    return pairs + std::string(2, '\0');
}

}  // namespace detail

Answer Win32UserInterface::ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                                          Icon icon, Buttons buttons) {
    return AnswerOf(MessageBoxA(Window(owner), text.c_str(), caption.c_str(), IconFlag(icon) | ButtonsFlag(buttons)));
}

void Win32UserInterface::ShowTextReport(WindowHandle owner, const std::string& text, const std::string& caption) {
    // Without its window (no template found, no resources left) the text
    // still reaches the user, in a message box.
    if (VerdictReportDialog(caption, text).Show(Window(owner)) == -1) {
        ShowMessageBox(owner, text, caption, Icon::Information, Buttons::Ok);
    }
}

ReportChoice Win32UserInterface::ShowVerdictReport(WindowHandle owner, const std::string& text,
                                                  const std::string& caption) {
    switch (VerdictReportDialog(caption, text, true).Show(Window(owner))) {
        case IDC_VERDICT_REPORT_NOT_SPAM: return ReportChoice::NotSpam;
        case IDC_VERDICT_REPORT_ADD_SENDER: return ReportChoice::AddSenderToWhiteList;
        // The message box offers no mail actions, so this path ends as Close, as IDOK does.
        case -1: ShowMessageBox(owner, text, caption, Icon::Information, Buttons::Ok); break;
        default: break;
    }
    return ReportChoice::Close;
}

std::optional<std::string> Win32UserInterface::ChooseFile(const FileDialogRequest& request) {
    // The name field is also where the dialog returns the chosen path.
    std::vector<char> path(1040, '\0');
    // Copies at most 1039 of the 1040 bytes. copy() writes no terminator; the buffer's zero fill
    // supplies it.
    request.initialName.copy(path.data(), path.size() - 1);
    // Kept in a local because the dialog structure holds only a pointer to it, which must stay
    // valid through the call.
    const std::string filter = detail::FilterPairs(request.filter);

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = Window(request.owner);
    dialog.lpstrFilter = filter.c_str();
    // The index counts from 1, so this preselects the first pair.
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    // A null title makes Windows use its standard one.
    dialog.lpstrTitle = request.title.empty() ? nullptr : request.title.c_str();
    dialog.lpstrDefExt = request.defaultExtension.empty() ? nullptr : request.defaultExtension.c_str();
    dialog.Flags = OpenFileNameFlags(request.options);

    const BOOL chosen =
        request.kind == FileDialogKind::Save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog);
    // Cancelling and a failed call, such as a path too long for the buffer, both give nullopt.
    if (!chosen) return std::nullopt;
    return std::string(path.data());
}

FolderChooserResult Win32UserInterface::ShowFolderChooser(WindowHandle owner, FolderChooser& chooser) {
    return ShowFolderChooserDialog(Window(owner), chooser);
}

}  // namespace ui
