#pragma once

#include "config/LockedProfile.h"

#include <cstddef>
#include <string>

/// What happens to spam.
enum ProcessSpamMail : int { GoTrash = 0, NoMove = 1, GoFolder = 2, AddHeader = 3 };

/// The header field name and body are used at most this many bytes long.
constexpr std::size_t kSpamHeaderFieldBytes = 30;

/// The values of KestroProfile, with their defaults. The header field name and
/// body are kept as stored; their named getters give the cut that is used.
struct KestroSettings {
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
    /// The log threshold's name; read from the file, never written.
    std::string logLevel = "ERROR";
    /// Fewer spam or clean messages learned than this is pointed out with
    /// the database status; read from the file, never written.
    int minLearnedMails = 20;
    /// Whether the filter's record is kept and shown; read from the file, never written.
    bool keepFilterRecord = true;
};

/// The main settings, section "Tolvane" of g_iniFile.
class KestroProfile : public LockedProfile<KestroSettings> {
public:
    void Exchange(ProfileContext& context, bool saving) override;

    int GetProcessSpamMail() const { return GetField(&KestroSettings::processSpamMail); }
    void SetProcessSpamMail(int value) { SetField(&KestroSettings::processSpamMail, value); }
    std::string GetSpamFolder() const { return GetField(&KestroSettings::spamFolder); }
    void SetSpamFolder(const std::string& value) { SetField(&KestroSettings::spamFolder, value); }
    /// The header field name and body: the getters return, and the setters
    /// store, at most the first 30 bytes.
    std::string GetSpamHeaderFieldName() const;
    void SetSpamHeaderFieldName(const std::string& value);
    std::string GetSpamHeaderFieldBody() const;
    void SetSpamHeaderFieldBody(const std::string& value);
    bool GetGoFolderSameRelativeFolderPath() const { return GetField(&KestroSettings::goFolderSameRelativeFolderPath); }
    void SetGoFolderSameRelativeFolderPath(bool value) {
        SetField(&KestroSettings::goFolderSameRelativeFolderPath, value);
    }
    bool GetSetReadToSpamMail() const { return GetField(&KestroSettings::setReadToSpamMail); }
    void SetSetReadToSpamMail(bool value) { SetField(&KestroSettings::setReadToSpamMail, value); }
    int GetMinLearnedMails() const { return GetField(&KestroSettings::minLearnedMails); }
    bool GetKeepFilterRecord() const { return GetField(&KestroSettings::keepFilterRecord); }
    void SetKeepFilterRecord(bool value) { SetField(&KestroSettings::keepFilterRecord, value); }
    bool GetDontCheckDbOnStart() const { return GetField(&KestroSettings::dontCheckDbOnStart); }
    void SetDontCheckDbOnStart(bool value) { SetField(&KestroSettings::dontCheckDbOnStart, value); }
    bool GetDisableBeforeMsgbox() const { return GetField(&KestroSettings::disableBeforeMsgbox); }
    void SetDisableBeforeMsgbox(bool value) { SetField(&KestroSettings::disableBeforeMsgbox, value); }
    bool GetDisableResultMsgbox() const { return GetField(&KestroSettings::disableResultMsgbox); }
    void SetDisableResultMsgbox(bool value) { SetField(&KestroSettings::disableResultMsgbox, value); }
    bool GetAddToAddrToWhiteListOnSend() const { return GetField(&KestroSettings::addToAddrToWhiteListOnSend); }
    void SetAddToAddrToWhiteListOnSend(bool value) { SetField(&KestroSettings::addToAddrToWhiteListOnSend, value); }
    bool GetDontRemoveSpamHeader() const { return GetField(&KestroSettings::dontRemoveSpamHeader); }
    void SetDontRemoveSpamHeader(bool value) { SetField(&KestroSettings::dontRemoveSpamHeader, value); }
    bool GetRemoveSpamFromWhiteList() const { return GetField(&KestroSettings::removeSpamFromWhiteList); }
    void SetRemoveSpamFromWhiteList(bool value) { SetField(&KestroSettings::removeSpamFromWhiteList, value); }
    std::string GetLogLevel() const { return GetField(&KestroSettings::logLevel); }
    void SetLogLevel(const std::string& value) { SetField(&KestroSettings::logLevel, value); }
};
