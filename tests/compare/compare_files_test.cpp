/*
 * Runs CompareFiles on files the tests write themselves and checks its Outcome: the result code
 * and the list of progress calls, each a pair count against a length. A test first puts the files
 * and the way of reading in place, then calls RunComparison, which can also stop the comparison or
 * change a file at a progress call. Faults, unknown lengths and huge runs of zeros are set up
 * through shared globals such as faultyReads, so they must be set before the run. Where the result
 * alone would not tell enough, opens, closes, reads and mappings are checked too.
 */
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compare/compare_files.h"
#include "compare_test_support.h"
#include "per_pair_oracle.h"

namespace comparetest {
namespace {

// Adds only a suite name; dir_ and filesBefore_, used below, are inherited from CompareTest.
class CompareFilesTest : public CompareTest {};

struct KnownCase {
    const char* what;
    std::string first;
    std::string second;
    Outcome outcome;
};

// The end of a file counts as a pass of its own, so n equal bytes take n + 1 passes. With a
// progress point every 20000 passes, 19999 bytes reach one at the very last pass and 19998 bytes
// reach none. With 50000 against 40000 bytes the run ends at the shorter end, after the points at
// 20000 and 40000.
TEST_F(CompareFilesTest, KnownPairs) {
    const std::string million = Bytes(1000000);
    std::string millionFirstDiffers = million;
    // Inverting all bits makes the byte differ whatever value Bytes gave it.
    millionFirstDiffers[0] = static_cast<char>(~million[0]);
    const KnownCase cases[] = {
        {"two empty files: one pair of end values", "", "", {ResultIdentical, {}}},
        {"empty against one byte", "", "x", {ResultDifferent, {}}},
        {"end against 0xFF", "abc", "abc\xFF", {ResultDifferent, {}}},
        {"0xFF against end", "abc\xFF", "abc", {ResultDifferent, {}}},
        {"19 999 bytes: the pass that meets both ends is a progress point",
         Bytes(19999),
         Bytes(19999),
         {ResultIdentical, {{20000, 19999}}}},
        {"19 998 bytes: no progress point", Bytes(19998), Bytes(19998), {ResultIdentical, {}}},
        {"1 000 000 bytes: fifty progress points",
         million,
         million,
         {ResultIdentical, CallsEvery(20000, 1000000, 1000000)}},
        {"first byte differs: read to the end all the same",
         million,
         millionFirstDiffers,
         {ResultDifferent, CallsEvery(20000, 1000000, 1000000)}},
        {"the shorter length is the second's",
         Bytes(50000),
         Bytes(40000),
         {ResultDifferent, {{20000, 40000}, {40000, 40000}}}},
    };
    // The expected outcome does not depend on the way of reading; only the number of mappings
    // does.
    for (Reading reading : kReadings) {
        Use(reading);
        for (const KnownCase& known : cases) {
            Write("first", known.first);
            Write("second", known.second);
            EXPECT_EQ(RunComparison(CompareFiles, {"first", "second"}), known.outcome)
                << known.what << ", " << NameOf(reading);
            // Every disk file is mapped but the empty ones.
            const int mapped =
                reading == Reading::Views ? !known.first.empty() + !known.second.empty() : 0;
            // Two truth values are added: "" against "x" expects 0 + 1 = 1 mapping, two filled
            // files expect 2. The count has to be that of this one comparison, not a running
            // total.
            EXPECT_EQ(mappingsMade, mapped) << known.what << ", " << NameOf(reading);
        }
    }
}

// A first name starting with a, A, b or B gives a step of 2000, the other starts listed here
// 20000. The 1999 bytes and the end make 2000 passes, so the short step shows as exactly one call
// and the long one as none. The second name starts with "a" throughout, which proves that it has
// no say.
TEST_F(CompareFilesTest, OnlyTheFirstCharacterOfTheFirstNameChoosesTheStep) {
    const std::string bytes = Bytes(1999);
    const std::pair<std::string, ULONGLONG> firstNames[] = {
        {"a", 2000},      {"A.bin", 2000}, {"b-file", 2000}, {"B", 2000},   {"c", 20000},
        {"Z.bin", 20000}, {"1a", 20000},   {"\\a", 20000},   {".a", 20000}, {"_b", 20000},
    };
    for (const auto& [name, step] : firstNames) {
        Write(name, bytes);
        Write("a-second", bytes);
        std::vector<ProgressCall> calls = RunComparison(CompareFiles, {name, "a-second"}).calls;
        EXPECT_EQ(calls, CallsEvery(step, 2000, 1999)) << name;
    }
    // This is the same file "a" that gave one call in the loop; written as a full path it gives
    // none.
    Outcome absolute = RunComparison(CompareFiles, {(dir_.Path() / "a").string(), "a"});
    EXPECT_TRUE(absolute.calls.empty()) << "a full path starts with '/'";
}

// The names of the files that this process opens and closes in a folder, in order, as
// "open name" / "close name".
class FileEvents {
  public:
    // Watching starts here, so files written earlier leave no events. IN_NONBLOCK makes a read of
    // an empty queue fail at once instead of waiting, which is what ends the loop in Take.
    // IN_CLOSE_NOWRITE reports closes of files that were opened for reading only.
    explicit FileEvents(const std::filesystem::path& folder)
        : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE_NOWRITE);
    }
    ~FileEvents() { ::close(fd_); }

