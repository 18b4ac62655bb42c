// File mappings and their views: the bytes of the file, the calls' errors, and a view whose file is
// made shorter under it, which reads on as zeros on the thread that mapped it and is marked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "core/handle_table.h"
#include "file_test_support.h"
#include "winplat/view_faults.h"

namespace {

using winplat::Handles;
using winplat::ObjectKind;

// A view's offset into its mapping must be a multiple of this: the tests map at kGranularity
// itself, while an offset of 4096 is refused with ERROR_MAPPED_ALIGNMENT. Lengths are written in
// terms of it so that offsets and block edges line up.
constexpr DWORD kGranularity = 64 * 1024;

HANDLE OpenForReading(const std::string& name) {
    return CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Deterministic bytes, none of them 0, so that a zero tells a page that is not the file's.
std::string Bytes(std::size_t count) {
    // The starting value of each byte does not matter, since the loop below replaces it.
    std::string bytes(count, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        // The unsigned product wraps around, which is well defined, so the sequence is the same on
        // each run. A shorter result is the beginning of a longer one.
        state = state * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after few steps.
        // The remainder is 0 to 254, so the byte is 1 to 255.
        byte = static_cast<char>(1 + (state >> 16) % 255);
    }
    return bytes;
}

// A mapping of the whole of a file, with its handles, closed at the end.
struct Mapped {
    // Failures are not reported here: a test checks `mapping` for null before it relies on it.
    explicit Mapped(const std::string& path)
        : file(OpenForReading(path)),
          mapping(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr)) {}
    // Views are not unmapped here; that is left to the test that made them.
    ~Mapped() {
        CloseHandle(mapping);
        CloseHandle(file);
    }
    // Must stay declared before `mapping`: members are initialized in the order of declaration,
    // and the mapping is made from this handle.
    HANDLE file;
    HANDLE mapping;
};

// A view of the whole of the mapping.
const char* ViewOfAll(const Mapped& whole) {
    // Offset 0 with a length of 0 asks for everything up to the mapping's end. The caller unmaps
    // the view.
    return static_cast<const char*>(MapViewOfFile(whole.mapping, FILE_MAP_READ, 0, 0, 0));
}

// Counts the layer's file and mapping objects around each test, so that a test which leaves one of
// them open fails even if its own checks pass.
class FileMappingTest : public testing::Test {
  protected:
    // Runs after the test's body has returned, so a local Mapped has already closed its handles.
    // Comparing with the earlier counts, not with 0, leaves out what was open before.
    void TearDown() override {
        EXPECT_EQ(Handles().Count(ObjectKind::File), filesBefore_);
        EXPECT_EQ(Handles().Count(ObjectKind::FileMapping), mappingsBefore_);
    }

