#pragma once

#include <windows.h>

namespace ui {

// One object per window of the plug-in. How it works: the object travels to
// its window in the creation parameter (DialogBoxParamA's lParam, or the
// lParam of a property sheet page), the procedure stores it in the window's
// GWLP_USERDATA on WM_INITDIALOG and from then on hands every message to the
// object's handlers. Whatever a handler throws ends at the procedure's edge
// (Guarded) and the message answers FALSE.
class Dialog {
public:
    /// `procedureName` names the procedure in the log ("SettingsPageProc()").
    explicit Dialog(const char* procedureName) : m_procedureName(procedureName) {}
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    /// The window; null before WM_INITDIALOG.
    HWND Window() const { return m_window; }

    /// Runs dialog template `templateId` (from the resource module that holds
    /// it) modally over `owner`: EndDialog's result, or -1 when the dialog
    /// cannot be created.
    INT_PTR RunModal(int templateId, HWND owner);

protected:
    /// WM_INITDIALOG, with the window known; true lets the system set the focus.
    virtual bool OnInit() { return true; }

    /// A click on button `id` (WM_COMMAND with BN_CLICKED).
    virtual void OnClick(int id) { (void)id; }

    /// WM_COMMAND: `code` is the notification (BN_CLICKED for a button, or the
    /// private code of a message with no control), `id` the control's id.
    /// The result is the procedure's. This one hands a click to OnClick.
    virtual bool OnCommand(int code, int id);

    /// WM_NOTIFY from a control; the result is the procedure's.
    virtual bool OnNotify(NMHDR& header);

    /// Any other message; the result is the procedure's (false leaves the
    /// message to the system).
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    /// The value a notification answers with (DWLP_MSGRESULT).
    void SetMessageResult(LONG_PTR result);

    /// The procedure of a dialog whose creation parameter is the object.
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    /// Hands a message to the object stored in `window`; on WM_INITDIALOG
    /// `created` (null for none) is stored first.
    static INT_PTR Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Dialog* created);

private:
    const char* m_procedureName;
    HWND m_window = nullptr;
};

}  // namespace ui
