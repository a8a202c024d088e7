/*
 * Turns the spam settings into an action in two steps. Planning reads the settings and yields a
 * SpamActionPlan without touching the host; SetFilterAction then writes the plan to the host's
 * out-parameters. Between the two, DecideSpamActionFor can drop a header the message already
 * carries. An incomplete setting, such as an empty folder or header name, yields the empty plan,
 * which means no action and a result of 0.
 */
#include "filter/SpamAction.h"

#include "text/Cp932.h"
#include "config/Settings.h"
#include "host/FilterAction.h"
#include "host/HostInterface.h"
#include "mail/HeaderField.h"

#include <algorithm>
#include <cstring>

namespace {

/// Whether `message` holds the header line `line` ("X-NAME: BODY"): the
/// field of that name, in any letter case, with exactly that body.
bool HoldsHeaderLine(std::string_view message, std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    bool found = false;
    const std::string value = Util::GetHeaderField(message, line.substr(0, colon), &found);
    // For "X-A: spam" the colon is at 3 and the body starts at 5. The min keeps substr from
    // throwing when the line ends right at its colon.
    return found && value == line.substr(std::min(line.size(), colon + 2));
}

/// Hands a text to the host as a filter parameter; the host releases it.
char* HostText(const std::string& text) {
    char* copy = static_cast<char*>(g_host.Alloc(static_cast<unsigned>(text.size() + 1)));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

std::string MakeSameRelativeFolderPath(const std::string& spamFolder, const std::string& mailbox) {
    std::size_t separator = std::string::npos;
    // Steps by whole characters, since the second byte of a double-byte cp932 character can have
    // the value of `\` and would be taken for a separator.
    for (std::size_t pos = 0; pos < spamFolder.size(); pos += cp932::CharLength(spamFolder, pos)) {
        if (spamFolder[pos] == '\\') {
            separator = pos;
            break;
        }
    }
    if (separator == std::string::npos || separator == 0) return spamFolder;
    std::string folder = mailbox;
    if (!cp932::EndsWithChar(folder, '\\')) folder += '\\';
    // "Main\Junk\Old" with the mailbox "Box1" gives "Box1\Junk\Old": only the first component is
    // swapped.
    return folder + spamFolder.substr(separator + 1);
}

std::string SpamTargetFolder(int processSpamMail, const std::string& mailbox) {
    switch (processSpamMail) {
        case GoTrash:
            return "\\!Trash\\";
        case GoFolder: {
            const std::string folder = g_kestroProfile.GetSpamFolder();
            if (!g_kestroProfile.GetGoFolderSameRelativeFolderPath()) return folder;
            return MakeSameRelativeFolderPath(folder, mailbox);
        }
        default:
            return "";
    }
}

std::string FolderInMailbox(const std::string& folder, const std::string& mailbox) {
    if (folder.empty() || folder[0] != '\\') return folder;
    // Keeps exactly one `\` at the joint: "Box1\" and "Box1" both give "Box1\!Trash\" for
    // "\!Trash\".
    return mailbox + (cp932::EndsWithChar(mailbox, '\\') ? folder.substr(1) : folder);
}

SpamActionPlan PlanSpamAction(const char* mailbox) {
    const int processSpamMail = g_kestroProfile.GetProcessSpamMail();
    switch (processSpamMail) {
        case GoTrash:
        case GoFolder: {
            const std::string folder = SpamTargetFolder(processSpamMail, mailbox ? mailbox : "");
            if (folder.empty()) return {};
            return {FilterActionMove, folder, 2};
        }
        case AddHeader: {
            const std::string name = g_kestroProfile.GetSpamHeaderFieldName();
            const std::string body = g_kestroProfile.GetSpamHeaderFieldBody();
            if (name.empty() || body.empty()) return {};
            return {FilterActionAddHeader, "X-" + name + ": " + body, 1};
        }
        default:
            return {};
    }
}

int SetFilterAction(const SpamActionPlan& plan, int* action, char** param) {
    *action = FilterActionNone;
    // Without an action *param is left as the caller had it, and nothing is allocated.
    if (plan.code == FilterActionNone) return 0;
    *param = HostText(plan.param);
    *action = plan.code;
    return plan.result;
}

int DecideSpamAction(const char* mailbox, int* action, char** param) {
    return SetFilterAction(PlanSpamAction(mailbox), action, param);
}

int DecideSpamActionFor(std::string_view message, const char* mailbox, int* action, char** param) {
    SpamActionPlan plan = PlanSpamAction(mailbox);
    // Only the header action is checked against the message; a move is planned whatever headers it
    // holds.
    if (plan.code == FilterActionAddHeader && HoldsHeaderLine(message, plan.param)) plan = {};
    return SetFilterAction(plan, action, param);
}
