/*
 * Defines the settings objects and the two lists that load and save them. The lists hold plain
 * pointers to these globals, which they do not own; an object left out is neither loaded nor
 * saved.
 */
#include "config/Settings.h"

KestroProfile g_kestroProfile;
ContextMenuProfile g_contextMenuProfile;
ExecBsfilterScriptProfile g_execBsfilterScriptProfile;
NgWordProfile g_ngWordProfile;
OkWordProfile g_okWordProfile;

KestroWhiteListProfileEnv g_kestroWhiteListProfileEnv;
NgWordProfileEnv g_ngWordProfileEnv;
OkWordProfileEnv g_okWordProfileEnv;

ProfileContext g_mainProfileContext;
ProfileContext g_pageProfileContext;

ProfileList MainProfileList() {
    return {&g_kestroProfile, &g_contextMenuProfile, &g_execBsfilterScriptProfile, &g_ngWordProfile,
            &g_okWordProfile};
}

ProfileList PageProfileList() { return {&g_kestroWhiteListProfileEnv, &g_ngWordProfileEnv, &g_okWordProfileEnv}; }
