// The stand-in for the host's plug-in installer "bkpiinst.exe": it writes its
// command line and current folder, one a line, into "bkpiinst.txt" beside it.
#include <windows.h>

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    char own[MAX_PATH * 2];
    DWORD length = GetModuleFileNameA(nullptr, own, sizeof own);
    std::string record(own, length);
    record = record.substr(0, record.find_last_of('\\') + 1) + "bkpiinst.txt";
    char folder[MAX_PATH * 2] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    std::FILE* file = std::fopen(record.c_str(), "wb");
    if (!file) return 1;
    std::fprintf(file, "%s\n%s\n", GetCommandLineA(), folder);
    return std::fclose(file) == 0 ? 0 : 1;
}
