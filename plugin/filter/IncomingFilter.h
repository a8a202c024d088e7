#pragma once

#include "filter/IncomingDecision.h"
#include "record/DayCounts.h"

/// The pending-action state of the judgement: 0 when the next call brings a
/// new message, 1 when the read mark was set on the previous call and this
/// call only adds the disposition. Not locked: the host calls again at once
/// for the same message.
extern int g_action;

/// Judges one incoming message and hands the host a filter action: white
/// list, OK words, bsfilter, NG words, in that order of precedence. Spam that
/// is also to be marked read takes two calls: the read mark first (return 3,
/// the host calls again at once for the same message), then the disposition.
/// Returns 0 to 3; `action` is -1 when nothing is to be done.
int JudgeIncomingMessage(const char* message, const char* mailbox, int* action, char** param);

/// How the filter's record keeps `decision`: by the rule that decided it, a
/// message that no rule decided as bsfilter's clean or as not judged.
record::Verdict RecordVerdictOf(const IncomingDecision& decision);