    filetest::TempDir dir_;
    // Set as the fixture is constructed, which googletest does anew for each test, before the body
    // opens its first file.
    std::size_t filesBefore_ = Handles().Count(ObjectKind::File);
    std::size_t mappingsBefore_ = Handles().Count(ObjectKind::FileMapping);
};

TEST_F(FileMappingTest, ViewsShowTheFileBytesAndZerosPastItsEnd) {
    // Neither a multiple of the granularity nor of the page.
    const std::string bytes = Bytes(2 * kGranularity + 5000);
    // The file has 2 * 65536 + 5000 = 136072 bytes.
    Mapped whole(dir_.Write("file", bytes));
    ASSERT_NE(whole.mapping, nullptr);
    // On success, too, the last error has a meaning: it tells a new mapping from one that was
    // there already, which would give ERROR_ALREADY_EXISTS.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));

    const auto* first =
        static_cast<const char*>(MapViewOfFile(whole.mapping, FILE_MAP_READ, 0, 0, kGranularity));
    // With a length of 0 the view runs from the offset to the mapping's end, here 65536 + 5000 =
    // 70536 bytes.
    const auto* rest =
        static_cast<const char*>(MapViewOfFile(whole.mapping, FILE_MAP_READ, 0, kGranularity, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(std::memcmp(first, bytes.data(), kGranularity), 0);
    EXPECT_EQ(std::memcmp(rest, bytes.data() + kGranularity, kGranularity + 5000), 0);
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounds the view's length up to a whole page. With pages of 4096 bytes, 70536 becomes 18 *
    // 4096 = 73728, so the 3192 bytes after the file's last one must be zeros.
    const std::size_t pageEnd = (kGranularity + 5000 + page - 1) / page * page;
    EXPECT_EQ(std::string(rest + kGranularity + 5000, pageEnd - kGranularity - 5000),
              std::string(pageEnd - kGranularity - 5000, '\0'));

    // The views hold the mapping and the file after both handles are closed.
    CloseHandle(whole.mapping);
    CloseHandle(whole.file);
    // Keeps the destructor of `whole` from closing the same handle values a second time.
    whole.mapping = whole.file = nullptr;
    EXPECT_EQ(std::memcmp(first, bytes.data(), kGranularity), 0);
    // The file kept its length, so no page of the view can have been lost.
    EXPECT_FALSE(winplat::ViewPagesLost(first));
    EXPECT_TRUE(UnmapViewOfFile(first));
    EXPECT_TRUE(UnmapViewOfFile(rest));
}

TEST_F(FileMappingTest, MappingsThatCannotBeMadeGiveNullAndTheirError) {
    const std::string fifo = (dir_.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    HANDLE file = OpenForReading(dir_.Write("file", Bytes(5000)));
    HANDLE empty = OpenForReading(dir_.Write("empty", ""));
    // Nobody writes to this FIFO, so the test relies on the open returning without waiting for a
    // writer.
    HANDLE pipe = OpenForReading(fifo);
    HANDLE device = OpenForReading("/dev/zero");
    HANDLE closed = OpenForReading(dir_.Write("closed", "x"));
    // Leaves a value that was a real handle a moment ago, which the table below uses as its closed
    // one.
    CloseHandle(closed);
    const struct {
        const char* what;
        HANDLE file;
        DWORD protect;
        // 0 means the file's own size, which is why the empty file has nothing to map. 5001 is one
        // byte more than the file's 5000, and a read-only mapping cannot make the file grow.
        DWORD sizeLow;
        const char* name;
        DWORD error;
    } cases[] = {
        {"the paging file's memory", INVALID_HANDLE_VALUE, PAGE_READONLY, 4096, nullptr,
         ERROR_NOT_SUPPORTED},
        {"a closed handle", closed, PAGE_READONLY, 0, nullptr, ERROR_INVALID_HANDLE},
        {"write access", file, 0x04 /* PAGE_READWRITE */, 0, nullptr, ERROR_NOT_SUPPORTED},
        {"a name", file, PAGE_READONLY, 0, "Local\\shared", ERROR_NOT_SUPPORTED},
        {"an empty file", empty, PAGE_READONLY, 0, nullptr, ERROR_FILE_INVALID},
        {"larger than the file", file, PAGE_READONLY, 5001, nullptr, ERROR_NOT_ENOUGH_MEMORY},
        {"a pipe", pipe, PAGE_READONLY, 0, nullptr, ERROR_INVALID_FUNCTION},
        {"a device", device, PAGE_READONLY, 0, nullptr, ERROR_INVALID_FUNCTION},
    };
    for (const auto& c : cases) {
        // Cleared before each call, so that a code left by the case before cannot pass for this
        // one's.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(CreateFileMappingA(c.file, nullptr, c.protect, 0, c.sizeLow, c.name), nullptr)
            << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    // The counterpart of the 5001 case: a size below the file's 5000 bytes is accepted, though it
    // is no multiple of a page.
    HANDLE part = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 4000, nullptr);
    EXPECT_NE(part, nullptr) << "a mapping of a part of the file";
    // `closed` is left out, as its handle is gone already.
    for (HANDLE handle : {part, file, empty, pipe, device}) {
        EXPECT_TRUE(CloseHandle(handle));
    }
}

TEST_F(FileMappingTest, ViewsThatCannotBeMappedGiveNullAndTheirError) {
    // 3 * 65536 = 196608 bytes, so that the table can name offsets at, before and past the end
    // that are all aligned.
    Mapped whole(dir_.Write("file", Bytes(3 * kGranularity)));
    ASSERT_NE(whole.mapping, nullptr);
    const struct {
        const char* what;
        HANDLE mapping;
        DWORD access;
        // An offset of 3 * kGranularity leaves no byte to show. From 2 * kGranularity exactly
        // kGranularity bytes are left, so asking for one more is the smallest excess. 4096 would
        // suit a page but not the granularity.
        DWORD offset;
        SIZE_T bytes;
        DWORD error;
    } cases[] = {
        {"a file handle", whole.file, FILE_MAP_READ, 0, 0, ERROR_INVALID_HANDLE},
        {"no handle", nullptr, FILE_MAP_READ, 0, 0, ERROR_INVALID_HANDLE},
        {"write access", whole.mapping, 0x0002 /* FILE_MAP_WRITE */, 0, 0, ERROR_ACCESS_DENIED},
        {"an offset of a page", whole.mapping, FILE_MAP_READ, 4096, 4096, ERROR_MAPPED_ALIGNMENT},
        {"at the mapping's end", whole.mapping, FILE_MAP_READ, 3 * kGranularity, 0,
         ERROR_ACCESS_DENIED},
        {"past the mapping's end", whole.mapping, FILE_MAP_READ, 2 * kGranularity, kGranularity + 1,
         ERROR_ACCESS_DENIED},
    };
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(MapViewOfFile(c.mapping, c.access, 0, c.offset, c.bytes), nullptr) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }

    const char* view = ViewOfAll(whole);
    ASSERT_NE(view, nullptr);
    // Only the address that MapViewOfFile gave unmaps a view: an address inside it is refused, and
    // the view stays mapped for the successful call below.
    for (const void* notAView :
         {static_cast<const void*>(view + 4096), static_cast<const void*>(nullptr)}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(UnmapViewOfFile(notAView));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ADDRESS));
    }
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view)) << "a view is unmapped once";
}

