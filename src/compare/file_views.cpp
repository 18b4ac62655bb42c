#include "compare/file_views.h"

#include <algorithm>
#include <new>

#include "winplat/view_faults.h"

struct FileViews {
    HANDLE file;
    HANDLE mapping;
    ULONGLONG length;           // of the mapping: the file's when the views were opened
    ULONGLONG offset;           // in the file, of the view mapped now or of the next one
    const unsigned char* view;  // null while none is mapped
    DWORD viewLength;
};

FileViewMappingProc fileViewMapping = CreateFileMappingA;
FileViewMapProc fileViewMap = MapViewOfFile;

// The bytes of one page of the smallest pages there are: a read of one byte in each brings in
// every page of a run.
constexpr DWORD kSmallestPage = 4096;

FileViews* OpenFileViews(HANDLE file) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size) || size.QuadPart <= 0) {
        return nullptr;
    }
    const auto length = static_cast<ULONGLONG>(size.QuadPart);
    // The length asked for is the one just read: a file made shorter since is not mapped.
    HANDLE mapping = fileViewMapping(file, nullptr, PAGE_READONLY, static_cast<DWORD>(length >> 32),
                                     static_cast<DWORD>(length), nullptr);
    if (mapping == nullptr) {
        return nullptr;
    }
    FileViews* views = new (std::nothrow) FileViews{file, mapping, length, 0, nullptr, 0};
    if (views == nullptr) {
        CloseHandle(mapping);
    }
    return views;
}

static void UnmapView(FileViews* views) {
    if (views->view != nullptr) {
        UnmapViewOfFile(views->view);
        views->offset += views->viewLength;
        views->view = nullptr;
        views->viewLength = 0;
    }
}

DWORD MapNextView(FileViews* views, const unsigned char** bytes) {
    UnmapView(views);
    if (views->offset >= views->length) {
        return 0;
    }
    const auto length =
        static_cast<DWORD>(std::min<ULONGLONG>(kFileViewSize, views->length - views->offset));
    const void* view =
        fileViewMap(views->mapping, FILE_MAP_READ, static_cast<DWORD>(views->offset >> 32),
                    static_cast<DWORD>(views->offset), length);
    if (view == nullptr) {
        return 0;
    }
    views->view = static_cast<const unsigned char*>(view);
    views->viewLength = length;
    *bytes = views->view;
    return length;
}

bool ViewHoldsFile(FileViews* views, DWORD begin, DWORD end) {
    for (DWORD at = begin; at < end; at = (at / kSmallestPage + 1) * kSmallestPage) {
        static_cast<void>(*static_cast<const volatile unsigned char*>(views->view + at));
    }
    LARGE_INTEGER size;
    return !winplat::ViewPagesLost(views->view) && GetFileSizeEx(views->file, &size) &&
           static_cast<ULONGLONG>(size.QuadPart) >= views->offset + end;
}

ULONGLONG CloseFileViews(FileViews* views, DWORD delivered) {
    if (views == nullptr) {
        return 0;
    }
    const ULONGLONG resumeAt = views->offset + delivered;
    UnmapView(views);
    CloseHandle(views->mapping);
    delete views;
    return resumeAt;
}
