#pragma once

#include "config/LockedProfile.h"

#include <cstddef>
#include <optional>
#include <string>

/// What happens to spam.
enum ProcessSpamMail : int { GoTrash = 0, NoMove = 1, GoFolder = 2, AddHeader = 3 };

/// Where a message of the unsure band goes: its own folder, or the spam
/// header field's name with a body of its own.
enum ProcessUnsureMail : int { UnsureGoFolder = 2, UnsureAddHeader = 3 };

/// The unsure band's lower bound when the file gives none.
constexpr double kDefaultUnsureLowerBound = 0.5;

/// The unsure band's lower bound as the file keeps it and the page shows it:
/// a plain decimal number of up to three decimals ("0.5", "0.725"), the same
/// whatever the process's locale.
std::string FormatUnsureBound(double value);

/// A lower bound typed by the user or read from the file: a plain decimal
/// number (digits, at most one ".", at most three decimals, blanks around it
/// ignored) greater than 0 and less than 1; nothing otherwise.
std::optional<double> ParseUnsureBound(const std::string& text);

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
    // The unsure band: a message bsfilter judged clean with a combined
    // probability at or above the lower bound is set aside.
    bool useUnsureBand = false;
    double unsureLowerBound = kDefaultUnsureLowerBound;
    int processUnsureMail = UnsureAddHeader;
    std::string unsureFolder;
    std::string unsureHeaderFieldBody = "unsure";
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
    bool GetUseUnsureBand() const { return GetField(&KestroSettings::useUnsureBand); }
    void SetUseUnsureBand(bool value) { SetField(&KestroSettings::useUnsureBand, value); }
    double GetUnsureLowerBound() const { return GetField(&KestroSettings::unsureLowerBound); }
    void SetUnsureLowerBound(double value) { SetField(&KestroSettings::unsureLowerBound, value); }
    int GetProcessUnsureMail() const { return GetField(&KestroSettings::processUnsureMail); }
    void SetProcessUnsureMail(int value) { SetField(&KestroSettings::processUnsureMail, value); }
    std::string GetUnsureFolder() const { return GetField(&KestroSettings::unsureFolder); }
    void SetUnsureFolder(const std::string& value) { SetField(&KestroSettings::unsureFolder, value); }
    /// The unsure header field's body, at most the first 30 bytes, as for spam.
    std::string GetUnsureHeaderFieldBody() const;
    void SetUnsureHeaderFieldBody(const std::string& value);
    std::string GetLogLevel() const { return GetField(&KestroSettings::logLevel); }
    void SetLogLevel(const std::string& value) { SetField(&KestroSettings::logLevel, value); }
};