// Reads the whole view, a byte at a time, and gives what it showed. The reads are volatile, so that
// no compiler leaves out a read whose result a test drops.
std::string ReadView(const char* view, std::size_t length) {
    std::string seen(length, '\0');
    // Each access here may touch a page that the file no longer has. Such a read raises SIGBUS,
    // and it goes on with zeros only on the thread that mapped the view.
    const volatile char* bytes = view;
    for (std::size_t at = 0; at < length; ++at) {
        seen[at] = bytes[at];
    }
    return seen;
}

// The file is made shorter under a view, at a page in the view's middle, at the view's own start,
// and within its last page (where no page fails: the system shows the rest of that page as zeros).
TEST_F(FileMappingTest, FileMadeShorterUnderAViewReadsAsZerosOnAndMarksTheView) {
    // The view below shows the second of these four blocks, so that its start is not the file's
    // start and a mistaken offset would show.
    const std::string bytes = Bytes(4 * kGranularity);
    const struct {
        const char* what;
        // The file's length afterwards, counted from the start of the file and not of the view.
        std::size_t newLength;
        bool lost;
    } cases[] = {
        {"in the view's middle", kGranularity + kGranularity / 2 + 100, true},
        {"at the view's start", kGranularity, true},
        {"in the view's last page", 2 * kGranularity - 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Writes the same file anew at its full length, undoing the cut of the case before.
        const std::string path = dir_.Write("file", bytes);
        Mapped whole(path);
        ASSERT_NE(whole.mapping, nullptr);
        const auto* view = static_cast<const char*>(
            MapViewOfFile(whole.mapping, FILE_MAP_READ, 0, kGranularity, kGranularity));
        ASSERT_NE(view, nullptr);
        // Cut after the view is mapped and before its first read, so that the missing pages are
        // met inside ReadView.
        std::filesystem::resize_file(path, c.newLength);

        const std::string seen = ReadView(view, kGranularity);
        // How many bytes of the view the file still backs: 98404 - 65536 = 32868 in the first
        // case, 0 in the second and 65436 in the third, where only the last 100 bytes turn to
        // zeros.
        const std::size_t kept = c.newLength - kGranularity;
        EXPECT_TRUE(seen.compare(0, kept, bytes, kGranularity, kept) == 0)
            << "the pages before the new end are the file's";
        // Bytes never gives a 0, so zeros here cannot be the file's old contents.
        EXPECT_EQ(seen.find_first_not_of('\0', kept), std::string::npos) << "the rest is zeros";
        EXPECT_EQ(winplat::ViewPagesLost(view), c.lost);
        // The first pass has already met the lost pages; a second one must neither fail nor bring
        // back other bytes.
        EXPECT_EQ(ReadView(view, kGranularity), seen) << "read again, the same";
        EXPECT_TRUE(UnmapViewOfFile(view));
    }
}

// Faults that are not those of a live view's own thread go on to the handler before the layer's,
// here the system's, which ends the process.
TEST_F(FileMappingTest, OtherBusErrorsEndTheProcessAsBefore) {
    // In this style the child starts the test program afresh and runs this test up to the
    // statement in question, so each child makes its own folder and file.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = dir_.Write("file", Bytes(2 * kGranularity));
    // 100 bytes leave only the first page backed; reading 2 * kGranularity bytes then runs into
    // pages that are gone.
    auto shortened = [&] { std::filesystem::resize_file(path, 100); };
    // A fault never ends with status 0; under a sanitizer its own report may end the process.
    auto notSurvived = [](int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 0); };

    // Status 0 is reached only if the read came back, and notSurvived rejects it. The view belongs
    // to the thread that mapped it, so the same read from a second thread is not answered with
    // zeros.
    EXPECT_EXIT(
        {
            Mapped whole(path);
            const char* view = ViewOfAll(whole);
            shortened();
            std::thread([&] { ReadView(view, 2 * kGranularity); }).join();
            std::exit(0);
        },
        notSurvived, "")
        << "another thread's access to the view";
    // A live view of the same file stays beside the test's own mmap, so what decides is the
    // address of the fault, not the file or the thread.
    EXPECT_EXIT(
        {
            Mapped whole(path);
            ViewOfAll(whole);
            const int descriptor = ::open(path.c_str(), O_RDONLY);
            const auto* own = static_cast<const char*>(
                ::mmap(nullptr, 2 * kGranularity, PROT_READ, MAP_SHARED, descriptor, 0));
            shortened();
            ReadView(own, 2 * kGranularity);
            std::exit(0);
        },
        notSurvived, "")
        << "an access to a mapping that is no view";
    // The signal comes from no memory access, though it arrives on the thread that owns a live
    // view. The file keeps its length here.
    EXPECT_EXIT(
        {
            Mapped whole(path);
            ViewOfAll(whole);
            ::raise(SIGBUS);
            std::exit(0);
        },
        notSurvived, "")
        << "a bus error sent, not a fault";
}

