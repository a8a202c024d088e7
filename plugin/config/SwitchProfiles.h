#pragma once

#include "config/ProfileBase.h"

#include <string>

// The smaller objects of g_iniFile. Their truth values read "True" as true and
// "False" as false (any letter case); any other text, an empty value or a
// missing key leaves the value as it was, which after SetDefaults is the default.

/// Where the plug-in's submenu goes in the host's context menu.
enum ContextMenuPosition : int { MenuTop = 0, MenuBottom = 1, MenuPosition = 2 };

/// Section "ContextMenu" of g_iniFile.
class ContextMenuProfile : public KestroProfileBase {
public:
    ContextMenuProfile() = default;
    /// Copies the values (see KestroProfileBase for the lock).
    ContextMenuProfile(const ContextMenuProfile& other);
    ContextMenuProfile& operator=(const ContextMenuProfile& other);

    void SetDefaults() override;
    void Exchange(ProfileContext& context, bool saving) override;

    int GetContextMenuPosition() const;
    void SetContextMenuPosition(int value);
    int GetMenuPosition() const;
    void SetMenuPosition(int value);
    bool GetUpperSeparator() const;
    void SetUpperSeparator(bool value);
    bool GetLowerSeparator() const;
    void SetLowerSeparator(bool value);

private:
    struct Values {
        int contextMenuPosition = MenuBottom;
        int menuPosition = 0;
        bool upperSeparator = true;
        bool lowerSeparator = false;
    };
    Values Snapshot() const;

    Values m_values;
};

/// Section "ExecBsfilterScript" of g_iniFile: run bsfilter as a script by a
/// Ruby interpreter instead of bsfilter.exe.
class ExecBsfilterScriptProfile : public KestroProfileBase {
public:
    ExecBsfilterScriptProfile() = default;
    /// Copies the values (see KestroProfileBase for the lock).
    ExecBsfilterScriptProfile(const ExecBsfilterScriptProfile& other);
    ExecBsfilterScriptProfile& operator=(const ExecBsfilterScriptProfile& other);

    void SetDefaults() override;
    void Exchange(ProfileContext& context, bool saving) override;

    bool GetUseBsfilterScript() const;
    void SetUseBsfilterScript(bool value);
    std::string GetRubyModulePath() const;
    void SetRubyModulePath(const std::string& value);

private:
    struct Values {
        bool useBsfilterScript = false;
        std::string rubyModulePath;
    };
    Values Snapshot() const;

    Values m_values;
};

/// One use switch of a word list, key KeyName() in section SectionName().
class ChkWordProfile : public KestroProfileBase {
public:
    void SetDefaults() override;
    void Exchange(ProfileContext& context, bool saving) override;
    virtual const char* SectionName() const = 0;
    virtual const char* KeyName() const = 0;

    bool IsUsed() const;
    void SetUsed(bool value);

protected:
    ChkWordProfile() = default;
    /// Copies the value (see KestroProfileBase for the lock).
    ChkWordProfile(const ChkWordProfile& other);
    ChkWordProfile& operator=(const ChkWordProfile& other);

private:
    bool m_used = false;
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
