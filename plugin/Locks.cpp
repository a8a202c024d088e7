/*
 * Holds the plug-in's two locks, empty until start-up constructs them.
 */
#include "Locks.h"

std::optional<CriticalSection> g_settingsLock;
std::optional<CriticalSection> g_bsfilterLock;