    // Empties the queue, so a second call returns only what happened since the first.
    std::vector<std::string> Take() {
        std::vector<std::string> events;
        // The bytes are read as inotify_event records in place, so the buffer needs that type's
        // alignment.
        alignas(inotify_event) char buffer[4096];
        ssize_t size;
        while ((size = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + size;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                // The watch asks for opens and closes alone, so an event without IN_OPEN is taken
                // as a close.
                events.push_back(std::string(event->mask & IN_OPEN ? "open " : "close ") +
                                 event->name);
                // Records vary in length: len counts the name with its padding. For "first" the
                // name takes 16 bytes after the 16 of the header, so the next record lies 32 bytes
                // on.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return events;
    }

  private:
    int fd_;
};

// One pair of names of which at least one cannot be opened as a file.
struct BadInput {
    const char* what;
    std::string first;
    std::string second;
    std::vector<std::string> events;  // what is opened and closed, where it tells
};

// Both opens are tried even when the first fails: with "missing" and "good", the good file is
// still opened and closed again. Each pair runs twice, because a stop requested at the start
// outranks the failed open and turns the result from not performed into aborted.
TEST_F(CompareFilesTest, NamesThatCannotBeOpenedGiveNotPerformedAndReadNothing) {
    Write("good", Bytes(50000));
    Write("other", Bytes(50000));
    std::filesystem::create_directory("folder");
    // A marker compared as a whole, not a pattern: rows that hold it skip the check of events.
    const std::vector<std::string> any = {"*"};
    const BadInput inputs[] = {
        {"first missing", "missing", "good", {"open good", "close good"}},
        {"second missing", "good", "missing", {"open good", "close good"}},
        {"both missing", "missing", "gone", {}},
        {"first a folder", "folder", "good", any},
        {"second a folder", "good", "folder", any},
        {"first name empty", "", "good", {"open good", "close good"}},
        {"second name empty", "good", "", {"open good", "close good"}},
    };
    // The reads are routed through the fault seam here for its counters; no fault is planned.
    UseFaultyReads();
    for (const BadInput& input : inputs) {
        for (bool stopAtStart : {false, true}) {
            SCOPED_TRACE(std::string(input.what) + (stopAtStart ? ", stop at start" : ""));
            // A new watch for each run keeps the events of the previous run out of this one.
            FileEvents events(dir_.Path());
            Outcome outcome = RunComparison(CompareFiles, {input.first, input.second, stopAtStart});
            EXPECT_EQ(outcome, (Outcome{stopAtStart ? ResultAborted : ResultNotPerformed, {}}));
            EXPECT_EQ(faultyReads.reads[0] + faultyReads.reads[1], 0) << "no byte is read";
            if (input.events != any) {
                EXPECT_EQ(events.Take(), input.events);
            }
        }
    }
}

// The stop is seen only after both files are open, so the events must show two opens and then two
// closes, in the order of the names.
TEST_F(CompareFilesTest, StopBeforeTheFirstPassOpensAndClosesBothAndReadsNothing) {
    Write("first", Bytes(50000));
    Write("second", Bytes(50000));
    UseFaultyReads();
    FileEvents events(dir_.Path());
    EXPECT_EQ(RunComparison(CompareFiles, {"first", "second", true}), (Outcome{ResultAborted, {}}));
    EXPECT_EQ(faultyReads.reads[0] + faultyReads.reads[1], 0);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"open first", "open second", "close first",
                                                       "close second"}));
}

