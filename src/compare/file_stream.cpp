#include "compare/file_stream.h"

#include <new>

#include "compare/file_views.h"

struct FileStream {
    HANDLE file;
    // The stream whose bytes this one hands out, reading none of its own; null for one that reads.
    const FileStream* source;
    // The views through which the stream reads its file; null once it reads through ReadFile.
    FileViews* views;
    const unsigned char* bytes;  // the view mapped now, or the buffer
    int lastByte;                // what the latest ReadStreamByte gave
    DWORD next;                  // the first of the bytes not yet delivered
    DWORD filled;                // the bytes in the view or the buffer
    bool atEnd;
    bool failed;
    // Page-aligned, so that each read fills whole pages.
    alignas(4096) unsigned char buffer[kFileStreamBufferSize];
};

FileStreamReadProc fileStreamRead = ReadFile;
FileStreamLengthProc fileStreamLength = GetFileSizeEx;

// Reads the next block into the buffer; false, with the matching indicator set, when it brings no
// byte. A pipe whose writer has closed fails its read with ERROR_BROKEN_PIPE once its data is
// delivered: that is its end, as a read of no bytes is a file's. So is ERROR_PIPE_NOT_CONNECTED,
// the read of a named pipe whose server disconnected the reader: a server flushes the pipe before,
// which waits until the reader has taken every byte, and disconnecting is how a server that serves
// clients in turn ends one's data.
static bool FillStreamBuffer(FileStream* stream) {
    DWORD count = 0;
    if (!fileStreamRead(stream->file, stream->buffer, kFileStreamBufferSize, &count, nullptr)) {
        DWORD error = GetLastError();
        if (error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) {
            stream->atEnd = true;
        } else {
            stream->failed = true;
        }
        return false;
    }
    if (count == 0) {
        stream->atEnd = true;
        return false;
    }
    stream->next = 0;
    stream->filled = count;
    return true;
}

// The stream reads on through ReadFile from the first byte that it has not delivered.
static void LeaveViews(FileStream* stream) {
    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(CloseFileViews(stream->views, stream->next));
    stream->views = nullptr;
    stream->bytes = stream->buffer;
    stream->next = 0;
    stream->filled = 0;
    if (!SetFilePointerEx(stream->file, position, nullptr, FILE_BEGIN)) {
        stream->failed = true;
    }
}

// The next view, or, once there is none, the next block read into the buffer.
static bool FillStream(FileStream* stream) {
    if (stream->views != nullptr) {
        const unsigned char* view;
        DWORD length = MapNextView(stream->views, &view);
        if (length > 0) {
            stream->bytes = view;
            stream->next = 0;
            stream->filled = length;
            return true;
        }
        stream->next = 0;
        LeaveViews(stream);
        if (stream->failed) {
            return false;
        }
    }
    return FillStreamBuffer(stream);
}

FileStream* OpenFileStream(const char* name) {
    HANDLE file = CreateFileA(
        name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    FileStream* stream = new (std::nothrow) FileStream;
    if (stream == nullptr) {
        CloseHandle(file);
        return nullptr;
    }
    stream->file = file;
    stream->source = nullptr;
    stream->views = nullptr;
    stream->bytes = stream->buffer;
    stream->lastByte = -1;
    stream->next = 0;
    stream->filled = 0;
    stream->atEnd = false;
    stream->failed = false;
    return stream;
}

// Whether the two handles stand for one pipe: both are pipes, and the same file by their volume and
// file index. A FIFO named twice is one; so is a pipe named through two of its links. A named pipe
// of Windows opened twice is not: each open is a client of its own instance with its own bytes, and
// the file information of the system is not for pipe handles there. An index of 0, which partial
// information could hold, names no file.
static bool OnePipe(HANDLE first, HANDLE second) {
    BY_HANDLE_FILE_INFORMATION firstFile;
    BY_HANDLE_FILE_INFORMATION secondFile;
    return GetFileType(first) == FILE_TYPE_PIPE && GetFileType(second) == FILE_TYPE_PIPE &&
           GetFileInformationByHandle(first, &firstFile) &&
           GetFileInformationByHandle(second, &secondFile) &&
           (firstFile.nFileIndexHigh != 0 || firstFile.nFileIndexLow != 0) &&
           firstFile.dwVolumeSerialNumber == secondFile.dwVolumeSerialNumber &&
           firstFile.nFileIndexHigh == secondFile.nFileIndexHigh &&
           firstFile.nFileIndexLow == secondFile.nFileIndexLow;
}

void ShareOnePipe(FileStream* first, FileStream* second) {
    if (OnePipe(first->file, second->file)) {
        second->source = first;
    }
}

void ReadDiskFilesThroughViews(FileStream* first, FileStream* second) {
    if (GetFileType(first->file) == FILE_TYPE_DISK && GetFileType(second->file) == FILE_TYPE_DISK) {
        first->views = OpenFileViews(first->file);
        second->views = OpenFileViews(second->file);
    }
}

bool StreamRunHeld(FileStream* stream, DWORD count) {
    if (stream->views == nullptr ||
        ViewHoldsFile(stream->views, stream->next, stream->next + count)) {
        return true;
    }
    LeaveViews(stream);
    return false;
}

int ReadStreamByte(FileStream* stream) {
    if (stream->source != nullptr) {
        return stream->source->lastByte;
    }
    if (stream->next == stream->filled &&
        (stream->atEnd || stream->failed || !FillStream(stream))) {
        stream->lastByte = -1;
        return stream->lastByte;
    }
    const unsigned char byte = stream->bytes[stream->next];
    if (!StreamRunHeld(stream, 1)) {
        // The view's byte was not the file's: a read now gives what the file holds there.
        return ReadStreamByte(stream);
    }
    ++stream->next;
    stream->lastByte = byte;
    return stream->lastByte;
}

bool StreamAtEnd(const FileStream* stream) {
    return stream->source != nullptr ? stream->source->atEnd : stream->atEnd;
}

bool StreamFailed(const FileStream* stream) {
    return stream->source != nullptr ? stream->source->failed : stream->failed;
}

ULONGLONG StreamLength(FileStream* stream) {
    LARGE_INTEGER size;
    if (!fileStreamLength(stream->file, &size) || size.QuadPart < 0) {
        return kUnknownStreamLength;
    }
    return static_cast<ULONGLONG>(size.QuadPart);
}

DWORD StreamRun(FileStream* stream, const unsigned char** bytes) {
    const FileStream* holder = stream->source != nullptr ? stream->source : stream;
    *bytes = holder->bytes + holder->next;
    return holder->filled - holder->next;
}

void SkipStreamRun(FileStream* stream, DWORD count) {
    if (stream->source == nullptr) {
        stream->next += count;
    }
}

void CloseFileStream(FileStream* stream) {
    if (stream == nullptr) {
        return;
    }
    CloseFileViews(stream->views, 0);
    CloseHandle(stream->file);
    delete stream;
}
