// The comparison's buffered input stream over one file, opened for shared reading as raw bytes. It
// gives the file one byte at a time, with the end value -1 and end-of-file and error indicators, or
// a run of bytes at a time for a loop that consumes many at once. A disk file may be read through
// views of it mapped in turn (compare/file_views.h) instead of into the stream's buffer.
#pragma once

#include <windows.h>

struct FileStream;

// Bytes read from the file in one go.
constexpr DWORD kFileStreamBufferSize = 256 * 1024;

// The call that fills a stream's buffer. ReadFile; tests put a faulty reader in its place.
typedef BOOL(WINAPI* FileStreamReadProc)(HANDLE file, LPVOID buffer, DWORD size, LPDWORD bytesRead,
                                         LPOVERLAPPED overlapped);
extern FileStreamReadProc fileStreamRead;

// The call that queries the length of a stream's file. GetFileSizeEx; tests put a failing one in
// its place.
typedef BOOL(WINAPI* FileStreamLengthProc)(HANDLE file, PLARGE_INTEGER size);
extern FileStreamLengthProc fileStreamLength;

// The length of a file whose length cannot be queried (a pipe): all bits of 32 set, so that the
// other file's length, when known and smaller, is the whole of the work.
constexpr ULONGLONG kUnknownStreamLength = 0xFFFFFFFF;

// Opens the existing file `name` for reading, shared with other readers and writers. Null when
// the file cannot be opened.
FileStream* OpenFileStream(const char* name);

// Two readers of one pipe would split its bytes between them, so when `first` and `second` stand
// for one pipe (a FIFO named twice), `second` reads none of its own from now on: each of its reads
// gives what the latest read of `first` gave, its run is the run of `first` and skipping it skips
// nothing, and its indicators are those of `first`. The two are then read in turn, `first` before
// `second`, as the comparison reads its pairs. Any other two streams stay as they are.
void ShareOnePipe(FileStream* first, FileStream* second);

// Where `first` and `second` are both disk files, each reads from now on through views of its file
// as long as it is now, where it can be mapped, and then on through ReadFile (which finds the end,
// or what was added since). Any other two streams, and a file that cannot be mapped, read through
// ReadFile. What the streams deliver stays the same.
void ReadDiskFilesThroughViews(FileStream* first, FileStream* second);

// The next byte (0 to 255), or -1 when no byte can be delivered: a read that finds no data left
// (a file's end, or a pipe whose writer has closed) sets the end-of-file indicator, a read that
// fails otherwise sets the error indicator. Once either is set, every further read gives -1.
int ReadStreamByte(FileStream* stream);

bool StreamAtEnd(const FileStream* stream);
bool StreamFailed(const FileStream* stream);

// The length of the file in bytes, 64-bit; kUnknownStreamLength when it cannot be queried.
ULONGLONG StreamLength(FileStream* stream);

// The bytes that the stream holds in its buffer and has not yet delivered, without reading: points
// `bytes` at them and gives their count, 0 when the buffer is used up (the next ReadStreamByte
// then reads on).
DWORD StreamRun(FileStream* stream, const unsigned char** bytes);

// Whether the first `count` bytes of the run that StreamRun gave, which the caller has looked at,
// were the file's: always for bytes read into the buffer. Not for a view whose file was made
// shorter than them or whose pages failed (they read as zeros): then the stream delivers none of
// them and reads on through ReadFile from the same place, where a read gives what the file holds
// now.
bool StreamRunHeld(FileStream* stream, DWORD count);

// Delivers the first `count` bytes of the run that StreamRun gave, as that many ReadStreamByte
// calls would.
void SkipStreamRun(FileStream* stream, DWORD count);

// Closes the stream and frees it. Given null, does nothing.
void CloseFileStream(FileStream* stream);
