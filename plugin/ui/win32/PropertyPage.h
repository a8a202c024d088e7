#pragma once

#include "ui/win32/Dialog.h"

#include <prsht.h>

namespace ui {

// A page of a property sheet as a Dialog: the page's PROPSHEETPAGE carries
// the object in its lParam, and the sheet's apply and cancel reach OnApply
// and OnReset.
class PropertyPage : public Dialog {
public:
    using Dialog::Dialog;

    /// The page's entry for PropertySheetA: template `templateId` from the
    /// resource module that holds it, this object as its creation data.
    PROPSHEETPAGEA Sheet(int templateId);

protected:
    /// PSN_APPLY: false keeps the sheet open on the page (the page has shown
    /// why), answered as PSNRET_INVALID; true as PSNRET_NOERROR.
    virtual bool OnApply() { return true; }

    /// PSN_RESET: the sheet is being cancelled.
    virtual void OnReset() {}

    /// Any other notification.
    virtual bool OnPageNotify(NMHDR&) { return false; }

private:
    bool OnNotify(NMHDR& header) final;

    static INT_PTR CALLBACK PageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace ui
