/*
 * Gives a test a visible window on its own thread to stand for the host's, on top of the modules
 * that ModulesFixture sets up, and finds the English resource library by its place relative to the
 * running program.
 */
#include "ui/UiFixture.h"

#include "win32/WindowWatcher.h"

namespace uitest {

namespace {

const char kHostWindowClass[] = "TolvaneUiTestHost";

ATOM RegisterHostWindowClass() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    windowClass.lpszClassName = kHostWindowClass;
    return RegisterClassA(&windowClass);
}

}  // namespace

std::string EnglishLibraryPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path);
    // Cuts the program's name off, leaving its folder without a closing backslash:
    // "C:\t\tests\a.exe" becomes "C:\t\tests".
    folder.resize(folder.rfind('\\'));
    return folder + "\\..\\plugin\\Tolvane\\1033\\Resource.dll";
}

void UiFixture::SetUp() {
    ModulesFixture::SetUp();
    // Static, so the class is registered once for the program; registering the same name again
    // would fail.
    static const ATOM registered = RegisterHostWindowClass();
    (void)registered;
    m_hostWindow = CreateWindowExA(0, kHostWindowClass, "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 640, 480,
                                   nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(m_hostWindow, nullptr);
}

void UiFixture::TearDown() {
    // Dialogs owned by the host window go before it does.
    watch::DismissAllDialogs();
    DestroyWindow(m_hostWindow);
    ModulesFixture::TearDown();
}

}  // namespace uitest
