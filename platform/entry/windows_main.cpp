// The Windows build's entry. The C runtime's own start-up computes WinMain's command-line tail by a
// rule of its own (bytes of 0x80 and above and every control character count as blanks there, and
// text right after a quoted program path is lost), so this entry takes the C runtime's place in
// front of WinMain: the tail from the process's command line by the same code as the Linux entry,
// the show command from the start-up information, and the module of the executable.
#include <windows.h>

#include "entry/command_line_tail.h"

int main() {
    LPSTR commandLine = GetCommandLineA();
    // The tail points into the process's own command line, a writable buffer, as WinMain's is.
    LPSTR tail = const_cast<LPSTR>(winplat::entry::CommandLineTail(commandLine));

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    int showCommand =
        (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;

    return WinMain(GetModuleHandleA(nullptr), nullptr, tail, showCommand);
}
