/*
 * Runs the installer on real Windows and returns its exit code.
 */
#include "core/InstallerMain.h"
#include "win32/Win32InstallerSystem.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    installer::Win32InstallerSystem system;
    return installer::InstallerMain(system);
}
