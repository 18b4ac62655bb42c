// Every allocation of a run made to fail, one at a time: the program must take each as a call that
// fails for want of memory. For each scenario a run with nothing failing counts the allocations
// from WinMain's start on the program's threads (the window's and the worker; the test's own thread
// is not counted); then, for each N from 1 to that count, a run in which the Nth of them throws
// std::bad_alloc (or, for the nothrow forms, gives null). Each run must end without a signal or
// std::terminate; the program, closed from its title bar, ends within a few seconds (or had ended
// by itself with status 1, its window not made); a comparison that ran to its end gives the right
// result or "not performed", never the wrong verdict.
//
// Each run is a process of its own (the layer's state lives for the process): a child forked from
// this test (allocation_injection.h). A single run can be replayed, with the chain of calls at its
// failure printed:
//     DUBLOREX_FAIL_AT=<N> hardening_failing_allocation_tests --gtest_filter='*/<scenario>'
// DUBLOREX_FAIL_STRIDE=<k> fails every kth allocation only (1, every one, by default). Each
// scenario is a case of its own, so that ctest runs them side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "allocation_injection.h"
#include "shell/main_window.h"
#include "shell/resource_ids.h"
#include "state/program_state.h"
#include "text/default_font.h"
#include "winplat/headless.h"

namespace hardening {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using winplat::headless::Program;

// How long a step of a run may take before it counts as a hang.
constexpr seconds kSettle{5};
constexpr seconds kChildLimit{30};
// Long enough that Stop comes while the worker compares; sparse, so that making them costs nothing.
constexpr std::size_t kLongFileLength = std::size_t{256} << 20;

enum class Expect { Help, Identical, Different, Stopped, NotPerformed };

struct Scenario {
    const char* name;
    const char* tail;
    Expect expect;
    double scale = 1;
    // Once the run has settled, the window moves to a screen of this scale (0: it stays) and is
    // drawn anew.
    double rescaled = 0;
};

// The name stands for the scenario in the test's name and in its messages.
void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

// At a scale other than 1 the texts are drawn with the default face at the device size, a font
// made at the first drawing; after a move to another screen the buttons draw first.
const Scenario kScenarios[] = {
    {"identical", "same1 same2", Expect::Identical},
    {"different", "same1 other", Expect::Different},
    {"help", "", Expect::Help},
    {"stop", "long1 long2", Expect::Stopped},
    {"missing", "same1 missing", Expect::NotPerformed},
    {"scaled", "same1 same2", Expect::Identical, 1.5},
    {"rescaled", "same1 same2", Expect::Identical, 1.25, 2},
};

// What a run's child found, sent back whole through a pipe.
struct Report {
    long allocations;   // counted by the end of the run
    int exitStatus;     // WinMain's result; -1 when it did not end
    int result;         // compareResult when the comparison ran to its end, else -1
    char failure[200];  // empty when everything held
};

void Fail(Report& report, const std::string& what) {
    if (report.failure[0] == '\0') {
        std::snprintf(report.failure, sizeof report.failure, "%s", what.c_str());
    }
}

int WINAPI CountedWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int show) {
    allocations::Arm();
    return WinMain(instance, previous, tail, show);
}

bool ResultAllowed(Expect expect, int result) {
    switch (expect) {
        case Expect::Identical:
            return result == ResultIdentical || result == ResultNotPerformed;
        case Expect::Different:
            return result == ResultDifferent || result == ResultNotPerformed;
        case Expect::Stopped:
            return result == ResultAborted || result == ResultIdentical ||
                   result == ResultNotPerformed;
        case Expect::NotPerformed:
            return result == ResultNotPerformed;
        case Expect::Help:
            return false;
    }
    return false;
}

