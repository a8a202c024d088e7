#pragma once

#include "filter/SpamAction.h"

/// What the unsure band's settings (read now) make of an unsure message: a
/// move to "UnsureFolder", or the spam header field's name with the body
/// "UnsureHeaderFieldBody" ("X-Tolvane: unsure"), for the host's own filters
/// to sort on. No action when the folder, or the name or the body, is empty.
SpamActionPlan PlanUnsureAction();
