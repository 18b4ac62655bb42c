// A Windows program with the executable's own entry (platform/entry/windows_main.cpp) in front of a
// WinMain that reports what it was handed, to its standard output: one line with the show command,
// 1 when the previous instance is null and 1 when the instance is the executable's module, then the
// command-line tail, byte for byte.
#include <windows.h>

#include <cstdio>
#include <cstring>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int showCommand) {
    char line[64];
    int length = std::snprintf(line, sizeof line, "%d %d %d\n", showCommand, previous == nullptr,
                               instance == GetModuleHandleA(nullptr));
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    bool ok = WriteFile(output, line, length, &written, nullptr) &&
              WriteFile(output, tail, std::strlen(tail), &written, nullptr);
    return ok ? 0 : 1;
}
