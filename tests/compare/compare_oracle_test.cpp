// CompareFiles against the plain per-pair comparison on many generated pairs of files: the same
// result and the same progress calls, with both steps, with stops at chosen calls, with reads that
// come back short or fail.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compare/compare_files.h"
#include "compare/file_stream.h"
#include "compare_test_support.h"
#include "per_pair_oracle.h"

namespace comparetest {
namespace {

// Generates pairs of file contents, writes each under names that select a progress step, and runs
// CompareFiles and a per-pair reference over the same two files. RunComparison resets the shared
// program state and records the result with the progress calls, and the two outcomes must be
// equal. The first test also checks the reference against a computed outcome and repeats the runs
// with stops, through views and through reads. The other two put a faulty reader under the
// streams, whose plans must be set before a run and outlast it.
constexpr std::size_t kBuffer = kFileStreamBufferSize;
constexpr std::size_t kView = kFileViewSize;

struct FilePair {
    std::string what;
    std::string first;
    std::string second;
};

// Files of the sizes around a buffer's and a view's ends (none of a whole number of views or pages
// but the view's own), differences at those ends, prefixes.
std::vector<FilePair> GeneratedPairs() {
    // Must be at least as long as the longest prefix taken below, 2 * kView + 20000: substr cuts
    // silently at the end, so a shorter base would give files that don't match their labels.
    const std::string base = Bytes(2 * kView + 20002);
    auto prefix = [&](std::size_t length) { return base.substr(0, length); };
    std::vector<FilePair> pairs;
    // The pass that meets the end counts as a pair too, so a file of n bytes takes n + 1 passes.
    // With step 2000, equal files of 1998 bytes give no progress call, while 1999 bytes give one,
    // at pair 2000, in the very pass that finds both ends.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{1998}, std::size_t{1999}, std::size_t{2000},
          std::size_t{2001}, std::size_t{19999}, std::size_t{20000}, std::size_t{20001},
          kBuffer - 1, kBuffer, kBuffer + 1, 2 * kBuffer + 1, kView, kView + 1, 2 * kView + 4097}) {
        pairs.push_back({"equal " + std::to_string(length), prefix(length), prefix(length)});
    }
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1999}, std::size_t{19999}, kBuffer - 1, kBuffer}) {
        // The end of a stream reads as -1, and so does a byte 0xFF once it is held in a signed
        // char. Only a comparison that keeps the two apart finds these files different.
        std::string longer = prefix(length) + "\xFF";
        pairs.push_back(
            {"end against 0xFF after " + std::to_string(length), prefix(length), longer});
        pairs.push_back(
            {"0xFF against end after " + std::to_string(length), longer, prefix(length)});
    }
    // Calls stop with the shorter file's end, so the 20000 extra bytes must add none, though they
    // would hold ten more points at step 2000.
    pairs.push_back({"prefix by a step", prefix(kBuffer), prefix(kBuffer + 20000)});
    pairs.push_back({"prefix by two buffers", prefix(20001), prefix(2 * kBuffer + 20001)});
    pairs.push_back({"prefix by a view", prefix(kView), prefix(2 * kView + 20000)});
    const std::size_t length = 2 * kBuffer + 1;
    for (std::size_t at : {std::size_t{0}, std::size_t{1999}, std::size_t{19999}, kBuffer - 1,
                           kBuffer, 2 * kBuffer}) {
        std::string other = prefix(length);
        other[at] = static_cast<char>(other[at] ^ 0x01);
        pairs.push_back({"difference at " + std::to_string(at), prefix(length), other});
    }
    for (std::size_t at : {kView - 1, kView}) {
        std::string other = prefix(kView + 1);
        other[at] = static_cast<char>(other[at] ^ 0x01);
        pairs.push_back({"difference at " + std::to_string(at), prefix(kView + 1), other});
    }
    // Byte 19999 is pair 20000, so at step 20000 the only difference falls in the pass of the
    // progress call, one pass before the end.
    std::string lastDiffers = prefix(20000);
    lastDiffers[19999] = static_cast<char>(lastDiffers[19999] ^ 0x80);
    pairs.push_back({"difference in the last byte", prefix(20000), lastDiffers});
    return pairs;
}

// First names that give each of the two steps.
struct Names {
    ULONGLONG step;
    std::string first;
    std::string second;
};
// The step follows the first name. In each entry the other name is of the opposite kind, so a step
// chosen by the second name would give the wrong calls.
const Names kNames[] = {{2000, "a-first", "second"}, {20000, "first", "a-second"}};

class CompareOracleTest : public CompareTest {
  protected:
    void WritePair(const Names& names, const FilePair& pair) const {
        Write(names.first, pair.first);
        Write(names.second, pair.second);
    }
};

