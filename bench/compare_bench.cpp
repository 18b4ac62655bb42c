// One side of the comparison benchmark, run by bench/compare.sh:
//   compare_bench make MIB DIR          writes DIR/first (MIB mebibytes), DIR/same (a copy of it)
//                                       and DIR/differs (the copy with its first byte changed)
//   compare_bench dublorex FIRST SECOND CompareFiles on the two files, named as the program names
//                                       them, as the worker runs it
//   compare_bench limit-ways            the names of the plain ways of reading both files, one a
//                                       line
//   compare_bench limit WAY FIRST SECOND both files read and compared with memcmp in one plain way
//                                       (page-aligned blocks of 64 KiB, 256 KiB or 1 MiB; mmap,
//                                       with or without MAP_POPULATE): what the machine allows
// The comparing modes print "result: N" and "peak_rss_kib: N".
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compare/compare_files.h"
#include "program_names.h"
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
    const std::string firstName = bench::ProgramName(first);
    const std::string secondName = bench::ProgramName(second);
    programState.fileCount = 2;
    programState.firstFileName = firstName.c_str();
    programState.secondFileName = secondName.c_str();
    CompareFiles(CountProgress);
    std::printf("result: %d\npeak_rss_kib: %ld\n", programState.compareResult.load(), PeakRssKib());
    return 0;
}

// Reads the next block of `fd` into `buffer`, as many bytes as there are up to its size.
ssize_t ReadBlock(int fd, unsigned char* buffer, std::size_t size) {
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

// What a plain way of reading both files found. Every way reads every byte of both files, as
// CompareFiles does, and compares them until the first difference.
struct Outcome {
    bool ok = true;
    bool identical = true;
};

// Both files read in blocks of `block` bytes into page-aligned buffers, compared with memcmp.
Outcome ReadAndCompare(int firstFd, int secondFd, std::size_t block) {
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    auto* firstBlock = static_cast<unsigned char*>(std::aligned_alloc(page, block));
    auto* secondBlock = static_cast<unsigned char*>(std::aligned_alloc(page, block));
    Outcome outcome;
    outcome.ok = firstBlock != nullptr && secondBlock != nullptr;
    while (outcome.ok) {
        ssize_t firstCount = ReadBlock(firstFd, firstBlock, block);
        ssize_t secondCount = ReadBlock(secondFd, secondBlock, block);
        if (firstCount < 0 || secondCount < 0) {
            outcome.ok = false;
            break;
        }
        if (outcome.identical &&
            (firstCount != secondCount || std::memcmp(firstBlock, secondBlock, firstCount) != 0)) {
            outcome.identical = false;
        }
        if (firstCount < static_cast<ssize_t>(block) || secondCount < static_cast<ssize_t>(block)) {
            break;
        }
    }
    std::free(firstBlock);
    std::free(secondBlock);
    return outcome;
}

// Looks at every byte, as a read that copies them does: what a mapping's way does with the rest of
// both files once they differ.
std::uint64_t LookAtBytes(const unsigned char* bytes, std::size_t size) {
    std::uint64_t seen = 0;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= size; at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, sizeof word);
        seen |= word;
    }
    for (; at < size; ++at) {
        seen |= bytes[at];
    }
    return seen;
}

