// Tells the name by which the executable opens each of its arguments (entry/windows_long_path.h):
//   long_path_probe OUTPUT NAME...
// Writes one line per NAME into the file OUTPUT. The names are ASCII, which every code page and
// UTF-16 hold alike. Exit status 0, or 1 when OUTPUT cannot be written, 2 for wrong arguments.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "entry/windows_long_path.h"

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    FILE* output = std::fopen(argv[1], "wb");
    if (output == nullptr)
        return 1;
    for (int i = 2; i < argc; ++i) {
        const std::wstring opened =
            winplat::entry::PathForOpening(std::wstring(argv[i], argv[i] + std::strlen(argv[i])));
        std::fprintf(output, "%s\n", std::string(opened.begin(), opened.end()).c_str());
    }
    return std::fclose(output) == 0 ? 0 : 1;
}