// The last pass reads past both ends through ReadFile, also after views.
TEST_F(CompareFilesTest, StopDuringTheLastPassStillGivesAborted) {
    Write("first", Bytes(19999));
    Write("second", Bytes(19999));
    for (Reading reading : kReadings) {
        Use(reading);
        // Set for views as well, because the stop is raised inside this function when a read
        // reaches the end.
        fileStreamRead = FaultyReadFile;
        faultyReads.stopAtEnd = true;
        EXPECT_EQ(RunComparison(CompareFiles, {"first", "second"}),
                  (Outcome{ResultAborted, {{20000, 19999}}}))
            << NameOf(reading);
    }
}

// The file must be openable twice at once, with each stream keeping its own position. Its length
// goes past one view, so a change of view is covered too. The leading "a" gives the step of 2000,
// and the extra 1 in the pass count is the end.
TEST_F(CompareFilesTest, SameNameTwiceIsIdentical) {
    Write("a-file", Bytes(kFileViewSize + 300000));
    for (Reading reading : kReadings) {
        Use(reading);
        EXPECT_EQ(RunComparison(CompareFiles, {"a-file", "a-file"}),
                  (Outcome{ResultIdentical,
                           CallsEvery(2000, kFileViewSize + 300001, kFileViewSize + 300000)}))
            << NameOf(reading);
    }
}

// A privileged user can read a file whatever its permission bits say, so the comparison runs
// without privileges. The body answers with true or false, and true arrives here as status 0.
TEST_F(CompareFilesTest, UnreadableFileGivesNotPerformed) {
    Write("secret", Bytes(5000));
    Write("open", Bytes(5000));
    std::filesystem::permissions("secret", std::filesystem::perms::none);
    std::string secret = (dir_.Path() / "secret").string();
    std::string open = (dir_.Path() / "open").string();
    int status = filetest::RunUnprivileged([&] {
        for (auto [first, second] : {std::pair{secret, open}, std::pair{open, secret}}) {
            Outcome outcome = RunComparison(CompareFiles, {first, second});
            // The handle count must be back at its starting value, so the file that did open has
            // to be closed again in either order.
            if (!(outcome == Outcome{ResultNotPerformed, {}}) ||
                winplat::Handles().Count(winplat::ObjectKind::File) != filesBefore_) {
                return false;
            }
        }
        return true;
    });
    if (status == filetest::kCannotDropPrivileges) {
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    }
    EXPECT_EQ(status, 0);
}

