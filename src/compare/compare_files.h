// The comparison proper: the two named files, byte pair by byte pair, from the first byte to one
// read past the end of the shorter file.
#pragma once

#include <windows.h>

// Called at every progress point with the byte pairs read so far and the length of the shorter
// file. Both are 64-bit, so that files of 4 GiB and more report true progress.
typedef void (*ProgressProc)(ULONGLONG pairCount, ULONGLONG shorterLength);

// Compares programState.firstFileName with programState.secondFileName and stores the outcome in
// programState.compareResult. Watches programState.abortRequested before every pass.
void CompareFiles(ProgressProc progress);

// The result code for streams in order or not and for what the pairs showed; ResultAborted instead
// whenever a stop is requested at the moment of asking.
int ResultRule(bool streamsOk, bool identical);
