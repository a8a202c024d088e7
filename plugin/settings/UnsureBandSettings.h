#pragma once

#include "config/KestroProfile.h"
#include "settings/SettingsSheet.h"

#include <string>

// The unsure band's part of the other-settings page: whether the band is on,
// its lower bound, and where unsure mail goes (a folder of its own, or the
// spam header field's name with a value of its own). The page's window moves
// these values between its controls and the functions below.

/// The values of the band's controls.
struct UnsureBandControls {
    bool use = false;
    std::string lowerBound;
    /// The selected radio: UnsureGoFolder or UnsureAddHeader.
    int process = UnsureAddHeader;
    std::string folderDisplayName;
    std::string headerBody;
    /// The line under the bound that gives bsfilter's own cutoff.
    std::string cutoffNote;
};

/// The controls as the page opens with; bsfilter's cutoff is read from the
/// working copy's configuration file. An unsure folder the host no longer
/// names is forgotten: the working copy's folder becomes empty.
UnsureBandControls FillUnsureBandControls(SettingsWorkingCopy& copy);

/// Which controls are usable: the bound and the radios with the band on; the
/// folder's edit and button, or the header value's edit, with their radio.
inline bool UnsureFolderControlsEnabled(const UnsureBandControls& c) { return c.use && c.process == UnsureGoFolder; }
inline bool UnsureHeaderControlsEnabled(const UnsureBandControls& c) { return c.use && c.process == UnsureAddHeader; }

/// The edits as they are stored: trimmed of blanks.
void TrimUnsureBandControls(UnsureBandControls& controls);

/// The first check the band's values fail, as the text to show; empty when
/// they pass or the band is off. The bound must be a number greater than 0
/// and less than bsfilter's `cutoff`; a folder must be chosen for the move;
/// the header value must be single-byte letters and digits, at most 30
/// bytes, and differ from the spam header's value `spamBody`.
std::string CheckUnsureBandValues(const UnsureBandControls& controls, const std::string& unsureFolder,
                                  double cutoff, const std::string& spamBody);

/// The band's part of the page's apply: trims the edits, stores every value
/// into the working copy (a bound that does not read as one keeps the stored
/// one) and checks them. A failed check is shown in a box titled with the
/// page's caption; false then.
bool ApplyUnsureBand(UnsureBandControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow);

/// The folder button: the folder chooser from the current unsure folder, with
/// the rules of the spam folder's choice; on a valid choice the folder goes
/// into the working copy and its display name into `controls`. True when the
/// folder changed.
bool ChooseUnsureFolder(UnsureBandControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow);
