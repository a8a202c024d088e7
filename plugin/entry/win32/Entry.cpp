/*
 * Ties the Windows loader's process attach and detach to the handlers the POSIX entry also calls.
 */
#include "DllMain.h"
#include "ui/win32/Win32UserInterface.h"

#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            ui::InstallWin32UserInterface();
            // FALSE makes Windows fail the load.
            return OnProcessAttach(instance) ? TRUE : FALSE;
        case DLL_PROCESS_DETACH:
            OnProcessDetach();
            return TRUE;
        default:
            return TRUE;
    }
}
