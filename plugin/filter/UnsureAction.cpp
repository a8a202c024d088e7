/*
 * Plans the action for an unsure message from the current settings; any ProcessUnsureMail value
 * other than UnsureGoFolder leads to the header field, and an empty UnsureFolder does not fall
 * back to it.
 */
#include "filter/UnsureAction.h"

#include "config/Settings.h"

SpamActionPlan PlanUnsureAction() {
    if (g_kestroProfile.GetProcessUnsureMail() == UnsureGoFolder) {
        const std::string folder = g_kestroProfile.GetUnsureFolder();
        if (folder.empty()) return {};
        return {FilterActionMove, folder, 2};
    }
    const std::string name = g_kestroProfile.GetSpamHeaderFieldName();
    const std::string body = g_kestroProfile.GetUnsureHeaderFieldBody();
    if (name.empty() || body.empty()) return {};
    return {FilterActionAddHeader, "X-" + name + ": " + body, 1};
}
