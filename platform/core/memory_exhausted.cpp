#include "core/memory_exhausted.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace winplat {
namespace {

std::atomic<const char*> programName{nullptr};

}  // namespace

void NameProgramForMemoryReport(const char* name) {
    programName.store(name);
}

void EndForWantOfMemory() {
    // Two threads that run out at once write one line: the second waits here for the end.
    static std::mutex reporting;
    reporting.lock();
    if (const char* name = programName.load()) {
        std::fprintf(stderr, "%s: not enough memory\n", name);
    } else {
        std::fputs("not enough memory\n", stderr);
    }
    std::fflush(nullptr);
    _exit(1);
}

}  // namespace winplat
