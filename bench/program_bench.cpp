// Times the whole program against the comparison alone, on the headless display.
//
//   program_bench compare FILE1 FILE2   CompareFiles with a progress operation that does nothing
//   program_bench window FILE1 FILE2 [SCALE]
//                                       WinMain with the tail the entry makes of "FILE1 FILE2",
//                                       until the verdict is drawn, its window at SCALE (default
//                                       1), as on a screen of that scale
// The files are named as the program names them.
//
// Prints "name: value" lines: the seconds taken (for window, from the start of the process's main),
// the result code and the process's peak resident memory in KiB.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "compare/compare_files.h"
#include "program_names.h"
#include "state/program_state.h"
#include "winplat/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

const Clock::time_point started = Clock::now();

double SecondsSinceStart() {
    return std::chrono::duration<double>(Clock::now() - started).count();
}

void IgnoreProgress(ULONGLONG, ULONGLONG) {}

void PrintOutcome(double seconds) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("seconds: %.6f\n", seconds);
    std::printf("result: %d\n", programState.compareResult.load());
    std::printf("peak_rss_kib: %ld\n", usage.ru_maxrss);
}

int TimeCompareFiles(const char* first, const char* second) {
    const std::string firstName = bench::ProgramName(first);
    const std::string secondName = bench::ProgramName(second);
    programState.firstFileName = firstName.c_str();
    programState.secondFileName = secondName.c_str();
    programState.fileCount = 2;
    Clock::time_point begin = Clock::now();
    CompareFiles(IgnoreProgress);
    PrintOutcome(std::chrono::duration<double>(Clock::now() - begin).count());
    return 0;
}

int TimeWindow(const char* first, const char* second, double scale) {
    winplat::headless::Program program(WinMain, bench::ProgramTail(first, second), scale);
    while (!programState.compareDone) {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // The worker's last act is the result screen; once its thread has ended, the verdict is drawn.
    // (Idle first: the window's thread stored the worker's handle during its first paint.)
    program.WaitIdle();
    WaitForSingleObject(programState.workerThread, INFINITE);
    PrintOutcome(SecondsSinceStart());
    program.CloseFromTitleBar();
    return program.WaitExit() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0) {
        return TimeCompareFiles(argv[2], argv[3]);
    }
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "window") == 0) {
        const double scale = argc == 5 ? std::strtod(argv[4], nullptr) : 1;
        if (scale >= 1 && scale <= 8) {
            return TimeWindow(argv[2], argv[3], scale);
        }
    }
    std::fprintf(stderr, "usage: %s compare FILE1 FILE2 | window FILE1 FILE2 [SCALE 1 to 8]\n",
                 argv[0]);
    return 2;
}
