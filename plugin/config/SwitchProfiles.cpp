#include "config/SwitchProfiles.h"

#include "text/Cp932.h"
#include "Util.h"

namespace {

// "True" and "False" in any letter case set the value; anything else keeps it.
void DecodeSwitch(const std::string& text, bool& value) {
    if (cp932::EqualsNoCase(text, "True")) value = true;
    if (cp932::EqualsNoCase(text, "False")) value = false;
}

const char* ContextMenuPositionName(int value) {
    switch (value) {
        case MenuTop: return "MenuTop";
        case MenuPosition: return "MenuPosition";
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

ContextMenuProfile::ContextMenuProfile(const ContextMenuProfile& other)
    : KestroProfileBase(other), m_values(other.Snapshot()) {}

ContextMenuProfile& ContextMenuProfile::operator=(const ContextMenuProfile& other) {
    Values values = other.Snapshot();
    ScopedLock lock(m_lock);
    m_values = values;
    return *this;
}

ContextMenuProfile::Values ContextMenuProfile::Snapshot() const {
    ScopedLock lock(m_lock);
    return m_values;
}

void ContextMenuProfile::SetDefaults() {
    ScopedLock lock(m_lock);
    m_values = Values();
}

void ContextMenuProfile::Exchange(ProfileContext& context, bool saving) {
    static const char kSection[] = "ContextMenu";
    ScopedLock lock(m_lock);
    Values& v = m_values;
    const std::string position = ExchangeKeyword(kSection, "ContextMenuPosition", context, saving,
                                                 ContextMenuPositionName(v.contextMenuPosition));
    if (!saving) v.contextMenuPosition = ContextMenuPositionFromName(position);
    ExchangeInt(kSection, "MenuPosition", context, saving, v.menuPosition);
    const std::string upper =
        ExchangeKeyword(kSection, "UpperSeparator", context, saving, Util::BoolToText(v.upperSeparator));
    if (!saving) DecodeSwitch(upper, v.upperSeparator);
    const std::string lower =
        ExchangeKeyword(kSection, "LowerSeparator", context, saving, Util::BoolToText(v.lowerSeparator));
    if (!saving) DecodeSwitch(lower, v.lowerSeparator);
}

int ContextMenuProfile::GetContextMenuPosition() const {
    ScopedLock lock(m_lock);
    return m_values.contextMenuPosition;
}

void ContextMenuProfile::SetContextMenuPosition(int value) {
    ScopedLock lock(m_lock);
    m_values.contextMenuPosition = value;
}

int ContextMenuProfile::GetMenuPosition() const {
    ScopedLock lock(m_lock);
    return m_values.menuPosition;
}

void ContextMenuProfile::SetMenuPosition(int value) {
    ScopedLock lock(m_lock);
    m_values.menuPosition = value;
}

bool ContextMenuProfile::GetUpperSeparator() const {
    ScopedLock lock(m_lock);
    return m_values.upperSeparator;
}

void ContextMenuProfile::SetUpperSeparator(bool value) {
    ScopedLock lock(m_lock);
    m_values.upperSeparator = value;
}

bool ContextMenuProfile::GetLowerSeparator() const {
    ScopedLock lock(m_lock);
    return m_values.lowerSeparator;
}

void ContextMenuProfile::SetLowerSeparator(bool value) {
    ScopedLock lock(m_lock);
    m_values.lowerSeparator = value;
}

// ExecBsfilterScriptProfile

ExecBsfilterScriptProfile::ExecBsfilterScriptProfile(const ExecBsfilterScriptProfile& other)
    : KestroProfileBase(other), m_values(other.Snapshot()) {}

ExecBsfilterScriptProfile& ExecBsfilterScriptProfile::operator=(const ExecBsfilterScriptProfile& other) {
    Values values = other.Snapshot();
    ScopedLock lock(m_lock);
    m_values = std::move(values);
    return *this;
}

ExecBsfilterScriptProfile::Values ExecBsfilterScriptProfile::Snapshot() const {
    ScopedLock lock(m_lock);
    return m_values;
}

void ExecBsfilterScriptProfile::SetDefaults() {
    ScopedLock lock(m_lock);
    m_values = Values();
}

void ExecBsfilterScriptProfile::Exchange(ProfileContext& context, bool saving) {
    static const char kSection[] = "ExecBsfilterScript";
    ScopedLock lock(m_lock);
    const std::string use = ExchangeKeyword(kSection, "UseBsfilterScript", context, saving,
                                            Util::BoolToText(m_values.useBsfilterScript));
    if (!saving) DecodeSwitch(use, m_values.useBsfilterScript);
    ExchangeText(kSection, "RubyModulePath", context, saving, m_values.rubyModulePath);
}

bool ExecBsfilterScriptProfile::GetUseBsfilterScript() const {
    ScopedLock lock(m_lock);
    return m_values.useBsfilterScript;
}

void ExecBsfilterScriptProfile::SetUseBsfilterScript(bool value) {
    ScopedLock lock(m_lock);
    m_values.useBsfilterScript = value;
}

std::string ExecBsfilterScriptProfile::GetRubyModulePath() const {
    ScopedLock lock(m_lock);
    return m_values.rubyModulePath;
}

void ExecBsfilterScriptProfile::SetRubyModulePath(const std::string& value) {
    ScopedLock lock(m_lock);
    m_values.rubyModulePath = value;
}

// ChkWordProfile

ChkWordProfile::ChkWordProfile(const ChkWordProfile& other) : KestroProfileBase(other), m_used(other.IsUsed()) {}

ChkWordProfile& ChkWordProfile::operator=(const ChkWordProfile& other) {
    SetUsed(other.IsUsed());
    return *this;
}

void ChkWordProfile::SetDefaults() { SetUsed(false); }

void ChkWordProfile::Exchange(ProfileContext& context, bool saving) {
    ScopedLock lock(m_lock);
    const std::string text = ExchangeKeyword(SectionName(), KeyName(), context, saving, Util::BoolToText(m_used));
    if (!saving) DecodeSwitch(text, m_used);
}

bool ChkWordProfile::IsUsed() const {
    ScopedLock lock(m_lock);
    return m_used;
}

void ChkWordProfile::SetUsed(bool value) {
    ScopedLock lock(m_lock);
    m_used = value;
}
