/*
 * Moves the unsure band's values between the working copy and plain control values, and checks
 * them. FillUnsureBandControls supplies the opening values, ChooseUnsureFolder changes the folder
 * as soon as one is picked, and ApplyUnsureBand trims, stores and then judges the rest. The folder
 * itself is kept only in the working copy's profile; the controls carry just its display name.
 */
#include "settings/UnsureBandSettings.h"

#include "LoadMessage.h"
#include "Util.h"
#include "bsfilter/SpamCutoff.h"
#include "config/KestroProfile.h"
#include "host/HostText.h"
#include "resources/ResourceIds.h"
#include "settings/OperationPage.h"
#include "text/Cp932.h"

namespace {

// Compares against ASCII ranges, so the locale plays no part and any byte of a double-byte
// character outside them fails the text. Empty text passes, which is why the caller tests for that
// first.
bool IsAlphanumeric(const std::string& text) {
    for (char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

}  // namespace

UnsureBandControls FillUnsureBandControls(SettingsWorkingCopy& copy) {
    KestroProfile& profile = copy.kestroProfile;
    UnsureBandControls controls;
    controls.use = profile.GetUseUnsureBand();
    controls.lowerBound = FormatUnsureBound(profile.GetUnsureLowerBound());
    controls.process = profile.GetProcessUnsureMail();
    controls.folderDisplayName = FolderDisplayName(*copy.host, profile.GetUnsureFolder());
    // An empty display name means there is no folder to show, so the stored path goes too and the
    // later check asks for a new one.
    if (controls.folderDisplayName.empty()) profile.SetUnsureFolder(std::string());
    controls.headerBody = profile.GetUnsureHeaderFieldBody();
    const std::string cutoff = FormatUnsureBound(bsfilter::ReadSpamCutoff(copy.bsfilterConfig));
    controls.cutoffNote = LoadMessage(IDS_UNSURE_CUTOFF, cutoff.c_str());
    return controls;
}

void TrimUnsureBandControls(UnsureBandControls& controls) {
    controls.lowerBound = Util::Trim(controls.lowerBound);
    controls.headerBody = Util::Trim(controls.headerBody);
}

std::string CheckUnsureBandValues(const UnsureBandControls& controls, const std::string& unsureFolder,
                                  double cutoff, const std::string& spamBody) {
    if (!controls.use) return std::string();
    const std::optional<double> bound = ParseUnsureBound(controls.lowerBound);
    if (!bound) return LoadMessage(IDS_UNSURE_BOUND_INVALID);
    // The bound has to lie strictly below the cutoff, since equal values would leave a band with
    // no width. With a cutoff of 0.5, a bound of 0.5 is refused and 0.4 goes on to the next check.
    if (*bound >= cutoff) {
        return LoadMessage(IDS_UNSURE_BOUND_ABOVE_CUTOFF, FormatUnsureBound(*bound).c_str(),
                           FormatUnsureBound(cutoff).c_str());
    }
    // The header value is not looked at when mail goes to a folder, so a leftover bad value there
    // does not block the page.
    if (controls.process == UnsureGoFolder) {
        return unsureFolder.empty() ? LoadMessage(IDS_UNSURE_FOLDER_EMPTY) : std::string();
    }
    const std::string& body = controls.headerBody;
    if (body.empty()) return LoadMessage(IDS_UNSURE_BODY_EMPTY);
    if (!IsAlphanumeric(body)) return LoadMessage(IDS_OPERATION_HEADER_BODY_NOT_ALPHANUMERIC);
    if (body.size() > kSpamHeaderFieldBytes) {
        return LoadMessage(IDS_OPERATION_HEADER_BODY_TOO_LONG, static_cast<int>(kSpamHeaderFieldBytes));
    }
    // Case is ignored, so "Spam" and "SPAM" count as the same value.
    if (cp932::EqualsNoCase(body, spamBody)) return LoadMessage(IDS_UNSURE_BODY_SAME, spamBody.c_str());
    return std::string();
}

bool ApplyUnsureBand(UnsureBandControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow) {
    SettingsWorkingCopy& copy = *page.copy;
    KestroProfile& profile = copy.kestroProfile;
    TrimUnsureBandControls(controls);
    profile.SetUseUnsureBand(controls.use);
    // Text that does not parse leaves the stored bound alone. The check below parses the same text
    // again, so the user is still told while the band is on.
    if (const std::optional<double> bound = ParseUnsureBound(controls.lowerBound)) profile.SetUnsureLowerBound(*bound);
    // Anything other than UnsureGoFolder is stored as UnsureAddHeader, so the profile gets one of
    // two values.
    profile.SetProcessUnsureMail(controls.process == UnsureGoFolder ? UnsureGoFolder : UnsureAddHeader);
    const std::string failed = CheckUnsureBandValues(controls, profile.GetUnsureFolder(),
                                                     bsfilter::ReadSpamCutoff(copy.bsfilterConfig),
                                                     profile.GetSpamHeaderFieldBody());
    profile.SetUnsureHeaderFieldBody(controls.headerBody);
    if (failed.empty()) return true;
    page.userInterface->ShowMessageBox(pageWindow, failed, page.caption, ui::Icon::Information, ui::Buttons::Ok);
    return false;
}

bool ChooseUnsureFolder(UnsureBandControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow) {
    const std::optional<SpamFolderChoice> choice =
        ChooseMailFolder(page, pageWindow, page.copy->kestroProfile.GetUnsureFolder(), IDS_UNSURE_FOLDER_PROMPT);
    // Without a choice both the stored folder and the shown name stay as they were.
    if (!choice) return false;
    controls.folderDisplayName = choice->displayName;
    page.copy->kestroProfile.SetUnsureFolder(choice->relativePath);
    return true;
}
