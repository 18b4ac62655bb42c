// Starts a Windows program through CreateProcessA with a command line of any bytes, read from a
// file, and the program's standard output going to another file:
//   launcher PROGRAM LINE.bin OUTPUT.bin SHOW
// SHOW is "-" for start-up information without a show command, else the show command to hand over
// (STARTF_USESHOWWINDOW). Exit status: the program's, or 101 when the line cannot be read, 102
// when the output cannot be made, 103 when the program cannot be started.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5)
        return 100;
    std::ifstream lineFile(argv[2], std::ios::binary);
    if (!lineFile)
        return 101;
    std::string line((std::istreambuf_iterator<char>(lineFile)), std::istreambuf_iterator<char>());

    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE output = CreateFileA(argv[3], GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return 102;

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    if (std::strcmp(argv[4], "-") != 0) {
        startup.dwFlags |= STARTF_USESHOWWINDOW;
        startup.wShowWindow = static_cast<WORD>(std::atoi(argv[4]));
    }
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(argv[1], line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return 103;
    CloseHandle(output);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
