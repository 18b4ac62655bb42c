// One side of the comparison benchmark, run by bench/compare.sh:
//   compare_bench make MIB DIR          writes DIR/first (MIB mebibytes), DIR/same (a copy of it)
//                                       and DIR/differs (the copy with its first byte changed)
//   compare_bench dublorex FIRST SECOND CompareFiles on the two files, as the worker runs it
//   compare_bench limit FIRST SECOND    both files read in 256 KiB blocks and compared with memcmp:
//                                       what the machine allows
// The comparing modes print "result: N" and "peak_rss_kib: N".
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compare/compare_files.h"
#include "state/program_state.h"

namespace {

std::uint64_t progressCalls = 0;

void CountProgress(ULONGLONG, ULONGLONG) {
    ++progressCalls;
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

int MakeFiles(long mebibytes, const std::string& dir) {
    const std::string names[] = {dir + "/first", dir + "/same", dir + "/differs"};
    int fds[3];
    for (int i = 0; i < 3; ++i) {
        fds[i] = ::open(names[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fds[i] < 0) {
            std::perror(names[i].c_str());
            return 1;
        }
    }
    std::vector<std::uint64_t> block((1 << 20) / sizeof(std::uint64_t));
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    for (long m = 0; m < mebibytes; ++m) {
        for (std::uint64_t& word : block) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        const char* bytes = reinterpret_cast<const char*>(block.data());
        std::size_t size = block.size() * sizeof(std::uint64_t);
        bool ok = WriteAll(fds[0], bytes, size) && WriteAll(fds[1], bytes, size);
        if (m == 0) {
            char first = static_cast<char>(~bytes[0]);
            ok = ok && WriteAll(fds[2], &first, 1) && WriteAll(fds[2], bytes + 1, size - 1);
        } else {
            ok = ok && WriteAll(fds[2], bytes, size);
        }
        if (!ok) {
            std::perror("write");
            return 1;
        }
    }
    for (int fd : fds) {
        ::close(fd);
    }
    return 0;
}

long PeakRssKib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int RunDublorex(const char* first, const char* second) {
    programState.fileCount = 2;
    programState.firstFileName = first;
    programState.secondFileName = second;
    CompareFiles(CountProgress);
    std::printf("result: %d\npeak_rss_kib: %ld\n", programState.compareResult.load(), PeakRssKib());
    return 0;
}

// Reads the next block of `fd` into `buffer`, as many bytes as there are up to its size.
ssize_t ReadBlock(int fd, char* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        ssize_t count = ::read(fd, buffer + filled, size - filled);
        if (count < 0) {
            return -1;
        }
        if (count == 0) {
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(filled);
}

int RunLimit(const char* first, const char* second) {
    constexpr std::size_t kBlock = 256 * 1024;
    int firstFd = ::open(first, O_RDONLY | O_CLOEXEC);
    int secondFd = ::open(second, O_RDONLY | O_CLOEXEC);
    if (firstFd < 0 || secondFd < 0) {
        std::printf("result: %d\npeak_rss_kib: %ld\n", int(ResultNotPerformed), PeakRssKib());
        return 0;
    }
    std::vector<char> firstBlock(kBlock);
    std::vector<char> secondBlock(kBlock);
    bool identical = true;
    bool ok = true;
    while (true) {
        ssize_t firstCount = ReadBlock(firstFd, firstBlock.data(), kBlock);
        ssize_t secondCount = ReadBlock(secondFd, secondBlock.data(), kBlock);
        if (firstCount < 0 || secondCount < 0) {
            ok = false;
            break;
        }
        if (identical && (firstCount != secondCount ||
                          std::memcmp(firstBlock.data(), secondBlock.data(), firstCount) != 0)) {
            identical = false;
        }
        if (firstCount < static_cast<ssize_t>(kBlock) ||
            secondCount < static_cast<ssize_t>(kBlock)) {
            break;
        }
    }
    ::close(firstFd);
    ::close(secondFd);
    int result = !ok ? ResultNotPerformed : identical ? ResultIdentical : ResultDifferent;
    std::printf("result: %d\npeak_rss_kib: %ld\n", result, PeakRssKib());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "make" && argc == 4) {
        return MakeFiles(std::atol(argv[2]), argv[3]);
    }
    if (mode == "dublorex" && argc == 4) {
        return RunDublorex(argv[2], argv[3]);
    }
    if (mode == "limit" && argc == 4) {
        return RunLimit(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: %s make MIB DIR | dublorex FIRST SECOND | limit FIRST SECOND\n",
                 argv[0]);
    return 2;
}
