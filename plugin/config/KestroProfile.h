#pragma once

#include "config/ProfileBase.h"

#include <cstddef>
#include <string>

/// What happens to spam.
enum ProcessSpamMail : int { GoTrash = 0, NoMove = 1, GoFolder = 2, AddHeader = 3 };

/// The header field name and body are used at most this many bytes long.
constexpr std::size_t kSpamHeaderFieldBytes = 30;

/// The main settings, section "Tolvane" of g_iniFile.
class KestroProfile : public KestroProfileBase {
public:
    KestroProfile() = default;
    /// Copies the values (see KestroProfileBase for the lock).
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
    void SetLogLevel(const std::string& value);

private:
    struct Values {
        int processSpamMail = GoTrash;
        std::string spamFolder;
        std::string spamHeaderFieldName = "Tolvane";
        std::string spamHeaderFieldBody = "spam";
        bool goFolderSameRelativeFolderPath = false;
        bool setReadToSpamMail = false;
        bool dontCheckDbOnStart = false;
        bool disableBeforeMsgbox = false;
        bool disableResultMsgbox = false;
        bool addToAddrToWhiteListOnSend = false;
        bool dontRemoveSpamHeader = false;
        bool removeSpamFromWhiteList = false;
        std::string logLevel = "ERROR";
    };
    Values Snapshot() const;

    Values m_values;
};
