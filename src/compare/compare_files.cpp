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

// Counts `count` passes, with the progress points among them. The loop saw no stop before the
// first of them; a stop seen before a later pass with a progress point ends the count there, as it
// would end the loop before that pass.
static void CountPasses(Comparison& run, ULONGLONG count, ProgressProc progress) {
    const ULONGLONG end = run.pairCount + count;
    while (run.nextThreshold <= end) {
        if (run.nextThreshold > run.pairCount + 1 && programState.abortRequested) {
            return;
        }
        run.pairCount = run.nextThreshold;
        run.nextThreshold += run.progressStep;
        progress(run.pairCount, run.shorterLength);
    }
    run.pairCount = end;
}

// One pass of its own: one byte from each stream, read on even when the first meets its end.
static void ComparePair(Comparison& run, ProgressProc progress) {
    int firstByte = ReadStreamByte(run.firstStream);
    int secondByte = ReadStreamByte(run.secondStream);
    run.identical = run.identical && firstByte == secondByte;
    run.notAtEnd = !StreamAtEnd(run.firstStream) && !StreamAtEnd(run.secondStream);
    run.streamsOk = !StreamFailed(run.firstStream) && !StreamFailed(run.secondStream);
    CountPasses(run, 1, progress);
}

// As many passes at once as both streams hold bytes for: none of them meets an end or a read
// error, so only the pairs' equality and their count change. The bytes are compared first, then
// the passes counted. Bytes of a view that turn out not to be its file's are not compared: the
// stream reads them again.
static void CompareRuns(Comparison& run, const unsigned char* firstBytes,
                        const unsigned char* secondBytes, DWORD count, ProgressProc progress) {
    const bool equal = !run.identical || std::memcmp(firstBytes, secondBytes, count) == 0;
    if (!StreamRunHeld(run.firstStream, count) || !StreamRunHeld(run.secondStream, count)) {
        return;
    }
    run.identical = run.identical && equal;
    SkipStreamRun(run.firstStream, count);
    SkipStreamRun(run.secondStream, count);
    CountPasses(run, count, progress);
}

static void ComparePasses(Comparison& run, ProgressProc progress) {
    while (run.streamsOk && run.notAtEnd && !programState.abortRequested) {
        const unsigned char* firstBytes;
        const unsigned char* secondBytes;
        DWORD buffered = std::min(StreamRun(run.firstStream, &firstBytes),
                                  StreamRun(run.secondStream, &secondBytes));
        if (buffered == 0) {
            // A run is used up: this pass reads on, and may meet an end or a read error.
            ComparePair(run, progress);
        } else {
            CompareRuns(run, firstBytes, secondBytes, buffered, progress);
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
        ReadDiskFilesThroughViews(run.firstStream, run.secondStream);
        run.shorterLength = std::min(StreamLength(run.firstStream), StreamLength(run.secondStream));
    }

    ComparePasses(run, progress);

    CloseFileStream(run.firstStream);
    CloseFileStream(run.secondStream);
    programState.compareResult = ResultRule(run.streamsOk, run.identical);
}
