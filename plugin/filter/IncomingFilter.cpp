#include "filter/IncomingFilter.h"

#include "Paths.h"
#include "Util.h"
#include "bsfilter/Bsfilter.h"
#include "config/Settings.h"
#include "filter/SpamAction.h"
#include "host/FilterAction.h"
#include "host/HostInterface.h"
#include "lists/WhiteList.h"
#include "lists/WordList.h"
#include "log/Logger.h"

#include <cstring>
#include <optional>
#include <string>

int g_action = 0;

namespace {

constexpr const char* kFunction = "BKC_OnBeforeFilter2()";

/// The header values the judgement looks at, decoded, folded lines joined.
struct MessageHeaders {
    std::string messageId;
    std::string rawFrom;
    std::string from;
    std::string to;
    std::string subject;
};

// Joined as the lists make their entries, so that a word registered from a
// folded subject matches the message it came from.
std::string Unfolded(const std::string& value) { return Util::FlattenToLine(value); }

MessageHeaders ReadHeaders(const std::string& message) {
    MessageHeaders headers;
    headers.messageId = Unfolded(Util::GetDecodedHeaderField(message, "Message-Id"));
    headers.rawFrom = Util::GetHeaderField(message, "From");
    headers.from = Unfolded(Util::DecodeMimeText(headers.rawFrom));
    headers.to = Unfolded(Util::GetDecodedHeaderField(message, "To"));
    headers.subject = Unfolded(Util::GetDecodedHeaderField(message, "Subject"));
    return headers;
}

/// What bsfilter reads: the message up to the line "." that ends it, without
/// the line end before that line.
std::size_t LengthForBsfilter(const char* message) {
    const char* end = std::strstr(message, "\r\n.\r\n");
    return end ? static_cast<std::size_t>(end - message) : std::strlen(message);
}

/// The read mark: the host is asked to call again for the disposition.
int SetReadMark(int* action, char** param) {
    char* read = static_cast<char*>(g_host.Alloc(2));
    if (read) std::memcpy(read, "R", 2);
    *param = read;
    *action = FilterActionMarkRead;
    g_action = 1;
    return kFilterCallAgain;
}

/// The judgement of a message seen for the first time; nothing when a list
/// clears it, which ends the call at once.
std::optional<int> JudgeNewMessage(const char* message, const char* mailbox, int* action, char** param) {
    const MessageHeaders headers = ReadHeaders(message);
    std::string displayName, address;
    Util::ParseFromAddress(headers.rawFrom, 4096, displayName, address);

    if (!address.empty() && g_whiteList.IsWhiteListed(address)) {
        LogWrite(LOG_SITE(LOG_INFO, kFunction), "in white list (email or domain): email: [%s], From: [%s].",
                 address.c_str(), headers.from.c_str());
        return std::nullopt;
    }
    if (g_okWordProfile.IsUsed() && MatchAny(g_okWordList, headers.subject, headers.from)) {
        LogWrite(LOG_SITE(LOG_INFO, kFunction), "g_okWordList: match: From: [%s], Subject: [%s].",
                 headers.from.c_str(), headers.subject.c_str());
        return std::nullopt;
    }

    std::string output;
    const int rc = ExecBsfilter(message, LengthForBsfilter(message), &output, "");
    LogWrite(LOG_SITE(LOG_INFO, kFunction), "ExecBsfilter(): rc: [%d], Message-Id: [%s], From: [%s], To: [%s], Subject: [%s].",
             rc, headers.messageId.c_str(), headers.from.c_str(), headers.to.c_str(), headers.subject.c_str());
    if (rc != kBsfilterJudgedSpam) {
        if (!g_ngWordProfile.IsUsed() || !MatchAny(g_ngWordList, headers.subject, headers.from)) return 0;
        LogWrite(LOG_SITE(LOG_INFO, kFunction), "g_ngWordList: match: From: [%s], Subject: [%s].",
                 headers.from.c_str(), headers.subject.c_str());
    }

    if (g_kestroProfile.GetSetReadToSpamMail()) return SetReadMark(action, param);
    return DecideSpamAction(mailbox, action, param);
}

}  // namespace

int JudgeIncomingMessage(const char* message, const char* mailbox, int* action, char** param) {
    if (!action) {
        LogWrite(LOG_SITE(LOG_WARN, kFunction), "lpnAction == 0.");
        return 0;
    }
    if (!param) {
        LogWrite(LOG_SITE(LOG_WARN, kFunction), "lppParam == 0.");
        return 0;
    }
    if (!IsBsfilterAvailable(g_bsfilterExe, g_bsfilterScript, g_iconvDll)) {
        LogWrite(LOG_SITE(LOG_WARN, kFunction), "bsfilter Unavailable.");
        return 0;
    }
    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "before: g_action: [%d], *lpnAction: [%d].", g_action, *action);
    *action = FilterActionNone;

    int result = 0;
    if (g_action != 0) {
        result = DecideSpamAction(mailbox, action, param);
        g_action = 0;
    } else {
        std::optional<int> judged = JudgeNewMessage(message ? message : "", mailbox, action, param);
        if (!judged) return 0;
        result = *judged;
    }
    LogWrite(LOG_SITE(LOG_DEBUG, kFunction), "after: g_action: [%d], *lpnAction: [%d].", g_action, *action);
    return result;
}
