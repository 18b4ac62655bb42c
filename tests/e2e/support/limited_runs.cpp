/*
 * Runs one program per memory limit side by side and judges how each ended: RunUnderLimits gathers
 * the records, and UnsoundEnd turns one into a message that stays empty when the end is
 * acceptable.
 */
#include "limited_runs.h"

#include <fstream>

namespace desktop {

long AddressSpacePeak(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    long peak = 0;
    for (std::string field; status >> field;) {
        // The number is the word after the label; when the file cannot be opened the loop never
        // runs and 0 stays.
        if (field == "VmPeak:") {
            status >> peak;
        }
    }
    return peak;
}

std::vector<LimitedRun> RunUnderLimits(
    const std::vector<long>& limits, std::chrono::milliseconds settle,
    const std::function<std::unique_ptr<ChildProcess>(long kib, const std::string& log)>& start,
    const std::function<std::string(const std::string& log)>& read) {
    std::vector<std::unique_ptr<ChildProcess>> programs;
    for (long kib : limits) {
        programs.push_back(start(kib, "limited-" + std::to_string(kib)));
    }
    // One deadline serves all the runs, so the waiting adds up to about `settle`, not to `settle`
    // for each limit.
    const auto end = std::chrono::steady_clock::now() + settle;
    std::vector<LimitedRun> runs;
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        LimitedRun run;
        run.kib = limits[i];
        // Past the deadline `left` is negative, so the later runs are asked with a wait of 0.
        run.status = programs[i]->WaitFor(std::max(left, std::chrono::milliseconds(0)));
        programs[i]->Kill();
        run.said = read("limited-" + std::to_string(limits[i]));
        runs.push_back(run);
    }
    return runs;
}

std::string UnsoundEnd(const LimitedRun& run) {
    const std::string where = " under " + std::to_string(run.kib) + " KiB: " + run.said;
    if (!run.status || *run.status == 0 || *run.status == 127) {
        return {};
    }
    if (*run.status != 1) {
        return "status " + std::to_string(*run.status) + where;
    }
    if (run.said.find("dublorex: ") == std::string::npos) {
        return "status 1 without a word" + where;
    }
    return {};
}

}  // namespace desktop
