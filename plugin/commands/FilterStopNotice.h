#pragma once

#include "filter/FilterStop.h"
#include "ui/Dialogs.h"

#include <string>

// Telling the user that incoming filtering has stopped: once a session, from
// the host's calls after a retrieval and every minute, never from inside the
// filter's own call (a box there would stop the host's retrieval).
namespace commands {

/// What stops filtering, what it means and what to do: one paragraph a
/// cause, separated by an empty line; empty when nothing stops it.
std::string FilterStopText(const FilterStop& stop);

/// Shows the box when filtering has stopped and the user has not been told
/// this session. The box is owned by the host's main window.
void TellOfStoppedFiltering(ui::Dialogs& dialogs);

}  // namespace commands
