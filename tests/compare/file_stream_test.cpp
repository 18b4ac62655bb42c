#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "compare/file_stream.h"
#include "compare_test_support.h"

namespace comparetest {
namespace {

constexpr std::size_t kBuffer = kFileStreamBufferSize;

class FileStreamTest : public CompareTest {};

TEST_F(FileStreamTest, GivesEveryByteThenTheEndValueAndTheIndicator) {
    for (std::size_t length :
         {std::size_t{0}, std::size_t{1}, kBuffer - 1, kBuffer, kBuffer + 1, 2 * kBuffer}) {
        std::string bytes = Bytes(length);
        if (length > 0) {
            // A final 0xFF must arrive as 255. Delivered as -1 it would look like the end one byte
            // early.
            bytes[length - 1] = '\xFF';
        }
        Write("file", bytes);
        FileStream* stream = OpenFileStream("file");
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(StreamLength(stream), length);
        std::size_t delivered = 0;
        // Stops at the first wrong byte, so a failure below reports the position reached. The loop
        // also leaves the stream just after its last byte, before a read has met the end.
        while (delivered < length &&
               ReadStreamByte(stream) == static_cast<unsigned char>(bytes[delivered])) {
            ++delivered;
        }
        EXPECT_EQ(delivered, length) << "length " << length;
        EXPECT_FALSE(StreamAtEnd(stream)) << "the last byte does not set the end indicator";
        EXPECT_EQ(ReadStreamByte(stream), -1);
        EXPECT_TRUE(StreamAtEnd(stream));
        EXPECT_FALSE(StreamFailed(stream));
        EXPECT_EQ(ReadStreamByte(stream), -1) << "the end stays";
        CloseFileStream(stream);
    }
}

TEST_F(FileStreamTest, RunsAreTheBytesThatByteReadsWouldGive) {
    std::string bytes = Bytes(2 * kBuffer + 100);
    Write("file", bytes);
    UseFaultyReads();
    faultyReads.plans[0].chunk = 70000;  // reads that come back short, as from a pipe
    FileStream* stream = OpenFileStream("file");
    ASSERT_NE(stream, nullptr);

    const unsigned char* run = nullptr;
    EXPECT_EQ(StreamRun(stream, &run), 0u) << "nothing is buffered before the first read";
    std::string delivered;
    while (true) {
        // StreamRun hands out what is already buffered and does not read. On an empty run
        // ReadStreamByte fetches the next block and returns its first byte, or a negative value at
        // the end.
        DWORD count = StreamRun(stream, &run);
        if (count == 0) {
            int byte = ReadStreamByte(stream);
            if (byte < 0) {
                break;
            }
            delivered.push_back(static_cast<char>(byte));
            continue;
        }
        // Taking at most 30000 bytes leaves part of a longer run behind: 69999 bytes go as 30000,
        // 30000 and 9999. The skip must match the amount taken, or bytes would be repeated or
        // lost.
        DWORD taken = std::min<DWORD>(count, 30000);
        delivered.append(reinterpret_cast<const char*>(run), taken);
        SkipStreamRun(stream, taken);
    }
    // Comparing inside EXPECT_TRUE keeps gtest from printing both long strings on a mismatch.
    EXPECT_TRUE(delivered == bytes);
    EXPECT_TRUE(StreamAtEnd(stream));
    CloseFileStream(stream);
}

// A pipe whose writer has closed fails its read with ERROR_BROKEN_PIPE after its last byte, and a
// named pipe whose server disconnected the reader with ERROR_PIPE_NOT_CONNECTED: that is its end.
// Any other failed read is an error, and a failed stream reads no more.
TEST_F(FileStreamTest, FailedReadSetsTheErrorIndicatorPipesEndedTheEnd) {
    const struct {
        DWORD error;
        bool atEnd;
    } cases[] = {{ERROR_READ_FAULT, false},
                 {ERROR_ACCESS_DENIED, false},
                 {ERROR_INVALID_HANDLE, false},
                 {ERROR_BROKEN_PIPE, true},
                 {ERROR_PIPE_NOT_CONNECTED, true}};
    Write("file", Bytes(3 * kBuffer));
    for (const auto& c : cases) {
        UseFaultyReads();
        // Clears the remembered handles and read counts as well as the plans, so the stream of
        // this case is served by plan 0 and its reads count from 1 again.
        faultyReads = FaultyReads{};
        faultyReads.plans[0].failAtRead = 2;
        faultyReads.plans[0].failError = c.error;
        FileStream* stream = OpenFileStream("file");
        ASSERT_NE(stream, nullptr);
        // Uses up the first read, which brings a full buffer. The next byte then needs the second
        // read, the one that fails.
        for (std::size_t i = 0; i < kBuffer; ++i) {
            ASSERT_GE(ReadStreamByte(stream), 0);
        }
        EXPECT_EQ(ReadStreamByte(stream), -1) << "error " << c.error;
        EXPECT_EQ(StreamFailed(stream), !c.atEnd) << "error " << c.error;
        EXPECT_EQ(StreamAtEnd(stream), c.atEnd) << "error " << c.error;
        EXPECT_EQ(ReadStreamByte(stream), -1);
        EXPECT_EQ(faultyReads.reads[0], 2) << "no read after the end or the error";
        CloseFileStream(stream);
    }
}

// A FIFO named twice, or through a second link, is one pipe: the second stream hands out the first
// one's bytes. Two FIFOs of one folder are two pipes, each with its own bytes, though their file
// indexes differ only in their low half.
TEST_F(FileStreamTest, OnlyOnePipeNamedTwiceIsReadOnce) {
    ASSERT_EQ(::mkfifo("one", 0600), 0);
    ASSERT_EQ(::mkfifo("two", 0600), 0);
    ASSERT_EQ(::link("one", "one-link"), 0);
    const struct {
        const char* second;
        int secondByte;
    } cases[] = {{"one", 'a'}, {"one-link", 'a'}, {"two", 'b'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("one against ") + c.second);
        FileStream* first = OpenFileStream("one");
        FileStream* second = OpenFileStream(c.second);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The readers are there, so the writers open at once; each sends one byte and closes.
        for (auto [name, byte] : {std::pair{"one", "a"}, std::pair{"two", "b"}}) {
            int writer = ::open(name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer >= 0) {
                EXPECT_EQ(::write(writer, byte, 1), 1);
                ::close(writer);
            }
        }
        ShareOnePipe(first, second);
        EXPECT_EQ(ReadStreamByte(first), 'a');
        EXPECT_EQ(ReadStreamByte(second), c.secondByte);
        CloseFileStream(first);
        CloseFileStream(second);
    }
}

TEST_F(FileStreamTest, OpensNoStreamOnWhatCannotBeOpened) {
    std::filesystem::create_directory("folder");
    for (const char* name : {"missing", "folder", ""}) {
        EXPECT_EQ(OpenFileStream(name), nullptr) << name;
    }
    // Closing a null stream must be harmless: ByteStreamReader passes on whatever the open
    // returned.
    CloseFileStream(nullptr);
}

TEST_F(FileStreamTest, LengthThatCannotBeQueriedIsAllBitsOfThirtyTwo) {
    Write("file", "abc");
    // The 3 is the length of the file just written; the replaced query fails for files of that
    // length and answers normally for others.
    UseUnknownLengthFor(3);
    FileStream* stream = OpenFileStream("file");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(StreamLength(stream), 4294967295u);
    CloseFileStream(stream);
}

TEST_F(FileStreamTest, LengthIsSixtyFourBit) {
    Write("big", "");
    // Sets the size without the test writing the bytes. The length is 5368709121; cut to 32 bits
    // it would read 1073741825.
    std::filesystem::resize_file("big", (5ULL << 30) + 1);
    FileStream* stream = OpenFileStream("big");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(StreamLength(stream), (5ULL << 30) + 1);
    CloseFileStream(stream);
}

}  // namespace
}  // namespace comparetest
