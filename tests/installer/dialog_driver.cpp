// Drives InstallTolvane's message boxes and file dialogs from outside its
// process, by messages that Wine carries between processes. It reads a script,
// one step a line, and prints one line per window it meets (UTF-8, with CR LF
// in texts written as "\n"):
//   run PATH     start the installer at PATH (in this program's current folder)
//   yes|no|ok    the next window must be a message box: press that button
//   file PATH    the next window must be a file dialog: enter PATH, press OK
//   cancel       the next window must be a file dialog: press Cancel
//   snap BMP     the next window, left open: the screen into a bitmap file
//   end          the installer must end; prints its exit code
// Printed: "box|TITLE|TEXT|BUTTONS|ICON", "dialog|TITLE|NAME FIELD", "exit CODE";
// "ended" when the installer ended where a window was expected, "timeout"
// when nothing came. Every wait is bounded.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

const DWORD StepTimeoutMs = 20000;
const int FileNameCombo = 0x47c;  // cmb13
const int FileNameEdit = 0x480;   // edt1
const int MessageText = 0xffff;

std::wstring Wide(const std::string& text) {
    int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], length);
    wide.resize(length > 0 ? length - 1 : 0);
    return wide;
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        if (c == L'\r') continue;
        if (c == L'\n') {
            out += "\\n";
            continue;
        }
        char bytes[8];
        int n = WideCharToMultiByte(CP_UTF8, 0, &c, 1, bytes, sizeof bytes, nullptr, nullptr);
        out.append(bytes, n);
    }
    return out;
}

// The text of a window of another process, asked by message with a bound.
std::wstring TextOf(HWND window) {
    wchar_t text[4096] = L"";
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, 5000, &result);
    return text;
}

struct Search {
    DWORD processId;
    HWND skip;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
    Search* search = reinterpret_cast<Search*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t className[64] = L"";
    GetClassNameW(window, className, 64);
    if (processId == search->processId && window != search->skip && IsWindowVisible(window) &&
        lstrcmpW(className, L"#32770") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

std::vector<DWORD> Capture(const RECT& area);
std::string IconOf(HWND box);

class Driver {
public:
    bool Step(const std::string& verb, const std::string& argument);

    /// Ends an installer left running by a failed step.
    void Abandon() {
        if (m_process.hProcess && WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(m_process.hProcess, 99);
            WaitForSingleObject(m_process.hProcess, StepTimeoutMs);
        }
    }

private:
    HWND NextWindow();
    void Press(HWND window, int id) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
        m_handled = window;
    }
    static HWND NameField(HWND window) {
        HWND field = GetDlgItem(window, FileNameCombo);
        return field ? field : GetDlgItem(window, FileNameEdit);
    }
    void Describe(HWND window);
    static bool Snap(const std::string& path);

    PROCESS_INFORMATION m_process = {};
    HWND m_handled = nullptr;
};

// The installer's next dialog window, once any window just answered is gone;
// null when the installer ended or nothing came in time.
HWND Driver::NextWindow() {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < StepTimeoutMs) {
        if (m_handled && IsWindow(m_handled) && IsWindowVisible(m_handled)) {
            Sleep(50);
            continue;
        }
        Search search{m_process.dwProcessId, m_handled, nullptr};
        EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            Sleep(400);  // let it finish its set-up and paint
            return search.found;
        }
        if (WaitForSingleObject(m_process.hProcess, 100) == WAIT_OBJECT_0) {
            std::puts("ended");
            return nullptr;
        }
    }
    std::puts("timeout");
    return nullptr;
}

void Driver::Describe(HWND window) {
    wchar_t title[512] = L"";
    GetWindowTextW(window, title, 512);
    if (HWND field = NameField(window)) {
        std::printf("dialog|%s|%s\n", Utf8(title).c_str(), Utf8(TextOf(field)).c_str());
        return;
    }
    std::string buttons;
    const struct {
        int id;
        const char* name;
    } known[] = {{IDOK, "ok"}, {IDCANCEL, "cancel"}, {IDYES, "yes"}, {IDNO, "no"}};
    for (const auto& button : known) {
        HWND control = GetDlgItem(window, button.id);
        if (control && IsWindowVisible(control)) buttons += std::string(buttons.empty() ? "" : ",") + button.name;
    }
    std::printf("box|%s|%s|%s|%s\n", Utf8(title).c_str(), Utf8(TextOf(GetDlgItem(window, MessageText))).c_str(),
                buttons.c_str(), IconOf(window).c_str());
}

