// Tells the system's ANSI code page as a program sees it (GetACP), so that a test knows which code
// page a Wine process runs in:
//   code_page_probe OUTPUT
// Writes the number into the file OUTPUT. Exit status 0, or 1 when OUTPUT cannot be written, 2 for
// wrong arguments.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    FILE* output = std::fopen(argv[1], "w");
    if (output == nullptr)
        return 1;
    std::fprintf(output, "%u", GetACP());
    return std::fclose(output) == 0 ? 0 : 1;
}
