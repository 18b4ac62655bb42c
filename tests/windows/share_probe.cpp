// What another program may do with a file that Dublorex is reading: open it for writing, and
// rename it (and back). Exit status: 0 when both work, 1 when opening for writing fails, 2 when
// renaming fails, 3 when both fail.
//   share_probe FILE
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2)
        return 4;
    int status = 0;
    HANDLE writer =
        CreateFileA(argv[1], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (writer == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "open for writing: error %lu\n", GetLastError());
        status |= 1;
    } else {
        CloseHandle(writer);
    }
    std::string moved = std::string(argv[1]) + ".moved";
    if (!MoveFileA(argv[1], moved.c_str())) {
        std::fprintf(stderr, "rename: error %lu\n", GetLastError());
        status |= 2;
    } else {
        MoveFileA(moved.c_str(), argv[1]);
    }
    return status;
}
