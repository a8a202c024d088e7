/*
 * Moves the values of the other-settings page between its controls and two profiles of the working
 * copy, one for the context menu and one for the script mode. The apply trims the edits, stores
 * everything and only then checks the interpreter's path, so a refused path is already in the
 * copy. The file button changes the controls alone, and its choice is checked when the page
 * applies.
 */
#include "settings/OtherSettingsPage.h"

#include "LoadMessage.h"
#include "Util.h"
#include "config/SwitchProfiles.h"
#include "platform/Files.h"
#include "resources/ResourceIds.h"
#include "ui/FileDialogRequests.h"

#include <climits>
#include <string_view>

OtherSettingsControls FillOtherSettingsControls(const SettingsWorkingCopy& copy) {
    const ContextMenuSettings menu = copy.contextMenuProfile.Get();
    const BsfilterScriptSettings script = copy.execBsfilterScriptProfile.Get();
    OtherSettingsControls controls;
    // A stored placement other than MenuTop or MenuPosition is shown as MenuBottom.
    controls.menuPlacement = menu.contextMenuPosition == MenuTop || menu.contextMenuPosition == MenuPosition
                                 ? menu.contextMenuPosition
                                 : MenuBottom;
    controls.menuPosition = std::to_string(menu.menuPosition);
    controls.upperSeparator = menu.upperSeparator;
    controls.lowerSeparator = menu.lowerSeparator;
    controls.useBsfilterScript = script.useBsfilterScript;
    controls.rubyPath = script.rubyModulePath;
    return controls;
}

// "12abc" gives 12, "-7" gives -7, and "abc" or a sign without digits gives 0.
int ParseLeadingNumber(const std::string& text) {
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Holding the value at one past INT_MAX keeps the multiplication from overflowing however
        // many digits follow. The extra one lets "-2147483648" reach INT_MIN exactly, while
        // "99999999999" ends as INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

unsigned CheckRubyPath(const std::string& rubyPath) {
    if (rubyPath.empty()) return IDS_OTHER_RUBY_PATH_EMPTY;
    static constexpr std::string_view kRubyName = "\\ruby.exe";
    const platform::FileState state = platform::GetFileState(rubyPath);
    // The size test comes first because the subtraction would wrap around for a shorter path. The
    // leading backslash makes the whole file name count: "C:\bin\myruby.exe" fails, and so does a
    // bare "ruby.exe".
    const bool endsWithRubyName = rubyPath.size() >= kRubyName.size() &&
                                  std::string_view(rubyPath).substr(rubyPath.size() - kRubyName.size()) == kRubyName;
    if (!state.exists || !state.isRegular || !endsWithRubyName) return IDS_OTHER_RUBY_PATH_INVALID;
    return 0;
}

void TrimOtherSettingsControls(OtherSettingsControls& controls) {
    controls.menuPosition = Util::Trim(controls.menuPosition);
    if (controls.menuPosition.empty()) controls.menuPosition = "0";
    controls.rubyPath = Util::Trim(controls.rubyPath);
}

bool ApplyOtherSettingsPage(OtherSettingsControls& controls, SettingsPageState& page, ui::WindowHandle pageWindow) {
    SettingsWorkingCopy& copy = *page.copy;
    // Must run first, since both the storing and the path check below read the trimmed edits.
    TrimOtherSettingsControls(controls);
    copy.contextMenuProfile.SetContextMenuPosition(controls.menuPlacement);
    copy.contextMenuProfile.SetMenuPosition(ParseLeadingNumber(controls.menuPosition));
    copy.contextMenuProfile.SetUpperSeparator(controls.upperSeparator);
    copy.contextMenuProfile.SetLowerSeparator(controls.lowerSeparator);
    copy.execBsfilterScriptProfile.SetUseBsfilterScript(controls.useBsfilterScript);
    copy.execBsfilterScriptProfile.SetRubyModulePath(controls.rubyPath);

    // With script mode off the path is stored unchecked, so an empty or outdated one does not keep
    // the page from applying.
    if (!controls.useBsfilterScript) return true;
    const unsigned failed = CheckRubyPath(controls.rubyPath);
    if (failed == 0) return true;
    page.userInterface->ShowMessageBox(pageWindow, LoadMessage(failed), page.caption, ui::Icon::Information,
                                       ui::Buttons::Ok);
    return false;
}

void ChooseRubyInterpreter(ui::Dialogs& dialogs, OtherSettingsControls& controls, ui::WindowHandle pageWindow) {
    const FileDialogTextIds texts = {IDS_OTHER_RUBY_FILTER, IDS_OTHER_RUBY_TITLE, IDS_OTHER_RUBY_EXTENSION};
    // A cancelled dialog leaves the path in `controls` as it was.
    if (auto chosen = dialogs.ChooseFile(OpenExistingFileRequest(pageWindow, texts, "ruby.exe", true))) {
        controls.rubyPath = *chosen;
    }
}
