// What the comparison tests share: a run of a comparison with a recording progress operation, a
// stop injected at a chosen progress call, a faulty reader put into the stream's seam, and a
// fixture that works in a fresh temporary folder (so that file names can start with any letter) and
// checks that no file handle is left open.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "compare/compare_files.h"
#include "compare/file_stream.h"
#include "compare/file_views.h"
#include "core/handle_table.h"
#include "file_test_support.h"
#include "state/program_state.h"

namespace comparetest {

struct ProgressCall {
    ULONGLONG pairCount;
    ULONGLONG shorterLength;
    bool operator==(const ProgressCall&) const = default;
};
inline void PrintTo(const ProgressCall& call, std::ostream* out) {
    *out << "(" << call.pairCount << ", " << call.shorterLength << ")";
}

struct Outcome {
    int result;
    std::vector<ProgressCall> calls;
    bool operator==(const Outcome&) const = default;
};
inline void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << "result " << outcome.result << ", " << outcome.calls.size() << " progress calls";
    if (!outcome.calls.empty()) {
        *out << ", last ";
        PrintTo(outcome.calls.back(), out);
    }
}

// The progress calls every step pairs up to `pairs` pairs, with `shorterLength`.
inline std::vector<ProgressCall> CallsEvery(ULONGLONG step, ULONGLONG pairs,
                                            ULONGLONG shorterLength) {
    std::vector<ProgressCall> calls;
    for (ULONGLONG pairCount = step; pairCount <= pairs; pairCount += step) {
        calls.push_back({pairCount, shorterLength});
    }
    return calls;
}

// What the progress operation of a run records, and does at a call (numbered from 1).
struct ProgressScript {
    std::vector<ProgressCall> calls;
    std::size_t stopAtCall = 0;
    std::function<void(std::size_t call)> onCall;
};
inline ProgressScript progressScript;

inline void RecordProgress(ULONGLONG pairCount, ULONGLONG shorterLength) {
    progressScript.calls.push_back({pairCount, shorterLength});
    if (progressScript.onCall) {
        progressScript.onCall(progressScript.calls.size());
    }
    if (progressScript.calls.size() == progressScript.stopAtCall) {
        programState.abortRequested = true;
    }
}

// How the faulty reader serves one stream. Streams are told apart by the order in which their
// first reads arrive, which is the order of the comparison: first, then second.
struct ReadPlan {
    DWORD chunk = 0;                     // at most this many bytes a read; 0: as many as asked
    int failAtRead = 0;                  // this read (from 1) fails; 0: none
    DWORD failError = ERROR_READ_FAULT;  // the last error of the read that fails
    ULONGLONG zeros = 0;  // serve this many zero bytes instead of the file; 0: the file
};

struct FaultyReads {
    ReadPlan plans[2];
    bool stopAtEnd = false;  // request a stop in the read that finds a stream's end
    HANDLE handles[2] = {};
    int reads[2] = {};
    ULONGLONG served[2] = {};
};
inline FaultyReads faultyReads;

inline BOOL WINAPI FaultyReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD bytesRead,
                                  LPOVERLAPPED overlapped) {
    int index = faultyReads.handles[0] == file ? 0 : faultyReads.handles[1] == file ? 1 : -1;
    if (index < 0) {
        index = faultyReads.handles[0] == nullptr ? 0 : 1;
        faultyReads.handles[index] = file;
    }
    const ReadPlan& plan = faultyReads.plans[index];
    ++faultyReads.reads[index];
    *bytesRead = 0;
    if (faultyReads.reads[index] == plan.failAtRead) {
        SetLastError(plan.failError);
        return FALSE;
    }
    DWORD wanted = plan.chunk != 0 ? std::min(size, plan.chunk) : size;
    BOOL ok = TRUE;
    if (plan.zeros != 0) {
        DWORD count =
            static_cast<DWORD>(std::min<ULONGLONG>(wanted, plan.zeros - faultyReads.served[index]));
        std::memset(buffer, 0, count);
        *bytesRead = count;
    } else {
        ok = ReadFile(file, buffer, wanted, bytesRead, overlapped);
    }
    faultyReads.served[index] += *bytesRead;
    if (ok && *bytesRead == 0 && faultyReads.stopAtEnd) {
        programState.abortRequested = true;
    }
    return ok;
}