// A process's own handler of bus errors still gets those that are not a view's.
TEST_F(FileMappingTest, BusErrorsThatAreNotAViewsGoToTheHandlerBefore) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string path = dir_.Write("file", Bytes(2 * kGranularity));
    // The process's handler is set before the view is mapped, so it is the earlier one. The status
    // tells the outcomes apart: 42 from that handler, 1 if the view was not marked, 0 if the
    // raised signal was swallowed.
    EXPECT_EXIT(
        {
            struct sigaction own {};
            own.sa_sigaction = [](int, siginfo_t*, void*) { ::_exit(42); };
            own.sa_flags = SA_SIGINFO;
            sigemptyset(&own.sa_mask);
            ::sigaction(SIGBUS, &own, nullptr);
            Mapped whole(path);
            const char* view = ViewOfAll(whole);
            std::filesystem::resize_file(path, 100);
            ReadView(view, 2 * kGranularity);
            if (!winplat::ViewPagesLost(view)) {
                std::exit(1);
            }
            ::raise(SIGBUS);
            std::exit(0);
        },
        testing::ExitedWithCode(42), "");
}

TEST_F(FileMappingTest, PositionMovesWhereTheNextReadStarts) {
    const std::string fifo = (dir_.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    HANDLE file = OpenForReading(dir_.Write("file", "0123456789"));
    LARGE_INTEGER distance{};
    LARGE_INTEGER position{};
    // Has no terminating 0, so the string below is built with the count that was read.
    char bytes[4];
    DWORD count = 0;
    distance.QuadPart = 6;
    ASSERT_TRUE(SetFilePointerEx(file, distance, &position, FILE_BEGIN));
    EXPECT_EQ(position.QuadPart, 6);
    // Reads at 6 the four bytes that are left, which puts the position at 10, the file's end.
    ASSERT_TRUE(ReadFile(file, bytes, 4, &count, nullptr));
    EXPECT_EQ(std::string(bytes, count), "6789");
    distance.QuadPart = -3;
    ASSERT_TRUE(SetFilePointerEx(file, distance, &position, FILE_END));
    // Counted from the end: 10 - 3 = 7.
    EXPECT_EQ(position.QuadPart, 7);
    distance.QuadPart = 20;
    // Moves from 7 to 27, past the 10 bytes of the file, which is allowed; the new position need
    // not be asked for.
    ASSERT_TRUE(SetFilePointerEx(file, distance, nullptr, FILE_CURRENT));
    ASSERT_TRUE(ReadFile(file, bytes, 4, &count, nullptr));
    EXPECT_EQ(count, 0u) << "past the end, the end";

    HANDLE pipe = OpenForReading(fifo);
    const struct {
        const char* what;
        HANDLE file;
        LONGLONG distance;
        // 3 is the first value after FILE_BEGIN, FILE_CURRENT and FILE_END, which are 0, 1 and 2.
        DWORD method;
        DWORD error;
    } cases[] = {
        {"before the start", file, -1, FILE_BEGIN, ERROR_NEGATIVE_SEEK},
        {"no such way to count", file, 0, 3, ERROR_INVALID_PARAMETER},
        {"a pipe", pipe, 0, FILE_BEGIN, ERROR_INVALID_FUNCTION},
        {"no file", nullptr, 0, FILE_BEGIN, ERROR_INVALID_HANDLE},
    };
    for (const auto& c : cases) {
        distance.QuadPart = c.distance;
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(SetFilePointerEx(c.file, distance, &position, c.method)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
    CloseHandle(pipe);
    CloseHandle(file);
}

}  // namespace