// One run, in the child: the program started as the entry starts it (the default font loaded
// first), driven to its verdict or its help screen, then closed from its title bar.
Report RunOnce(const Scenario& scenario) {
    Report report{};
    report.exitStatus = -1;
    report.result = -1;
    winplat::text::Font::Default();

    Program program(CountedWinMain, scenario.tail, scenario.scale);
    const auto ended = [&] { return program.WaitExit(milliseconds(0)).has_value(); };
    const bool compares = scenario.expect != Expect::Help;
    if (scenario.expect == Expect::Stopped) {
        if (program.WaitUntil(
                [&] {
                    return ended() || programState.workerRunning.load() ||
                           programState.compareDone.load();
                },
                kSettle)) {
            program.ClickControl(IDC_STOP);
        } else {
            Fail(report, "the comparison neither started nor ended");
        }
    }
    if (!program.WaitUntil([&] { return ended() || !compares || programState.compareDone.load(); },
                           kSettle)) {
        Fail(report, compares ? "no verdict" : "the help screen did not settle");
    }
    if (compares && programState.compareDone) {
        if (programState.workerThread != nullptr &&
            WaitForSingleObject(programState.workerThread, 10000) != WAIT_OBJECT_0) {
            Fail(report, "the worker did not end after its verdict");
        }
        report.result = programState.compareResult;
        if (!ResultAllowed(scenario.expect, report.result)) {
            Fail(report, "the wrong verdict: result " + std::to_string(report.result));
        }
    }
    if (scenario.rescaled != 0 && !ended()) {
        program.Rescale(scenario.rescaled);
        program.Uncover();
        program.WaitIdle();
    }
    const bool endedByItself = ended();
    if (!endedByItself) {
        program.CloseFromTitleBar();
    }
    report.exitStatus = program.WaitExit(kSettle).value_or(-1);
    if (report.exitStatus == -1) {
        Fail(report, "closed from the title bar, the program did not end");
    } else if (report.exitStatus != (endedByItself ? 1 : 0)) {
        Fail(report, std::string(endedByItself ? "ended by itself" : "closed") + " with status " +
                         std::to_string(report.exitStatus));
    }
    report.allocations = allocations::Counted();
    return report;
}

// Runs `scenario` in a child with the `failAt`th allocation failing (0: none) and gives its
// report; a child that died or hung gives a report that says so.
Report RunInChild(const Scenario& scenario, long failAt) {
    Report report{};
    const std::string ended = allocations::RunInChild(
        failAt, report, [&] { return RunOnce(scenario); }, kChildLimit);
    if (!ended.empty()) {
        report = Report{};
        report.exitStatus = -1;
        report.result = -1;
        Fail(report, ended);
    }
    return report;
}

long FromEnvironment(const char* name, long otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtol(value, nullptr, 10) : otherwise;
}

class FailingAllocationsTest : public ::testing::TestWithParam<Scenario> {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/dublorex-allocations-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        ASSERT_EQ(chdir(folder_.c_str()), 0);
        const auto make = [](const char* name, const char* bytes) {
            std::ofstream(name, std::ios::binary) << bytes;
        };
        make("same1", "The same few bytes in two files.\n");
        make("same2", "The same few bytes in two files.\n");
        make("other", "The same few bytes in two files!\n");
        for (const char* name : {"long1", "long2"}) {
            std::ofstream(name, std::ios::binary).close();
            std::filesystem::resize_file(name, kLongFileLength);
        }
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string folder_;
};

TEST_P(FailingAllocationsTest, NoFailedAllocationAbortsHangsOrGivesTheWrongVerdict) {
    const Scenario& scenario = GetParam();
    const long replay = FromEnvironment("DUBLOREX_FAIL_AT", 0);
    const long stride = std::max(1L, FromEnvironment("DUBLOREX_FAIL_STRIDE", 1));
    const Report calm = RunInChild(scenario, 0);
    ASSERT_STREQ(calm.failure, "") << "with no allocation failing";
    const long count = calm.allocations;
    std::printf("%s: %ld allocations on the program's threads\n", scenario.name, count);
    int failed = 0;
    for (long n = replay > 0 ? replay : 1; n <= (replay > 0 ? replay : count); n += stride) {
        const Report report = RunInChild(scenario, n);
        if (report.failure[0] != '\0') {
            ++failed;
            ADD_FAILURE() << "allocation " << n << " failing: " << report.failure
                          << "\n  failed in " << allocations::ChainOfFailure();
        }
    }
    std::printf("%s: %d of %ld runs failed\n", scenario.name, failed,
                replay > 0 ? 1 : (count + stride - 1) / stride);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, FailingAllocationsTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hardening
