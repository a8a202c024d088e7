#pragma once

#include "config/LockedProfile.h"

#include <string>

// The smaller objects of g_iniFile. Their truth values read "True" as true and
// "False" as false (any letter case); any other text, an empty value or a
// missing key leaves the value as it was, which after SetDefaults is the default.

/// Where the plug-in's submenu goes in the host's context menu.
enum ContextMenuPosition : int { MenuTop = 0, MenuBottom = 1, MenuPosition = 2 };

/// The values of ContextMenuProfile, with their defaults.
struct ContextMenuSettings {
    int contextMenuPosition = MenuBottom;
    /// The zero-based item index used with MenuPosition.
    int menuPosition = 0;
    bool upperSeparator = true;
    bool lowerSeparator = false;
};

/// Section "ContextMenu" of g_iniFile.
class ContextMenuProfile : public LockedProfile<ContextMenuSettings> {
public:
    void Exchange(ProfileContext& context, bool saving) override;

    int GetContextMenuPosition() const { return GetField(&ContextMenuSettings::contextMenuPosition); }
    void SetContextMenuPosition(int value) { SetField(&ContextMenuSettings::contextMenuPosition, value); }
    int GetMenuPosition() const { return GetField(&ContextMenuSettings::menuPosition); }
    void SetMenuPosition(int value) { SetField(&ContextMenuSettings::menuPosition, value); }
    bool GetUpperSeparator() const { return GetField(&ContextMenuSettings::upperSeparator); }
    void SetUpperSeparator(bool value) { SetField(&ContextMenuSettings::upperSeparator, value); }
    bool GetLowerSeparator() const { return GetField(&ContextMenuSettings::lowerSeparator); }
    void SetLowerSeparator(bool value) { SetField(&ContextMenuSettings::lowerSeparator, value); }
};

/// The values of ExecBsfilterScriptProfile, with their defaults.
struct BsfilterScriptSettings {
    bool useBsfilterScript = false;
    /// The Ruby interpreter that runs the script.
    std::string rubyModulePath;
};

/// Section "ExecBsfilterScript" of g_iniFile: run bsfilter as a script by a
/// Ruby interpreter instead of bsfilter.exe.
class ExecBsfilterScriptProfile : public LockedProfile<BsfilterScriptSettings> {
public:
    void Exchange(ProfileContext& context, bool saving) override;

    bool GetUseBsfilterScript() const { return GetField(&BsfilterScriptSettings::useBsfilterScript); }
    void SetUseBsfilterScript(bool value) { SetField(&BsfilterScriptSettings::useBsfilterScript, value); }
    std::string GetRubyModulePath() const { return GetField(&BsfilterScriptSettings::rubyModulePath); }
    void SetRubyModulePath(const std::string& value) { SetField(&BsfilterScriptSettings::rubyModulePath, value); }
};

/// The value of a ChkWordProfile, with its default.
struct WordListSwitchSettings {
    bool used = false;
};

/// One use switch of a word list, key KeyName() in section SectionName().
class ChkWordProfile : public LockedProfile<WordListSwitchSettings> {
public:
    void Exchange(ProfileContext& context, bool saving) override;
    virtual const char* SectionName() const = 0;
    virtual const char* KeyName() const = 0;

    bool IsUsed() const { return GetField(&WordListSwitchSettings::used); }
    void SetUsed(bool value) { SetField(&WordListSwitchSettings::used, value); }
};

/// Section "NgWord": the NG-word list can mark a message as spam.
class NgWordProfile : public ChkWordProfile {
public:
    const char* SectionName() const override { return "NgWord"; }
    const char* KeyName() const override { return "UseNgWord"; }
};

/// Section "OkWord": the OK-word list can clear a message.
class OkWordProfile : public ChkWordProfile {
public:
    const char* SectionName() const override { return "OkWord"; }
    const char* KeyName() const override { return "UseOkWord"; }
};
