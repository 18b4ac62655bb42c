// The comparison where disk files are read through views: views that cannot be mapped, a disk file
// against a pipe, and files that another program makes shorter, longer or replaces while they are
// compared, which never end the process and never pass for what they were not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "compare/compare_files.h"
#include "compare/file_views.h"
#include "compare_test_support.h"

namespace comparetest {
namespace {

constexpr std::size_t kView = kFileViewSize;

// MapViewOfFile, but the call of this number (from 1, over both streams) fails.
inline int failingView = 0;
inline int viewsAsked = 0;

LPVOID WINAPI ViewThatFailsOnce(HANDLE mapping, DWORD access, DWORD offsetHigh, DWORD offsetLow,
                                SIZE_T bytes) {
    if (++viewsAsked == failingView) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return MapViewOfFile(mapping, access, offsetHigh, offsetLow, bytes);
}

class FileViewsTest : public CompareTest {};

// A view that cannot be mapped, the first of a file or a later one: the file is read on through
// ReadFile from there, with the same outcome.
TEST_F(FileViewsTest, ViewThatCannotBeMappedIsReadThroughReadFile) {
    const std::string bytes = Bytes(2 * kView + 4097);
    std::string changed = bytes;
    changed[kView + 5] = static_cast<char>(changed[kView + 5] ^ 0x40);
    const std::string& differs = changed;
    for (const std::string* second : {&bytes, &differs}) {
        Write("first", bytes);
        Write("second", *second);
        Use(Reading::Reads);
        const Outcome expected = RunComparison(CompareFiles, {"first", "second"});
        Use(Reading::Views);
        fileViewMap = ViewThatFailsOnce;
        // The views are asked for in turn: the first's, the second's, the first's next, ...
        for (int failing : {1, 2, 3, 6}) {
            failingView = failing;
            viewsAsked = 0;
            EXPECT_EQ(RunComparison(CompareFiles, {"first", "second"}), expected)
                << "view " << failing << " fails";
            EXPECT_EQ(mappingsMade, 2);
        }
    }
}

TEST_F(FileViewsTest, DiskFileAgainstAPipeReadsBothThroughReadFile) {
    const std::string bytes = Bytes(kView + 300000);
    Write("disk", bytes);
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    for (auto [first, second] : {std::pair{"disk", "pipe"}, std::pair{"pipe", "disk"}}) {
        std::thread writer([&] {
            const int pipe = ::open("pipe", O_WRONLY | O_CLOEXEC);
            for (std::size_t at = 0; at < bytes.size();) {
                const ssize_t written = ::write(pipe, bytes.data() + at, bytes.size() - at);
                if (written <= 0) {
                    break;
                }
                at += static_cast<std::size_t>(written);
            }
            ::close(pipe);
        });
        const Outcome outcome = RunComparison(CompareFiles, {first, second});
        writer.join();
        // The system gives a pipe the length 0.
        EXPECT_EQ(outcome, (Outcome{ResultIdentical, CallsEvery(20000, bytes.size() + 1, 0)}))
            << first << " against " << second;
        EXPECT_EQ(mappingsMade, 0) << "a pipe and a disk file: neither is mapped";
    }
}

// The first file is made shorter once the first view (or buffer) is compared, so that the next
// view meets the new end: at its first byte, at a page in its middle (the fault comes in the middle
// of a comparison), or in its last page (no page fails; the system shows zeros to the page's end).
// The second file has zeros after the new end: a stream that took the zeros for the file's bytes
// would find the two identical. Both ways of reading end the first file where a read ends it.
TEST_F(FileViewsTest, FileMadeShorterUnderTheViewsEndsWhereAReadEndsIt) {
    const std::size_t length = 3 * kView;
    const std::string bytes = Bytes(length);
    const struct {
        const char* what;
        std::size_t newLength;
    } cuts[] = {
        {"at a view's edge", kView},
        {"in a view's middle", kView + kView / 2 + 100},
        {"in a view's last page", 2 * kView - 100},
    };
    for (Reading reading : kReadings) {
        Use(reading);
        for (const auto& cut : cuts) {
            Write("first", bytes);
            Write("second",
                  bytes.substr(0, cut.newLength) + std::string(length - cut.newLength, '\0'));
            auto shorten = [&](std::size_t call) {
                if (call == 1) {
                    std::filesystem::resize_file("first", cut.newLength);
                }
            };
            EXPECT_EQ(RunComparison(CompareFiles, {"first", "second", false, 0, shorten}),
                      (Outcome{ResultDifferent, CallsEvery(20000, cut.newLength + 1, length)}))
                << cut.what << ", " << NameOf(reading);
        }
    }
}

// A writer in a loop makes the first file shorter, longer again, and replaces it by a rename, while
// the comparisons run. The first file only ever holds a prefix of `bytes`; the second holds the
// same prefix and then zeros where the first is cut. Every read of the first gives its bytes or its
// end, never zeros there, so no comparison may find the two identical.
TEST_F(FileViewsTest, FilesChangedInALoopWhileComparedNeverPassForIdentical) {
    const std::size_t length = 2 * kView + kView / 2;
    const std::size_t cut = kView + kView / 2 + 100;
    const std::string bytes = Bytes(length);
    Write("first", bytes);
    Write("second", bytes.substr(0, cut) + std::string(length - cut, '\0'));
    std::atomic<bool> done{false};
    std::atomic<unsigned> changes{0};
    std::thread writer([&] {
        for (; !done; ++changes) {
            if (changes % 8 == 7) {
                Write("replacement", bytes);
                std::filesystem::rename("replacement", "first");
            } else if (changes % 2 == 0) {
                std::filesystem::resize_file("first", cut);
            } else {
                const int file = ::open("first", O_WRONLY | O_CLOEXEC);
                EXPECT_EQ(::pwrite(file, bytes.data() + cut, length - cut, cut),
                          static_cast<ssize_t>(length - cut));
                ::close(file);
            }
        }
    });
    // Many runs, while the writer makes many changes.
    int mappedRuns = 0;
    for (int run = 0; run < 2000 && (run < 60 || changes < 200); ++run) {
        const bool firstIsChanged = run % 2 == 0;
        const Outcome outcome =
            RunComparison(CompareFiles, firstIsChanged ? RunSetup{"first", "second"}
                                                       : RunSetup{"second", "first"});
        EXPECT_TRUE(outcome.result == ResultDifferent || outcome.result == ResultNotPerformed)
            << "run " << run << " gave " << outcome.result;
        mappedRuns += mappingsMade > 0 ? 1 : 0;
    }
    done = true;
    writer.join();
    EXPECT_GT(mappedRuns, 0);
}

}  // namespace
}  // namespace comparetest
