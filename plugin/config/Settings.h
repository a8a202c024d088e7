#pragma once

#include "config/KestroProfile.h"
#include "config/SwitchProfiles.h"

// The process-wide settings objects of g_iniFile, in the order of the main list.
extern KestroProfile g_kestroProfile;
extern ContextMenuProfile g_contextMenuProfile;
extern ExecBsfilterScriptProfile g_execBsfilterScriptProfile;
extern NgWordProfile g_ngWordProfile;
extern OkWordProfile g_okWordProfile;