// Through views and through reads alike, against the reference's calls computed once.
TEST_F(CompareOracleTest, MatchesThePerPairComparisonCallForCall) {
    for (const FilePair& pair : GeneratedPairs()) {
        for (const Names& names : kNames) {
            WritePair(names, pair);
            SCOPED_TRACE(pair.what + ", step " + std::to_string(names.step));
            RunSetup setup{names.first, names.second};

            Outcome expected = RunComparison(PerPairCompareFiles<StdioReader>, setup);
            ULONGLONG shorter = std::min(pair.first.size(), pair.second.size());
            // A difference does not cut the calls short: even with byte 0 changed they run on to
            // the shorter length plus one. The assertion ends the test here, since a wrong
            // reference would make the checks below meaningless.
            ASSERT_EQ(expected,
                      (Outcome{pair.first == pair.second ? ResultIdentical : ResultDifferent,
                               CallsEvery(names.step, shorter + 1, shorter)}))
                << "the reference itself";
            std::vector<std::pair<RunSetup, Outcome>> stops;
            std::size_t calls = expected.calls.size();
            // First, middle and last call; the set drops duplicates. Five calls give stops at 1, 3
            // and 5, one call gives only 1, and with no calls the candidates 0 and 1 are both
            // refused below.
            for (std::size_t stopAt : std::set<std::size_t>{1, calls / 2 + 1, calls}) {
                if (stopAt != 0 && stopAt <= calls) {
                    RunSetup stopping{names.first, names.second, false, stopAt};
                    stops.push_back(
                        {stopping, RunComparison(PerPairCompareFiles<StdioReader>, stopping)});
                }
            }

            for (Reading reading : kReadings) {
                Use(reading);
                SCOPED_TRACE(NameOf(reading));
                EXPECT_EQ(RunComparison(CompareFiles, setup), expected);
                // A stop requested before the run begins must leave no progress call at all,
                // however long the files are.
                EXPECT_EQ(RunComparison(CompareFiles, {names.first, names.second, true}),
                          (Outcome{ResultAborted, {}}));
                for (const auto& [stopping, reference] : stops) {
                    Outcome stopped = RunComparison(CompareFiles, stopping);
                    EXPECT_EQ(stopped, reference) << "stop at call " << stopping.stopAtCall;
                    EXPECT_EQ(stopped.result, ResultAborted);
                    EXPECT_EQ(stopped.calls.size(), stopping.stopAtCall)
                        << "no pass after the stop";
                }
            }
        }
    }
}

// Reads that bring fewer bytes than asked (as from a pipe) put the two buffers' ends at different
// pairs, and progress points inside a read.
TEST_F(CompareOracleTest, ShortReadsChangeNothing) {
    UseFaultyReads();
    // With reads of 333 bytes, six reads bring 1998, so the progress point at pair 2000 is the
    // second byte of the seventh read.
    const std::pair<DWORD, DWORD> chunks[] = {{1999, 4096}, {70000, 333}, {20000, 20001}};
    for (const FilePair& pair : GeneratedPairs()) {
        // Around the buffer's ends; the views' are not read through ReadFile.
        if ((pair.first.size() < 19999 && pair.second.size() < 19999) ||
            pair.first.size() > kView || pair.second.size() > kView) {
            continue;
        }
        for (auto [firstChunk, secondChunk] : chunks) {
            // Odd chunks take the second entry: 1999 runs with step 20000, while 70000 and 20000
            // run with step 2000.
            const Names& names = kNames[firstChunk % 2];
            WritePair(names, pair);
            SCOPED_TRACE(pair.what + ", reads of " + std::to_string(firstChunk) + " and " +
                         std::to_string(secondChunk));
            // RunComparison clears the handles and read counts but not the plans, so both runs
            // that follow are served in the same pieces.
            faultyReads.plans[0].chunk = firstChunk;
            faultyReads.plans[1].chunk = secondChunk;
            RunSetup setup{names.first, names.second};
            Outcome expected = RunComparison(PerPairCompareFiles<ByteStreamReader>, setup);
            EXPECT_EQ(RunComparison(CompareFiles, setup), expected);
            EXPECT_EQ(RunComparison(PerPairCompareFiles<StdioReader>, setup), expected);
        }
    }
}

struct ReadFault {
    const char* what;
    ReadPlan first;
    ReadPlan second;
    ULONGLONG errorPair;  // the pass in which the failed read happens
};

TEST_F(CompareOracleTest, ReadErrorEndsTheLoopAfterItsPass) {
    UseFaultyReads();
    const std::string bytes = Bytes(3 * kBuffer);
    // The third value of a plan is the last error, here 0, which is not one of the pipe errors
    // that count as an end. With reads of 1999 bytes, the second read fails in pass 2000, and the
    // progress call of that pass is still expected.
    const ReadFault faults[] = {
        {"first stream, first read", {0, 1, 0}, {}, 1},
        {"second stream, first read", {}, {0, 1, 0}, 1},
        {"second stream, third read", {}, {0, 3, 0}, 2 * kBuffer + 1},
        {"first stream, in the pass of a progress point", {1999, 2, 0}, {}, 2000},
        {"both streams in one pass", {0, 2, 0}, {0, 2, 0}, kBuffer + 1},
    };
    for (const ReadFault& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Both files hold the same bytes, so a result other than identical can come only from the
        // failed read.
        Write("a-first", bytes);
        Write("second", bytes);
        // Assigning whole plans also clears the chunk and the failure left by the previous case.
        faultyReads.plans[0] = fault.first;
        faultyReads.plans[1] = fault.second;
        RunSetup setup{"a-first", "second"};
        Outcome outcome = RunComparison(CompareFiles, setup);
        EXPECT_EQ(outcome,
                  (Outcome{ResultNotPerformed, CallsEvery(2000, fault.errorPair, bytes.size())}));
        EXPECT_EQ(outcome, RunComparison(PerPairCompareFiles<ByteStreamReader>, setup));
    }
}

}  // namespace
}  // namespace comparetest