// Both files mapped whole and compared with memcmp, a mebibyte at a time; after a difference every
// byte of the rest of both is still looked at. `populate` has the kernel map every page at once.
Outcome MapAndCompare(int firstFd, int secondFd, bool populate) {
    struct stat firstStat {};
    struct stat secondStat {};
    if (::fstat(firstFd, &firstStat) != 0 || ::fstat(secondFd, &secondStat) != 0) {
        return {false, false};
    }
    const std::size_t firstSize = static_cast<std::size_t>(firstStat.st_size);
    const std::size_t secondSize = static_cast<std::size_t>(secondStat.st_size);
    if (firstSize == 0 || secondSize == 0) {
        return {true, firstSize == secondSize};
    }
    const int flags = MAP_PRIVATE | (populate ? MAP_POPULATE : 0);
    void* first = ::mmap(nullptr, firstSize, PROT_READ, flags, firstFd, 0);
    void* second = ::mmap(nullptr, secondSize, PROT_READ, flags, secondFd, 0);
    Outcome outcome;
    outcome.ok = first != MAP_FAILED && second != MAP_FAILED;
    if (outcome.ok) {
        const auto* firstBytes = static_cast<const unsigned char*>(first);
        const auto* secondBytes = static_cast<const unsigned char*>(second);
        ::madvise(first, firstSize, MADV_SEQUENTIAL);
        ::madvise(second, secondSize, MADV_SEQUENTIAL);
        outcome.identical = firstSize == secondSize;
        const std::size_t common = std::min(firstSize, secondSize);
        constexpr std::size_t kStep = 1 << 20;
        std::size_t at = 0;
        for (; at < common && outcome.identical; at += kStep) {
            const std::size_t count = std::min(kStep, common - at);
            outcome.identical = std::memcmp(firstBytes + at, secondBytes + at, count) == 0;
        }
        at = std::min(at, common);
        volatile std::uint64_t seen = LookAtBytes(firstBytes + at, firstSize - at) |
                                      LookAtBytes(secondBytes + at, secondSize - at);
        (void)seen;
    }
    if (first != MAP_FAILED) {
        ::munmap(first, firstSize);
    }
    if (second != MAP_FAILED) {
        ::munmap(second, secondSize);
    }
    return outcome;
}

// The plain ways of reading and comparing two files; bench/compare.sh takes the quickest as the
// machine's limit.
struct LimitWay {
    const char* name;
    Outcome (*run)(int firstFd, int secondFd);
};
const LimitWay kLimitWays[] = {
    {"read-64k", [](int a, int b) { return ReadAndCompare(a, b, 64 << 10); }},
    {"read-256k", [](int a, int b) { return ReadAndCompare(a, b, 256 << 10); }},
    {"read-1m", [](int a, int b) { return ReadAndCompare(a, b, 1 << 20); }},
    {"mmap", [](int a, int b) { return MapAndCompare(a, b, false); }},
    {"mmap-populate", [](int a, int b) { return MapAndCompare(a, b, true); }},
};

int RunLimit(const std::string& wayName, const char* first, const char* second) {
    const LimitWay* way = nullptr;
    for (const LimitWay& candidate : kLimitWays) {
        if (wayName == candidate.name) {
            way = &candidate;
        }
    }
    if (way == nullptr) {
        std::fprintf(stderr, "unknown way of reading: %s\n", wayName.c_str());
        return 2;
    }
    int firstFd = ::open(first, O_RDONLY | O_CLOEXEC);
    int secondFd = ::open(second, O_RDONLY | O_CLOEXEC);
    Outcome outcome{false, false};
    if (firstFd >= 0 && secondFd >= 0) {
        outcome = way->run(firstFd, secondFd);
    }
    if (firstFd >= 0) {
        ::close(firstFd);
    }
    if (secondFd >= 0) {
        ::close(secondFd);
    }
    int result = !outcome.ok         ? ResultNotPerformed
                 : outcome.identical ? ResultIdentical
                                     : ResultDifferent;
    std::printf("result: %d\npeak_rss_kib: %ld\n", result, PeakRssKib());
    return 0;
}

void PrintLimitWays() {
    for (const LimitWay& way : kLimitWays) {
        std::printf("%s\n", way.name);
    }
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
    if (mode == "limit-ways" && argc == 2) {
        PrintLimitWays();
        return 0;
    }
    if (mode == "limit" && argc == 5) {
        return RunLimit(argv[2], argv[3], argv[4]);
    }
    std::fprintf(stderr,
                 "usage: %s make MIB DIR | dublorex FIRST SECOND | limit-ways | "
                 "limit WAY FIRST SECOND\n",
                 argv[0]);
    return 2;
}
