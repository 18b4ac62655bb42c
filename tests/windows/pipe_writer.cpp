// A program that writes into a named pipe and ends, as one whose output another program reads:
//   pipe_writer PIPE TEXT READY
// Creates the pipe PIPE (\\.\pipe\NAME) and then the file READY, to say that a reader may open the
// pipe now; writes TEXT to the first reader, waits until the reader has taken it, and closes the
// pipe. Exit status 0, or 1 when the pipe cannot be made, 2 when READY cannot, 3 when no reader
// comes or the writing fails.
#include <windows.h>

#include <cstring>

int main(int argc, char** argv) {
    if (argc != 4)
        return 4;
    HANDLE pipe = CreateNamedPipeA(argv[1], PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                   4096, 4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE ready = CreateFileA(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE)
        return 2;
    CloseHandle(ready);
    bool connected = ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
    DWORD written = 0;
    DWORD length = static_cast<DWORD>(std::strlen(argv[2]));
    bool ok = connected && WriteFile(pipe, argv[2], length, &written, nullptr) &&
              written == length && FlushFileBuffers(pipe);
    CloseHandle(pipe);
    return ok ? 0 : 3;
}