// A file that another program changes while it is compared: the comparison gives what the
// streams delivered, ends, and closes both. What was read into the buffer or compared in a view
// before the cut is still delivered.
TEST_F(CompareFilesTest, FileThatShrinksWhileRead) {
    // The cut to 30000 bytes falls inside the first view or buffer, which has already been taken
    // in by then.
    auto shrinkFirst = [](std::size_t call) {
        if (call == 1) {
            std::filesystem::resize_file("first", 30000);
        }
    };
    // The number delivered is one whole view or one whole buffer, not the 30000 bytes left on
    // disk. The per-pair comparison is held to the same rule as CompareFiles.
    const struct {
        Reading reading;
        CompareProc compare;
        ULONGLONG delivered;
    } cases[] = {
        {Reading::Views, CompareFiles, kFileViewSize},
        {Reading::Reads, CompareFiles, kFileStreamBufferSize},
        {Reading::Reads, PerPairCompareFiles<ByteStreamReader>, kFileStreamBufferSize},
    };
    for (const auto& c : cases) {
        Use(c.reading);
        // More than two portions long, so the first file surely ends early while the second goes
        // on, which makes them different. The progress length stays the one from the start,
        // bytes.size().
        const std::string bytes = Bytes(2 * c.delivered + 100000);
        Write("first", bytes);
        Write("second", bytes);
        Outcome outcome = RunComparison(c.compare, {"first", "second", false, 0, shrinkFirst});
        EXPECT_EQ(outcome,
                  (Outcome{ResultDifferent, CallsEvery(20000, c.delivered + 1, bytes.size())}))
            << NameOf(c.reading);
    }
}

TEST_F(CompareFilesTest, FilesThatGrowWhileReadAreReadToTheirNewEnd) {
    const std::string bytes = Bytes(400000);
    // Both files get the same 300000 further bytes, so they stay identical and end up holding all
    // of bytes.
    auto growBoth = [&](std::size_t call) {
        if (call == 1) {
            for (const char* name : {"first", "second"}) {
                std::ofstream(name, std::ios::binary | std::ios::app)
                    .write(bytes.data() + 100000, 300000);
            }
        }
    };
    Write("first", bytes.substr(0, 100000));
    Write("second", bytes.substr(0, 100000));
    // The progress values stay true: the pairs read so far against the length known at the start.
    EXPECT_EQ(RunComparison(CompareFiles, {"first", "second", false, 0, growBoth}),
              (Outcome{ResultIdentical, CallsEvery(20000, 400001, 100000)}));
}

// A device that never ends and reports no length: the loop runs until the stop, and the progress
// operation is told the length as it is, 0.
TEST_F(CompareFilesTest, EndlessDeviceRunsUntilTheStop) {
    EXPECT_EQ(RunComparison(CompareFiles, {"/dev/zero", "/dev/zero", false, 3}),
              (Outcome{ResultAborted, {{20000, 0}, {40000, 0}, {60000, 0}}}));
}

// Cut to 32 bits, the first length would turn into 1073741825 and show up in the progress call.
// Resizing gives the files their length without writing data, and the stop at the first call keeps
// the reading short.
TEST_F(CompareFilesTest, LengthsOfFourGibibytesAndMoreDoNotWrap) {
    constexpr ULONGLONG kFirstLength = (5ULL << 30) + 1;
    Write("first", "");
    Write("second", "");
    std::filesystem::resize_file("first", kFirstLength);
    std::filesystem::resize_file("second", 6ULL << 30);
    EXPECT_EQ(RunComparison(CompareFiles, {"first", "second", false, 1}),
              (Outcome{ResultAborted, {{20000, kFirstLength}}}));
}

