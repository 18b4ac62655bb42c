/*
 * Drives the layer's file calls against real files, links, FIFOs and a device in a temporary
 * folder, and checks both the results and the last-error codes. Tests open through one helper that
 * asks for reading of an existing file, and drain handles through another that loops over
 * ReadFile. The fixture compares the number of file handles in the shared handle table before and
 * after each test, so a test must close what it opens. Error checks set the last error to a known
 * value first, then make the call, then read the code. The last test adds a second thread and
 * watches it through /proc to act while a read is waiting.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "core/handle_table.h"
#include "core/layer_lock.h"
#include "file_test_support.h"
#include "waiting_call.h"

namespace {

using winplat::Handles;
using winplat::ObjectKind;

// The result is not checked here: a refused open comes back as INVALID_HANDLE_VALUE, which some
// tests expect.
HANDLE OpenForReading(const std::string& name) {
    return CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
}

// Stops at a failed read as well as at the end, so an error shows up only as missing bytes when
// the caller compares the text.
std::string ReadAll(HANDLE file, DWORD blockSize) {
    std::string bytes;
    std::string block(blockSize, '\0');
    DWORD count = 0;
    while (ReadFile(file, block.data(), blockSize, &count, nullptr) && count > 0) {
        // Only the first `count` bytes belong to this read; after a short one the rest of the
        // block still holds older bytes.
        bytes.append(block, 0, count);
    }
    return bytes;
}

// The count is taken when the fixture is constructed, before the test body runs, and compared
// after it. A handle left open by a test, or an entry left behind by a failed open, therefore
// fails that test.
class FileServiceTest : public testing::Test {
  protected:
    void TearDown() override { EXPECT_EQ(Handles().Count(ObjectKind::File), filesBefore_); }

    filetest::TempDir dir_;
    std::size_t filesBefore_ = Handles().Count(ObjectKind::File);
};

TEST_F(FileServiceTest, ReadsTheBytesAsStoredThenReportsTheEnd) {
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The line break, 0x1A and 0xFF would reveal any text-mode translation or early end.
    std::string bytes("line\r\none\x1A\0\xFF end", 15);
    HANDLE file = OpenForReading(dir_.Write("plain", bytes));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);

    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 15);
    // Blocks of 4 split the 15 bytes into reads of 4, 4, 4 and 3, followed by one of 0 that ends
    // the loop.
    EXPECT_EQ(ReadAll(file, 4), bytes);

    // Starts at a value the call must overwrite, so the zero below is proven to come from
    // ReadFile.
    DWORD count = 99;
    char byte;
    EXPECT_TRUE(ReadFile(file, &byte, 1, &count, nullptr)) << "the end is no error";
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileServiceTest, TwoHandlesOnOneFileReadIndependently) {
    std::string path = dir_.Write("shared", "abcdef");
    HANDLE first = OpenForReading(path);
    HANDLE second = OpenForReading(path);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    ASSERT_NE(second, INVALID_HANDLE_VALUE);
    EXPECT_NE(first, second);

    char block[4];
    DWORD count = 0;
    ASSERT_TRUE(ReadFile(first, block, 4, &count, nullptr));
    // The first handle stands at offset 4 by now. The second still starts at 0 and gets all six
    // bytes, and reading it to the end leaves the first to continue with "ef".
    EXPECT_EQ(ReadAll(second, 64), "abcdef");
    EXPECT_EQ(ReadAll(first, 64), "ef");
    CloseHandle(first);
    CloseHandle(second);
}

// A name in the layer's ANSI text opens the file whose name has exactly the bytes it stands for,
// never the file that a lossy conversion would name ("??.txt" lies beside each).
TEST_F(FileServiceTest, NamesOpenTheFileWhoseBytesTheyStandFor) {
    dir_.Write("??.txt", "the decoy");
    // An escape holds its character in three 7-bit groups, each with the high bit set: U+65E5
    // splits into 01, 4B and 65, giving 81 CB E5 between 98 and 80. Where the file name has a byte
    // of its own, 81 replaces the last 80 and the byte follows in two groups, FF as 81 FF. The
    // last literal is split because a hex escape would take the following "b" as another digit.
    const struct {
        const char* what;
        std::string ansi;  // the name in the folder, as the program holds it
        std::string onDisk;
    } cases[] = {
        {"Windows-1251", "\xF4\xE0\xE9\xEB \xB9\x31", "файл №1"},
        {"escaped characters", "\x98\x81\xCB\xE5\x80\x98\x81\xCE\xAC\x80.txt", "日本.txt"},
        {"a byte that is no character", "\x98\x80\x80\x80\x81\x81\xFF.txt", "\xFF.txt"},
        {"a character from other bytes", "\x98\x80\x88\xC4\x81\x81\xC6", "\xC6"},
        {"an escaped double quote",
         "a\x98\x80\x80\xA2\x80"
         "b",
         "a\"b"},
    };
    for (const auto& c : cases) {
        // Each file contains its own label, so the bytes read back tell which file was really
        // opened.
        dir_.Write(c.onDisk, c.what);
        HANDLE file = OpenForReading((dir_.Path() / "").string() + c.ansi);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.what;
        EXPECT_EQ(ReadAll(file, 64), c.what);
        CloseHandle(file);
    }
}

TEST_F(FileServiceTest, SizeIsSixtyFourBit) {
    std::string path = dir_.Write("sparse", "");
    constexpr LONGLONG kSize = 5LL * 1024 * 1024 * 1024 + 3;
    // Sets the length without writing data. Cut to 32 bits, 5 GiB + 3 would be reported as
    // 1073741827.
    std::filesystem::resize_file(path, kSize);
    HANDLE file = OpenForReading(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, kSize);
    CloseHandle(file);
}

struct OpenFailure {
    const char* what;
    std::string name;  // relative to the temporary folder, except where absolute or empty
    DWORD access;
    DWORD disposition;
    DWORD error;
};

TEST_F(FileServiceTest, OpenFailuresGiveNoHandleAndTheirError) {
    dir_.Write("exists", "x");
    std::filesystem::create_directory(dir_.Path() / "folder");
    std::string base = dir_.Path().string() + "/";
    // The last two rows name a file that exists and can be read, so their error can come only from
    // the access or the disposition asked for.
    const OpenFailure cases[] = {
        {"missing file", base + "missing", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"file used as a folder", base + "exists/x", GENERIC_READ, OPEN_EXISTING,
         ERROR_PATH_NOT_FOUND},
        {"folder", base + "folder", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"empty name", "", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"byte with no character in the code page", base + "\x98", GENERIC_READ, OPEN_EXISTING,
         ERROR_INVALID_NAME},
        {"writing", base + "exists", GENERIC_READ | 0x40000000UL, OPEN_EXISTING,
         ERROR_NOT_SUPPORTED},
        {"creating", base + "exists", GENERIC_READ, 2 /* CREATE_ALWAYS */, ERROR_NOT_SUPPORTED},
    };
    for (const OpenFailure& failure : cases) {
        // Neighbouring rows can expect the same error; without this reset, a call that set none
        // would pass on the code left by the row before.
        SetLastError(ERROR_SUCCESS);
        HANDLE file = CreateFileA(failure.name.c_str(), failure.access, FILE_SHARE_READ, nullptr,
                                  failure.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_EQ(file, INVALID_HANDLE_VALUE) << failure.what;
        EXPECT_EQ(GetLastError(), failure.error) << failure.what;
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileServiceTest, UnreadableFileIsRefused) {
    std::string path = dir_.Write("secret", "hidden");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    // The check runs in a forked child, where a failed EXPECT would not reach this process. It
    // therefore folds everything into one bool that becomes the exit status, including that the
    // child's copy of the table gained no file.
    int status = filetest::RunUnprivileged([&] {
        SetLastError(ERROR_SUCCESS);
        return OpenForReading(path) == INVALID_HANDLE_VALUE &&
               GetLastError() == ERROR_ACCESS_DENIED &&
               Handles().Count(ObjectKind::File) == filesBefore_;
    });
    if (status == filetest::kCannotDropPrivileges) {
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    }
    EXPECT_EQ(status, 0);
}

TEST_F(FileServiceTest, CallsOnValuesThatAreNoFileHandleFail) {
    HANDLE closed = OpenForReading(dir_.Write("closed", "x"));
    CloseHandle(closed);
    // A live entry of the wrong kind: the file calls must check what a handle refers to, not just
    // that it exists.
    HANDLE thread = Handles().Add(ObjectKind::Thread, std::make_shared<winplat::Object>());
    for (HANDLE value : {closed, thread, HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        char byte;
        DWORD count = 7;
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(ReadFile(value, &byte, 1, &count, nullptr));
        EXPECT_EQ(count, 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        LARGE_INTEGER size{};
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(GetFileSizeEx(value, &size));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    // The fixture counts file handles only, so it would not notice this entry being left in the
    // table.
    Handles().Remove(thread, ObjectKind::Thread);
}

TEST_F(FileServiceTest, TypeTellsDisksCharacterDevicesAndPipesApart) {
    const std::string fifo = (dir_.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string name;
        DWORD type;
    } cases[] = {
        {dir_.Write("plain", "x"), FILE_TYPE_DISK},
        {"/dev/zero", FILE_TYPE_CHAR},
        {fifo, FILE_TYPE_PIPE},
    };
    for (const auto& c : cases) {
        HANDLE file = OpenForReading(c.name);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.name;
        // A successful call must clear the last error, since that is how a caller tells an unknown
        // type from a failure. Starting from another code makes the clearing visible.
        SetLastError(ERROR_INVALID_FUNCTION);
        EXPECT_EQ(GetFileType(file), c.type) << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << c.name;
        CloseHandle(file);
    }
    HANDLE closed = OpenForReading(fifo);
    CloseHandle(closed);
    EXPECT_EQ(GetFileType(closed), static_cast<DWORD>(FILE_TYPE_UNKNOWN));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// Two handles are one file by volume and index exactly when they name one file, through the same
// name, another link or a FIFO opened twice; the size is that of the file, in two halves.
TEST_F(FileServiceTest, InformationNamesTheFileAndItsSize) {
    const std::string one = dir_.Write("one", "12345");
    // Same content and size as "one", so only the identity of the file can tell them apart.
    const std::string other = dir_.Write("other", "12345");
    const std::string link = (dir_.Path() / "link").string();
    ASSERT_EQ(::link(one.c_str(), link.c_str()), 0);
    const std::string fifo = (dir_.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string first;
        std::string second;
        bool same;
    } cases[] = {
        {one, one, true},    {one, link, true},  {fifo, fifo, true},
        {one, other, false}, {one, fifo, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " and " + c.second);
        // Both handles stay open while they are compared, so the file behind the first cannot give
        // up its index to another.
        HANDLE first = OpenForReading(c.first);
        HANDLE second = OpenForReading(c.second);
        BY_HANDLE_FILE_INFORMATION a{};
        BY_HANDLE_FILE_INFORMATION b{};
        ASSERT_TRUE(GetFileInformationByHandle(first, &a));
        ASSERT_TRUE(GetFileInformationByHandle(second, &b));
        EXPECT_EQ(a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                      a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow,
                  c.same);
        CloseHandle(first);
        CloseHandle(second);
    }

    // 4 GiB + 3 is 1 in the high half and 3 in the low half. The two links are the original name
    // and the hard link made above.
    std::filesystem::resize_file(one, 4LL * 1024 * 1024 * 1024 + 3);
    HANDLE file = OpenForReading(one);
    BY_HANDLE_FILE_INFORMATION information{};
    ASSERT_TRUE(GetFileInformationByHandle(file, &information));
    EXPECT_EQ(information.nFileSizeHigh, 1u);
    EXPECT_EQ(information.nFileSizeLow, 3u);
    EXPECT_EQ(information.nNumberOfLinks, 2u);
    // Each of the two failing calls has one thing wrong: here the handle is still open, and after
    // the close the pointer is valid.
    EXPECT_FALSE(GetFileInformationByHandle(file, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseHandle(file);
    EXPECT_FALSE(GetFileInformationByHandle(file, &information));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A plain blocking open of a FIFO for reading waits for a writer, which would hang this test.
TEST_F(FileServiceTest, PipeWithNoWriterOpensAtOnce) {
    std::string path = (dir_.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    HANDLE file = OpenForReading(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

// The call that the thread `tid` of this process waits in.
filetest::WaitingCall WaitingCallOf(pid_t tid) {
    return filetest::CallOf("/proc/self/task/" + std::to_string(tid));
}

TEST_F(FileServiceTest, BlockedReadHoldsNoLayerLockAndOutlivesClose) {
    std::string path = (dir_.Path() / "pipe").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    HANDLE file = OpenForReading(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Opening the write end does not block because the layer's handle already holds the read end.
    int writer = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);

    std::atomic<pid_t> readerTid{0};
    BOOL readOk = FALSE;
    DWORD count = 0;
    char byte = 0;
    std::thread reader([&] {
        // The kernel's thread id, which names the folder under /proc. Until it is stored, the zero
        // keeps the loop below from looking anything up.
        readerTid = static_cast<pid_t>(::syscall(SYS_gettid));
        readOk = ReadFile(file, &byte, 1, &count, nullptr);
    });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((readerTid == 0 || !filetest::IsPoll(WaitingCallOf(readerTid))) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(filetest::IsPoll(WaitingCallOf(readerTid))) << "the read waits for its data";

    // The reader is known to be waiting, so a failed try_lock here points to a lock held across
    // the wait.
    bool lockFree = winplat::LayerMutex().try_lock();
    if (lockFree) {
        winplat::LayerMutex().unlock();
    }
    EXPECT_TRUE(lockFree);
    // Closed before any data is sent, so the handle goes away while the read is still waiting. Had
    // this closed the read end too, the write below would find no reader and raise SIGPIPE.
    EXPECT_TRUE(CloseHandle(file));
    ASSERT_EQ(::write(writer, "!", 1), 1);
    // The reader's results are plain variables, so they may be looked at only after the join.
    reader.join();
    ::close(writer);
    EXPECT_TRUE(readOk) << "the read under way finishes on the file it started on";
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(byte, '!');
}

}  // namespace
