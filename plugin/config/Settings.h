#pragma once

#include "config/KestroProfile.h"
#include "config/PageProfiles.h"
#include "config/SwitchProfiles.h"

// The process-wide settings objects of g_iniFile, in the order of the main list.
extern KestroProfile g_kestroProfile;
extern ContextMenuProfile g_contextMenuProfile;
extern ExecBsfilterScriptProfile g_execBsfilterScriptProfile;
extern NgWordProfile g_ngWordProfile;
extern OkWordProfile g_okWordProfile;

/// The file side of each list: the main list's (g_iniFile) and the page list's (g_envIniFile).
extern ProfileContext g_mainProfileContext;
extern ProfileContext g_pageProfileContext;

/// The five objects of g_iniFile, in order.
ProfileList MainProfileList();
/// The three page objects of g_envIniFile, in order.
ProfileList PageProfileList();
