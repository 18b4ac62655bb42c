// The process's entry: builds the command line the platform's start-up would have handed over,
// connects to the display, offers the windows to a screen reader, and runs the program's WinMain on
// this thread, which becomes the window's thread.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "access/access.h"
#include "core/memory_exhausted.h"
#include "entry/command_line.h"
#include "entry/command_line_tail.h"
#include "entry/terminal_request.h"
#include "text/default_font.h"
#include "user/screen.h"
#include "win/user.h"
#include "winplat/module_resources.h"

namespace {

// Everything from the locale to the program's end; std::bad_alloc that comes out of it has found
// the start without memory, or a call of the layer that could not fail on its own.
int Run(int argc, char** argv, const char* programName) {
    std::setlocale(LC_ALL, "");

    // The fonts first, while the most memory is free: fontconfig loads its configuration and
    // caches once, here, and says what it could not load; running out of memory while it loads
    // them can crash it.
    winplat::text::Font::Default();

    std::string failure;
    if (!winplat::user::ConnectDisplay(programName, failure)) {
        std::fprintf(stderr, "%s: %s\n", programName, failure.c_str());
        return 1;
    }
    winplat::access::ServeAccessibility(programName);

    std::string commandLine = winplat::entry::BuildCommandLine(argc, argv, nl_langinfo(CODESET));
    std::string tail = winplat::entry::CommandLineTail(commandLine.c_str());
    int result = WinMain(winplat::ProgramModule(), nullptr, tail.data(), SW_SHOWDEFAULT);
    // The program ends with 1 only when its window could not be made; it says nothing of why.
    if (result != 0 && winplat::user::WindowFailure()[0] == '\0') {
        std::fprintf(stderr, "%s: ended with status %d\n", programName, result);
    } else if (result != 0) {
        std::fprintf(stderr, "%s: %s\n", programName, winplat::user::WindowFailure());
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // "--help" or "--version" alone is answered on the terminal, with no window.
    int status = 0;
    if (winplat::entry::AnswerTerminalRequest(argc, argv, winplat::entry::kProgramTerminalTexts,
                                              status)) {
        return status;
    }
    const char* path = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    const char* slash = std::strrchr(path, '/');
    const char* programName = slash != nullptr ? slash + 1 : path;
    winplat::NameProgramForMemoryReport(programName);

    int result = 1;
    try {
        result = Run(argc, argv, programName);
    } catch (const std::bad_alloc&) {
        winplat::EndForWantOfMemory();
    }

    // A worker thread of the program may still be running: the process ends here without running
    // destructors under its feet.
    std::fflush(nullptr);
    _exit(result);
}
