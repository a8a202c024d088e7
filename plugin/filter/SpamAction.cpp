#include "filter/SpamAction.h"

#include "text/Cp932.h"
#include "config/Settings.h"
#include "host/FilterAction.h"
#include "host/HostInterface.h"

#include <cstring>

namespace {

/// Hands a text to the host as a filter parameter; the host releases it.
char* HostText(const std::string& text) {
    char* copy = static_cast<char*>(g_host.Alloc(static_cast<unsigned>(text.size() + 1)));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

}  // namespace

std::string MakeSameRelativeFolderPath(const std::string& spamFolder, const std::string& mailbox) {
    std::size_t separator = std::string::npos;
    for (std::size_t pos = 0; pos < spamFolder.size(); pos += cp932::CharLength(spamFolder, pos)) {
        if (spamFolder[pos] == '\\') {
            separator = pos;
            break;
        }
    }
    if (separator == std::string::npos || separator == 0) return spamFolder;
    std::string folder = mailbox;
    if (!cp932::EndsWithChar(folder, '\\')) folder += '\\';
    return folder + spamFolder.substr(separator + 1);
}

SpamActionPlan PlanSpamAction(const char* mailbox) {
    switch (g_kestroProfile.GetProcessSpamMail()) {
        case GoTrash:
            return {FilterActionMove, "\\!Trash\\", 2};
        case GoFolder: {
            std::string folder = g_kestroProfile.GetSpamFolder();
            if (folder.empty()) return {};
            if (g_kestroProfile.GetGoFolderSameRelativeFolderPath()) {
                folder = MakeSameRelativeFolderPath(folder, mailbox ? mailbox : "");
            }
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

int DecideSpamAction(const char* mailbox, int* action, char** param) {
    return SetFilterAction(PlanSpamAction(mailbox), action, param);
}

int SetFilterAction(const SpamActionPlan& plan, int* action, char** param) {
    *action = FilterActionNone;
    if (plan.code == FilterActionNone) return 0;
    *param = HostText(plan.param);
    *action = plan.code;
    return plan.result;
}
