#include "ui/win32/Dialog.h"

#include "Guarded.h"
#include "ui/win32/DialogModule.h"

namespace ui {

bool Dialog::OnCommand(int code, int id) {
    if (code != BN_CLICKED) return false;
    OnClick(id);
    return true;
}

bool Dialog::OnNotify(NMHDR&) { return false; }

bool Dialog::OnMessage(UINT, WPARAM, LPARAM) { return false; }

// The system reads this value only if the procedure returns TRUE, so a handler that sets it must
// also return true.
void Dialog::SetMessageResult(LONG_PTR result) { SetWindowLongPtrA(m_window, DWLP_MSGRESULT, result); }

INT_PTR Dialog::RunModal(int templateId, HWND owner) {
    return DialogBoxParamA(DialogTemplateModule(templateId), MAKEINTRESOURCEA(templateId), owner, Procedure,
                           reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK Dialog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only WM_INITDIALOG carries the object in lParam; in other messages lParam means something
    // else.
    return Route(window, message, wParam, lParam,
                 message == WM_INITDIALOG ? reinterpret_cast<Dialog*>(lParam) : nullptr);
}

INT_PTR Dialog::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam, Dialog* created) {
    if (message == WM_INITDIALOG && created) {
        created->m_window = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Some messages, such as WM_SETFONT, arrive before WM_INITDIALOG, when no object is stored
    // yet.
    if (!dialog) return FALSE;
    return Guarded<INT_PTR>(dialog->m_procedureName, FALSE, [&]() -> INT_PTR {
        switch (message) {
            case WM_INITDIALOG: return dialog->OnInit();
            case WM_COMMAND: return dialog->OnCommand(HIWORD(wParam), LOWORD(wParam));
            case WM_NOTIFY: return dialog->OnNotify(*reinterpret_cast<NMHDR*>(lParam));
            default: return dialog->OnMessage(message, wParam, lParam);
        }
    });
}

}  // namespace ui
