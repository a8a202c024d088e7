#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Whether a shown dialog is whole: every control inside its parent's client
// area with a margin, a property sheet's page inside the sheet's page area,
// every text in its control without a cut and without a line broken inside a
// word, and a list view's columns wide enough for their headings and rows.
// Generic over the dialog: it walks whatever controls the window has.
namespace watch {

/// The faults (UTF-8) of `dialog` and of the page windows in it (the current page of
/// a property sheet, or any child dialog), one text each naming the control
/// by its id and text; empty when the dialog is whole. Hidden controls are
/// left out: a sheet hides what it does not use.
std::vector<std::string> LayoutFaults(HWND dialog);

/// The faults joined by "; " in the process's code page, or "ok".
std::string LayoutSummary(HWND dialog);

}  // namespace watch
