// The real program under limits on its address space (`ulimit -v`), many limits at once: what
// each run did, and whether it ended as the program must end when memory runs out.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"

namespace desktop {

// The peak of the address space of the running process `pid` in KiB (VmPeak); 0 when it cannot
// be read.
long AddressSpacePeak(pid_t pid);

struct LimitedRun {
    long kib = 0;
    std::optional<ExitStatus> status;  // nothing: still running when looked at
    std::string said;                  // its output
};

// Starts `start(kib, log)` for every limit of `limits` at once, `log` the name of its own log,
// gives them `settle` to come up or end, and then tells what each did; runs still going are
// ended.
std::vector<LimitedRun> RunUnderLimits(
    const std::vector<long>& limits, std::chrono::milliseconds settle,
    const std::function<std::unique_ptr<ChildProcess>(long kib, const std::string& log)>& start,
    const std::function<std::string(const std::string& log)>& read);

// What is wrong with how `run` ended, empty when nothing is: a run may still be going, end with 0,
// with 127 (the dynamic loader could not map a library: nothing of the program ran) or with 1 and
// a line of the program's own ("dublorex: ") saying what failed; never with a signal (an abort of
// a library or of an exception let out, a crash).
std::string UnsoundEnd(const LimitedRun& run);

}  // namespace desktop