// Length queries that fail for the files of this many bytes, as a pipe's do on the platform.
inline ULONGLONG unknownLength = 0;

inline BOOL WINAPI LengthUnknownForSomeFiles(HANDLE file, PLARGE_INTEGER size) {
    if (!GetFileSizeEx(file, size)) {
        return FALSE;
    }
    if (static_cast<ULONGLONG>(size->QuadPart) == unknownLength) {
        SetLastError(ERROR_INVALID_FUNCTION);
        return FALSE;
    }
    return TRUE;
}

// The two ways in which the streams read disk files: through views of them mapped in turn, or
// through ReadFile into their buffers.
enum class Reading { Views, Reads };
constexpr Reading kReadings[] = {Reading::Views, Reading::Reads};
inline const char* NameOf(Reading reading) {
    return reading == Reading::Views ? "through views" : "through reads";
}

// The mappings made since the last run began.
inline int mappingsMade = 0;

inline HANDLE WINAPI CountedMapping(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect,
                                    DWORD sizeHigh, DWORD sizeLow, LPCSTR name) {
    HANDLE mapping = CreateFileMappingA(file, attributes, protect, sizeHigh, sizeLow, name);
    mappingsMade += mapping != nullptr ? 1 : 0;
    return mapping;
}

inline HANDLE WINAPI NoMapping(HANDLE, LPSECURITY_ATTRIBUTES, DWORD, DWORD, DWORD, LPCSTR) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
}

using CompareProc = void (*)(ProgressProc progress);

struct RunSetup {
    std::string first;
    std::string second;
    bool stopAtStart = false;
    std::size_t stopAtCall = 0;
    std::function<void(std::size_t call)> onCall = nullptr;
};

// One run of `compare` on a fresh program state, as the worker makes it with two names.
inline Outcome RunComparison(CompareProc compare, const RunSetup& setup) {
    std::destroy_at(&programState);
    std::construct_at(&programState);
    programState.fileCount = 2;
    programState.firstFileName = setup.first.c_str();
    programState.secondFileName = setup.second.c_str();
    programState.compareResult = -1;
    programState.abortRequested = setup.stopAtStart;
    progressScript = ProgressScript{{}, setup.stopAtCall, setup.onCall};
    std::fill(std::begin(faultyReads.handles), std::end(faultyReads.handles), nullptr);
    std::fill(std::begin(faultyReads.reads), std::end(faultyReads.reads), 0);
    std::fill(std::begin(faultyReads.served), std::end(faultyReads.served), 0);
    mappingsMade = 0;
    compare(RecordProgress);
    return {programState.compareResult, progressScript.calls};
}

class CompareTest : public testing::Test {
  protected:
    void SetUp() override {
        startDir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.Path());
        faultyReads = FaultyReads{};
        Use(Reading::Views);
    }
    void TearDown() override {
        fileStreamRead = ReadFile;
        fileStreamLength = GetFileSizeEx;
        fileViewMapping = CreateFileMappingA;
        fileViewMap = MapViewOfFile;
        std::filesystem::current_path(startDir_);
        EXPECT_EQ(winplat::Handles().Count(winplat::ObjectKind::File), filesBefore_)
            << "every stream that was opened is closed";
    }

    // Writes `bytes` to `name` in the temporary folder, the current one.
    void Write(const std::string& name, std::string_view bytes) const { dir_.Write(name, bytes); }

    static void Use(Reading reading) {
        fileViewMapping = reading == Reading::Views ? CountedMapping : NoMapping;
    }
    // Faults put into ReadFile, which disk files are then read through.
    void UseFaultyReads() const {
        Use(Reading::Reads);
        fileStreamRead = FaultyReadFile;
    }
    void UseUnknownLengthFor(ULONGLONG length) const {
        unknownLength = length;
        fileStreamLength = LengthUnknownForSomeFiles;
    }

    filetest::TempDir dir_;
    std::filesystem::path startDir_;
    std::size_t filesBefore_ = winplat::Handles().Count(winplat::ObjectKind::File);
};

// Deterministic bytes that repeat no short pattern.
inline std::string Bytes(std::size_t count) {
    std::string bytes(count, '\0');
    unsigned state = 2654435762u;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

}  // namespace comparetest
