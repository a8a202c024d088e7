#pragma once

#include "config/ProfileBase.h"

#include <string>

/// What happens to spam.
enum ProcessSpamMail : int { GoTrash = 0, NoMove = 1, GoFolder = 2, AddHeader = 3 };

/// The main settings, section "Tolvane" of g_iniFile.
class KestroProfile : public KestroProfileBase {
public:
    KestroProfile() { SetDefaults(); }
    KestroProfile(const KestroProfile& other);
    KestroProfile& operator=(const KestroProfile& other);

    void SetDefaults() override;
    void Exchange(ProfileContext& context, bool saving) override;

    int GetProcessSpamMail() const;
    void SetProcessSpamMail(int value);
    std::string GetSpamFolder() const;
    void SetSpamFolder(const std::string& value);
    /// The header field name and body are used at most 30 bytes long.
    std::string GetSpamHeaderFieldName() const;
    void SetSpamHeaderFieldName(const std::string& value);
    std::string GetSpamHeaderFieldBody() const;
    void SetSpamHeaderFieldBody(const std::string& value);
    bool GetGoFolderSameRelativeFolderPath() const;
    void SetGoFolderSameRelativeFolderPath(bool value);
    bool GetSetReadToSpamMail() const;
    void SetSetReadToSpamMail(bool value);
    bool GetDontCheckDbOnStart() const;
    void SetDontCheckDbOnStart(bool value);
    bool GetDisableBeforeMsgbox() const;
    void SetDisableBeforeMsgbox(bool value);
    bool GetDisableResultMsgbox() const;
    void SetDisableResultMsgbox(bool value);
    bool GetAddToAddrToWhiteListOnSend() const;
    void SetAddToAddrToWhiteListOnSend(bool value);
    bool GetDontRemoveSpamHeader() const;
    void SetDontRemoveSpamHeader(bool value);
    bool GetRemoveSpamFromWhiteList() const;
    void SetRemoveSpamFromWhiteList(bool value);
    /// The log threshold's name; read from the file, never written.
    std::string GetLogLevel() const;

private:
    int m_processSpamMail;
    std::string m_spamFolder;
    std::string m_spamHeaderFieldName;
    std::string m_spamHeaderFieldBody;
    bool m_goFolderSameRelativeFolderPath;
    bool m_setReadToSpamMail;
    bool m_dontCheckDbOnStart;
    bool m_disableBeforeMsgbox;
    bool m_disableResultMsgbox;
    bool m_addToAddrToWhiteListOnSend;
    bool m_dontRemoveSpamHeader;
    bool m_removeSpamFromWhiteList;
    std::string m_logLevel;
};
