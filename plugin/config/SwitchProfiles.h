#pragma once

#include "config/ProfileBase.h"

#include <string>

/// Where the plug-in's submenu goes in the host's context menu.
enum ContextMenuPosition : int { MenuTop = 0, MenuBottom = 1, MenuPosition = 2 };

/// Section "ContextMenu" of g_iniFile.
class ContextMenuProfile : public KestroProfileBase {
public:
    ContextMenuProfile() { SetDefaults(); }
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
    int m_contextMenuPosition;
    int m_menuPosition;
    bool m_upperSeparator;
    bool m_lowerSeparator;
};

/// Section "ExecBsfilterScript" of g_iniFile: run bsfilter as a script by a
/// Ruby interpreter instead of bsfilter.exe.
class ExecBsfilterScriptProfile : public KestroProfileBase {
public:
    ExecBsfilterScriptProfile() { SetDefaults(); }
    void SetDefaults() override;
    void Exchange(ProfileContext& context, bool saving) override;

    bool GetUseBsfilterScript() const;
    void SetUseBsfilterScript(bool value);
    std::string GetRubyModulePath() const;
    void SetRubyModulePath(const std::string& value);

private:
    bool m_useBsfilterScript;
    std::string m_rubyModulePath;
};

/// One use switch of a word list.
class ChkWordProfile : public KestroProfileBase {
public:
    void SetDefaults() override;
    void Exchange(ProfileContext& context, bool saving) override;
    virtual const char* SectionName() const = 0;
    virtual const char* KeyName() const = 0;

    bool IsUsed() const;
    void SetUsed(bool value);

private:
    bool m_used = false;
};

/// Section "NgWord": the NG-word list can mark a message as spam.
class NgWordProfile : public ChkWordProfile {
public:
    NgWordProfile() { SetDefaults(); }
    const char* SectionName() const override { return "NgWord"; }
    const char* KeyName() const override { return "UseNgWord"; }
};

/// Section "OkWord": the OK-word list can clear a message.
class OkWordProfile : public ChkWordProfile {
public:
    OkWordProfile() { SetDefaults(); }
    const char* SectionName() const override { return "OkWord"; }
    const char* KeyName() const override { return "UseOkWord"; }
};
