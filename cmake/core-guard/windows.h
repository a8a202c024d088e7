// Found before the system's <windows.h> by the core's sources alone: the core
// is portable and reaches the system through platform/ and the user-interface
// seam; the real windows live in ui/win32 and settings/win32.
#error "<windows.h> in a core source: move the code to platform/, ui/win32 or settings/win32"
