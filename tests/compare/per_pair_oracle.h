// The comparison written the plain way, one byte pair per pass, as the reference that CompareFiles
// must match call for call. It reads through a Reader: stdio streams, independent of the program's
// own, or the program's stream one byte at a time (so that faults injected into its reads hit both
// versions alike).
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "compare/compare_files.h"
#include "compare/file_stream.h"
#include "state/program_state.h"

namespace comparetest {

// Reads through the C library, past the program's stream and the read function the tests replace,
// so injected faults do not reach it.
struct StdioReader {
    using Stream = std::FILE;
    static Stream* Open(const char* name) { return std::fopen(name, "rb"); }
    static int Read(Stream* stream) { return std::getc(stream); }
    static bool AtEnd(Stream* stream) { return std::feof(stream) != 0; }
    static bool Failed(Stream* stream) { return std::ferror(stream) != 0; }
    static ULONGLONG Length(Stream* stream) {
        struct stat status;
        return ::fstat(::fileno(stream), &status) == 0 ? status.st_size : kUnknownStreamLength;
    }
    static void Close(Stream* stream) {
        if (stream != nullptr) {
            std::fclose(stream);
        }
    }
};

// Takes the program's stream strictly byte by byte and never asks for a run, while sharing its
// replaceable read function.
struct ByteStreamReader {
    using Stream = FileStream;
    static Stream* Open(const char* name) { return OpenFileStream(name); }
    static int Read(Stream* stream) { return ReadStreamByte(stream); }
    static bool AtEnd(Stream* stream) { return StreamAtEnd(stream); }
    static bool Failed(Stream* stream) { return StreamFailed(stream); }
    static ULONGLONG Length(Stream* stream) { return StreamLength(stream); }
    static void Close(Stream* stream) { CloseFileStream(stream); }
};

// Takes the names and the abort flag from programState and leaves its result there. The first name
// must not be null, since its first letter is read before anything is opened; an empty name
// selects step 20000.
template <class Reader>
void PerPairCompareFiles(ProgressProc progress) {
    const char* firstName = programState.firstFileName;
    const char* secondName = programState.secondFileName;
    char letter = firstName[0];
    ULONGLONG progressStep =
        letter == 'a' || letter == 'A' || letter == 'b' || letter == 'B' ? 2000 : 20000;
    ULONGLONG nextThreshold = progressStep;

    typename Reader::Stream* firstStream = Reader::Open(firstName);
    typename Reader::Stream* secondStream = Reader::Open(secondName);
    // If either open fails, the loop is skipped and the result is not performed, unless a stop was
    // requested. The stream that did open is still closed below.
    bool streamsOk = firstStream != nullptr && secondStream != nullptr;
    bool identical = true;
    bool notAtEnd = true;
    ULONGLONG pairCount = 0;
    ULONGLONG shorterLength = 0;
    if (streamsOk) {
        shorterLength = std::min(Reader::Length(firstStream), Reader::Length(secondStream));
    }
    while (streamsOk && notAtEnd && !programState.abortRequested) {
        int firstByte = Reader::Read(firstStream);
        int secondByte = Reader::Read(secondStream);
        // A difference is remembered but does not end the loop, so progress calls continue to the
        // shorter end. The end value is compared too: two files ending together stay equal, while
        // an end against a byte differs.
        identical = identical && firstByte == secondByte;
        notAtEnd = !Reader::AtEnd(firstStream) && !Reader::AtEnd(secondStream);
        streamsOk = !Reader::Failed(firstStream) && !Reader::Failed(secondStream);
        // The pass that meets an end or an error is counted as well, and can still make a progress
        // call.
        ++pairCount;
        if (pairCount == nextThreshold) {
            nextThreshold += progressStep;
            progress(pairCount, shorterLength);
        }
    }
    Reader::Close(firstStream);
    Reader::Close(secondStream);

    int result = !streamsOk ? ResultNotPerformed : identical ? ResultIdentical : ResultDifferent;
    // Checked after the loop because a stop may arrive in the final pass; it overrides a read
    // error and a finished comparison alike.
    if (programState.abortRequested) {
        result = ResultAborted;
    }
    programState.compareResult = result;
}

}  // namespace comparetest
