#pragma once

// The host's calling convention for its exports and ours: stdcall on 32-bit
// Windows. The build defines TOLVANE_HOST_CALL; it is empty elsewhere.
#ifndef TOLVANE_HOST_CALL
#define TOLVANE_HOST_CALL
#endif

// Marks a function the plug-in exports to the host.
#ifndef TOLVANE_EXPORT
#define TOLVANE_EXPORT
#endif
