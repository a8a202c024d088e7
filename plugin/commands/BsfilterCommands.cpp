// The commands that teach bsfilter, update or show its database, judge and
// process messages, and strip the spam header. Their menu items are in place;
// the commands themselves come later and do nothing yet.

#include "commands/MailCommands.h"

void TOLVANE_HOST_CALL OnProcessAsSpam(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnJudgeAndProcess(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnJudgeOneMail(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnAddSpam(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnAddClean(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnSubSpam(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnSubClean(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnUpdateDb(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnShowDbStatus(void*, std::intptr_t) {}
void TOLVANE_HOST_CALL OnRemoveSpamHeader(void*, std::intptr_t) {}
