// The Windows build's entry. The C runtime's own start-up computes WinMain's command-line tail by a
// rule of its own (bytes of 0x80 and above and every control character count as blanks there, and
// text right after a quoted program path is lost), so this entry takes the C runtime's place in
// front of WinMain: the tail from the process's command line by the same code as the Linux entry,
// the show command from the start-up information, and the module of the executable.
//
// The command line is the wide one, turned once into the layer's ANSI text (entry/windows_text.h),
// as the Linux entry turns each argument. The ANSI command line that the system would hand over is
// made from the wide one by best fit (ł becomes l, é becomes e on most code pages, and what the
// code page has nothing for becomes ?), which names other files than the user gave.
#include <windows.h>

#include <string>

#include "entry/command_line_tail.h"
#include "entry/windows_text.h"

int main() {
    // Kept for the life of the process and never destroyed, as the process's own command line is
    // (a worker of the program may still run while the process ends): the tail points into it, a
    // writable buffer, as WinMain's does.
    auto* commandLine = new std::string(
        winplat::entry::AnsiOfWide(reinterpret_cast<const char16_t*>(GetCommandLineW())));
    LPSTR tail = const_cast<LPSTR>(winplat::entry::CommandLineTail(commandLine->data()));

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    int showCommand =
        (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;

    return WinMain(GetModuleHandleA(nullptr), nullptr, tail, showCommand);
}
