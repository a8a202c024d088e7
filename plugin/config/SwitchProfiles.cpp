/*
 * Exchanges the context menu, script and word list switches with the INI file, translating truth
 * values and the menu position to and from words. Each Exchange follows the same path under the
 * object's lock: ExchangeKeyword writes or fetches the word, and a decoder applies it only when
 * reading. An unknown word leaves a switch alone but resets the menu position to the bottom.
 */
#include "config/SwitchProfiles.h"

#include "text/Cp932.h"
#include "Util.h"

namespace {

// "True" and "False" in any letter case set the value; anything else keeps it.
void DecodeSwitch(const std::string& text, bool& value) {
    // Text such as "1" or "yes" matches neither test, so a switch loaded after its defaults keeps
    // the default.
    if (cp932::EqualsNoCase(text, "True")) value = true;
    if (cp932::EqualsNoCase(text, "False")) value = false;
}

const char* ContextMenuPositionName(int value) {
    switch (value) {
        case MenuTop: return "MenuTop";
        case MenuPosition: return "MenuPosition";
        // Any number outside the enumeration is saved as "MenuBottom" too.
        default: return "MenuBottom";
    }
}

int ContextMenuPositionFromName(const std::string& name) {
    if (cp932::EqualsNoCase(name, "MenuTop")) return MenuTop;
    if (cp932::EqualsNoCase(name, "MenuPosition")) return MenuPosition;
    return MenuBottom;
}

}  // namespace

// ContextMenuProfile

void ContextMenuProfile::Exchange(ProfileContext& context, bool saving) {
    static const char kSection[] = "ContextMenu";
    WithLockedValues([&](ContextMenuSettings& v) {
        const std::string position = ExchangeKeyword(kSection, "ContextMenuPosition", context, saving,
                                                     ContextMenuPositionName(v.contextMenuPosition));
        // When saving, the returned text is empty and would decode to MenuBottom, losing the
        // position just written.
        if (!saving) v.contextMenuPosition = ContextMenuPositionFromName(position);
        // This key holds the item index; the same word is also a possible value of
        // ContextMenuPosition above.
        ExchangeInt(kSection, "MenuPosition", context, saving, v.menuPosition);
        const std::string upper =
            ExchangeKeyword(kSection, "UpperSeparator", context, saving, Util::BoolToText(v.upperSeparator));
        if (!saving) DecodeSwitch(upper, v.upperSeparator);
        const std::string lower =
            ExchangeKeyword(kSection, "LowerSeparator", context, saving, Util::BoolToText(v.lowerSeparator));
        if (!saving) DecodeSwitch(lower, v.lowerSeparator);
    });
}

// ExecBsfilterScriptProfile

void ExecBsfilterScriptProfile::Exchange(ProfileContext& context, bool saving) {
    static const char kSection[] = "ExecBsfilterScript";
    WithLockedValues([&](BsfilterScriptSettings& v) {
        const std::string use =
            ExchangeKeyword(kSection, "UseBsfilterScript", context, saving, Util::BoolToText(v.useBsfilterScript));
        if (!saving) DecodeSwitch(use, v.useBsfilterScript);
        ExchangeText(kSection, "RubyModulePath", context, saving, v.rubyModulePath);
    });
}

// ChkWordProfile

void ChkWordProfile::Exchange(ProfileContext& context, bool saving) {
    WithLockedValues([&](WordListSwitchSettings& v) {
        // The derived class supplies both names, so the NG switch is UseNgWord in section NgWord.
        const std::string text = ExchangeKeyword(SectionName(), KeyName(), context, saving, Util::BoolToText(v.used));
        if (!saving) DecodeSwitch(text, v.used);
    });
}
