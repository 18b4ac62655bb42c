#include "compare/compare_files.h"

#include <algorithm>
#include <cstring>

#include "compare/file_stream.h"
#include "state/program_state.h"

// What one run of the comparison keeps between its passes.
struct Comparison {
    FileStream* firstStream;
    FileStream* secondStream;
    bool streamsOk;
    bool identical;
    bool notAtEnd;
    ULONGLONG progressStep;
    ULONGLONG nextThreshold;
    ULONGLONG pairCount;
    ULONGLONG shorterLength;
};

// Names on the drives A and B (and any name that starts with those letters) report progress ten
// times as often.
static ULONGLONG ProgressStepFor(const char* firstName) {
    char first = firstName[0];
    return first == 'a' || first == 'A' || first == 'b' || first == 'B' ? 2000 : 20000;
}

// One pass of its own: one byte from each stream, read on even when the first meets its end.
static void ComparePair(Comparison& run) {
    int firstByte = ReadStreamByte(run.firstStream);
    int secondByte = ReadStreamByte(run.secondStream);
    run.identical = run.identical && firstByte == secondByte;
    run.notAtEnd = !StreamAtEnd(run.firstStream) && !StreamAtEnd(run.secondStream);
    run.streamsOk = !StreamFailed(run.firstStream) && !StreamFailed(run.secondStream);
    ++run.pairCount;
}

// As many passes at once as both buffers hold bytes for, never past the next progress point. None
// of them meets an end or a read error, so only the pairs' equality and their count change.
static void CompareBufferedPairs(Comparison& run, const unsigned char* firstBytes,
                                 const unsigned char* secondBytes, DWORD count) {
    if (run.identical && std::memcmp(firstBytes, secondBytes, count) != 0) {
        run.identical = false;
    }
    SkipStreamRun(run.firstStream, count);
    SkipStreamRun(run.secondStream, count);
    run.pairCount += count;
}

static void ComparePasses(Comparison& run, ProgressProc progress) {
    while (run.streamsOk && run.notAtEnd && !programState.abortRequested) {
        const unsigned char* firstBytes;
        const unsigned char* secondBytes;
        DWORD buffered = std::min(StreamRun(run.firstStream, &firstBytes),
                                  StreamRun(run.secondStream, &secondBytes));
        if (buffered == 0) {
            // A buffer is used up: this pass reads on, and may meet an end or a read error.
            ComparePair(run);
        } else {
            ULONGLONG toProgressPoint = run.nextThreshold - run.pairCount;
            CompareBufferedPairs(
                run, firstBytes, secondBytes,
                static_cast<DWORD>(std::min<ULONGLONG>(buffered, toProgressPoint)));
        }
        if (run.pairCount == run.nextThreshold) {
            run.nextThreshold += run.progressStep;
            progress(run.pairCount, run.shorterLength);
        }
    }
}

int ResultRule(bool streamsOk, bool identical) {
    int result = !streamsOk ? ResultNotPerformed : identical ? ResultIdentical : ResultDifferent;
    if (programState.abortRequested) {
        result = ResultAborted;
    }
    return result;
}

void CompareFiles(ProgressProc progress) {
    const char* firstName = programState.firstFileName;
    const char* secondName = programState.secondFileName;

    Comparison run{};
    run.progressStep = ProgressStepFor(firstName);
    run.nextThreshold = run.progressStep;
    run.identical = true;
    run.notAtEnd = true;

    // The second file is opened even when the first cannot be.
    run.firstStream = OpenFileStream(firstName);
    run.secondStream = OpenFileStream(secondName);
    run.streamsOk = run.firstStream != nullptr && run.secondStream != nullptr;
    if (run.streamsOk) {
        ShareOnePipe(run.firstStream, run.secondStream);
        run.shorterLength = std::min(StreamLength(run.firstStream), StreamLength(run.secondStream));
    }

    ComparePasses(run, progress);

    CloseFileStream(run.firstStream);
    CloseFileStream(run.secondStream);
    programState.compareResult = ResultRule(run.streamsOk, run.identical);
}
