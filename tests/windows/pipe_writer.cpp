// A program that writes into a named pipe and ends its data, as one whose output another program
// reads:
//   pipe_writer PIPE TEXT TIMES END READY
// Creates the pipe PIPE (\\.\pipe\NAME) and then the file READY, to say that a reader may open the
// pipe now; writes TEXT TIMES times over to the first reader, waits until the reader has taken it
// all (FlushFileBuffers), and ends: END "close" closes the pipe, "disconnect" first disconnects the
// reader (DisconnectNamedPipe), as a server that serves its clients in turn does; "hold" keeps the
// pipe open and sends nothing more until the program is ended from outside. Exit status 0, or
// 1 when the pipe cannot be made, 2 when READY cannot, 3 when no reader comes or the writing fails,
// 4 for wrong arguments.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc != 6)
        return 4;
    const bool disconnect = std::strcmp(argv[4], "disconnect") == 0;
    const bool hold = std::strcmp(argv[4], "hold") == 0;
    if (!disconnect && !hold && std::strcmp(argv[4], "close") != 0)
        return 4;
    std::string data;
    for (long times = std::atol(argv[3]); times > 0; --times)
        data += argv[2];
    HANDLE pipe = CreateNamedPipeA(argv[1], PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                   4096, 4096, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE)
        return 1;
    HANDLE ready = CreateFileA(argv[5], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE)
        return 2;
    CloseHandle(ready);
    bool connected = ConnectNamedPipe(pipe, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
    DWORD written = 0;
    DWORD length = static_cast<DWORD>(data.size());
    bool ok = connected && WriteFile(pipe, data.data(), length, &written, nullptr) &&
              written == length && FlushFileBuffers(pipe) &&
              (!disconnect || DisconnectNamedPipe(pipe));
    // Open and silent until it is ended from outside.
    if (ok && hold)
        Sleep(INFINITE);
    CloseHandle(pipe);
    return ok ? 0 : 3;
}