// The screen's pixels in `area`, 32 bits each, top row first.
std::vector<DWORD> Capture(const RECT& area) {
    int width = area.right - area.left;
    int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

BOOL CALLBACK FindIcon(HWND child, LPARAM parameter) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) return TRUE;
    *reinterpret_cast<HWND*>(parameter) = child;
    return FALSE;
}

// A message box's icon told by its colours on the screen, since an icon
// handle means nothing in another process: the error icon is mostly red,
// the information icon mostly blue.
std::string IconOf(HWND box) {
    HWND icon = nullptr;
    EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&icon));
    if (!icon || !IsWindowVisible(icon)) return "none";
    RECT area;
    GetWindowRect(icon, &area);
    int red = 0, blue = 0;
    for (DWORD pixel : Capture(area)) {
        int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
        if (r > 150 && r > g + 60 && r > b + 60) ++red;
        if (b > 120 && b > r + 40) ++blue;
    }
    if (red > 20 && red > blue) return "error";
    if (blue > 20 && blue > red) return "information";
    return "unknown";
}

bool Driver::Snap(const std::string& path) {
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    std::vector<DWORD> pixels = Capture(screen);
    for (DWORD& pixel : pixels) pixel |= 0xff000000;  // opaque: the fourth byte would read as alpha
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof header;
    header.biWidth = screen.right;
    header.biHeight = -screen.bottom;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4d42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size() * sizeof(DWORD));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(DWORD));
    return static_cast<bool>(out);
}

bool Driver::Step(const std::string& verb, const std::string& argument) {
    if (verb == "run") {
        std::wstring line = L"\"" + Wide(argument) + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        m_handled = nullptr;
        if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &m_process)) {
            std::printf("cannot start %s: %lu\n", argument.c_str(), GetLastError());
            return false;
        }
        return true;
    }
    if (verb == "end") {
        DWORD code = 0;
        if (WaitForSingleObject(m_process.hProcess, StepTimeoutMs) != WAIT_OBJECT_0) {
            Search search{m_process.dwProcessId, nullptr, nullptr};
            EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
            if (search.found) Describe(search.found);
            std::puts("still running");
            TerminateProcess(m_process.hProcess, 99);
            return false;
        }
        GetExitCodeProcess(m_process.hProcess, &code);
        std::printf("exit %lu\n", code);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
        return true;
    }
    HWND window = NextWindow();
    if (!window) return false;
    if (verb == "snap") return Snap(argument);
    Describe(window);
    bool fileDialog = NameField(window) != nullptr;
    if (verb == "file" && fileDialog) {
        std::wstring path = Wide(argument);
        DWORD_PTR result = 0;
        SendMessageTimeoutW(NameField(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()),
                            SMTO_ABORTIFHUNG, 5000, &result);
        Press(window, IDOK);
        return true;
    }
    if (verb == "cancel" && fileDialog) {
        Press(window, IDCANCEL);
        return true;
    }
    const struct {
        const char* verb;
        int id;
    } buttons[] = {{"yes", IDYES}, {"no", IDNO}, {"ok", IDOK}};
    for (const auto& button : buttons) {
        if (verb == button.verb && !fileDialog) {
            Press(window, button.id);
            return true;
        }
    }
    std::printf("cannot %s here\n", verb.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dialog_driver SCRIPT\n");
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::ifstream script(argv[1]);
    std::string line;
    Driver driver;
    int status = 0;
    bool skipping = false;
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string::size_type space = line.find(' ');
        std::string verb = line.substr(0, space);
        std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        // After a failed step, the rest of that run is skipped up to the next "run".
        if (skipping && verb != "run") continue;
        skipping = false;
        if (verb == "run") std::printf("run %s\n", argument.c_str());
        if (!driver.Step(verb, argument)) {
            status = 1;
            skipping = true;
            driver.Abandon();
        }
    }
    return status;
}
