#pragma once

#include "CallingConvention.h"

#include <cstdint>

// The command entry points of the plug-in's submenu, in menu order. The host
// calls each with the window that owns the command's message boxes; the
// second argument is not used. None lets an exception reach the host.

void TOLVANE_HOST_CALL OnProcessAsSpam(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnJudgeAndProcess(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnJudgeOneMail(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnAddSpam(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnAddClean(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnSubSpam(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnSubClean(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnUpdateDb(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnShowDbStatus(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRemoveSpamHeader(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnAddSenderToWhiteList(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnAddSenderDomainToWhiteList(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRemoveSenderFromWhiteList(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRemoveSenderDomainFromWhiteList(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRegisterSenderAsNgWord(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRegisterSubjectAsNgWord(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRegisterSenderAsOkWord(void* window, std::intptr_t param);
void TOLVANE_HOST_CALL OnRegisterSubjectAsOkWord(void* window, std::intptr_t param);