// A length that cannot be queried counts as 4294967295: the other file's length, when smaller, is
// the whole of the work. Both unknown give 4294967295 too, against which the bar still grows.
TEST_F(CompareFilesTest, LengthThatCannotBeQueriedCountsAs4294967295) {
    constexpr ULONGLONG kBig = (5ULL << 30) + 1;
    const struct {
        const char* what;
        ULONGLONG firstLength;
        ULONGLONG secondLength;
        // The length whose query is to fail, so files are chosen by size: 40000 hits both files in
        // the first row but only the first file in the second row.
        ULONGLONG unknown;
        // The smaller length once 4294967295 replaces an unknown one: against 5368709121 the
        // replacement is smaller, against 40000 it is not.
        ULONGLONG shorterLength;
    } cases[] = {
        {"both unknown", 40000, 40000, 40000, 4294967295},
        {"first unknown, second of 5 GiB", 40000, kBig, 40000, 4294967295},
        {"second unknown, first known and smaller", 40000, kBig, kBig, 40000},
    };
    for (const auto& c : cases) {
        Write("first", "");
        Write("second", "");
        std::filesystem::resize_file("first", c.firstLength);
        std::filesystem::resize_file("second", c.secondLength);
        UseUnknownLengthFor(c.unknown);
        EXPECT_EQ(RunComparison(CompareFiles, {"first", "second", false, 1}),
                  (Outcome{ResultAborted, {{20000, c.shorterLength}}}))
            << c.what;
    }
}

// A pipe that delivers its bytes and then reports that its writer has closed has ended, as a file
// does.
TEST_F(CompareFilesTest, PipeWhoseWriterClosedEndsLikeAFile) {
    Write("first", "same\n");
    Write("second", "same\n");
    UseFaultyReads();
    faultyReads.plans[0].failAtRead = 2;
    faultyReads.plans[0].failError = ERROR_BROKEN_PIPE;
    EXPECT_EQ(RunComparison(CompareFiles, {"first", "second"}).result, ResultIdentical);
    faultyReads.plans[0].failError = ERROR_READ_FAULT;
    EXPECT_EQ(RunComparison(CompareFiles, {"first", "second"}).result, ResultNotPerformed);
}

TEST_F(CompareFilesTest, PairCountPastFourGibibytesDoesNotWrap) {
    constexpr ULONGLONG kLength = (4ULL << 30) + 40000;
    Write("first", "");
    Write("second", "");
    std::filesystem::resize_file("first", kLength);
    std::filesystem::resize_file("second", kLength);
    // Zeros served through the seam stand in for reading eight gibibytes of holes.
    UseFaultyReads();
    // The zeros match the length set on disk, so the length query and the delivered bytes agree.
    faultyReads.plans[0].zeros = kLength;
    faultyReads.plans[1].zeros = kLength;
    Outcome outcome = RunComparison(CompareFiles, {"first", "second"});
    EXPECT_EQ(outcome.result, ResultIdentical);
    // Stops the test here on a wrong count, so back() below is not called on an empty list. The
    // length 4295007296 divided by 20000 gives 214750 calls.
    ASSERT_EQ(outcome.calls.size(), kLength / 20000);
    EXPECT_TRUE(outcome.calls == CallsEvery(20000, kLength + 1, kLength));
    // 214750 times 20000; a 32-bit counter would show 32704 here.
    EXPECT_EQ(outcome.calls.back().pairCount, 4295000000ULL);
}

// The stop is judged first, then the streams, and only then whether the bytes were equal. So
// failed streams with a stop give aborted, and failed streams without one give not performed even
// if identical is true.
TEST_F(CompareFilesTest, ResultRule) {
    struct Rule {
        bool streamsOk;
        bool identical;
        bool stop;
        int result;
    };
    const Rule rules[] = {
        {true, true, false, ResultIdentical},     {true, false, false, ResultDifferent},
        {false, true, false, ResultNotPerformed}, {false, false, false, ResultNotPerformed},
        {true, true, true, ResultAborted},        {false, false, true, ResultAborted},
    };
    for (const Rule& rule : rules) {
        // ResultRule takes the stop from this global, not from a parameter.
        programState.abortRequested = rule.stop;
        EXPECT_EQ(ResultRule(rule.streamsOk, rule.identical), rule.result);
    }
    // The last rule leaves the stop set, and the record is shared by the whole process.
    programState.abortRequested = false;
}

}  // namespace
}  // namespace comparetest
