// A disk file read through views of a mapping of it, mapped in turn as the reading goes on, each
// unmapped before the next is mapped, so that the bytes are compared where the system keeps them,
// with no copy, and no more than one view of each file is in memory at a time.
#pragma once

#include <windows.h>

struct FileViews;

// The bytes of one view: a multiple of the allocation granularity (64 KiB).
constexpr DWORD kFileViewSize = 2 * 1024 * 1024;

// The calls that make a mapping and map a view. CreateFileMappingA and MapViewOfFile; tests put
// failing ones in their place.
typedef HANDLE(WINAPI* FileViewMappingProc)(HANDLE file, LPSECURITY_ATTRIBUTES attributes,
                                            DWORD protect, DWORD maximumSizeHigh,
                                            DWORD maximumSizeLow, LPCSTR name);
extern FileViewMappingProc fileViewMapping;
typedef LPVOID(WINAPI* FileViewMapProc)(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh,
                                        DWORD offsetLow, SIZE_T bytesToMap);
extern FileViewMapProc fileViewMap;

// Views of the whole of the disk file behind `file`, as long as it is now, with none mapped yet.
// Null where the file is not read through views: its length is unknown or 0, or it cannot be
// mapped.
FileViews* OpenFileViews(HANDLE file);

// Unmaps the view mapped now, whose bytes have all been delivered, and maps the next one: points
// `bytes` at it and gives its length. 0 when there is no next one (the views have reached the end
// of the file as it was when they were opened) or it cannot be mapped.
DWORD MapNextView(FileViews* views, const unsigned char** bytes);

// Reads the bytes from `begin` to `end` of the view mapped now (one of each page, so that the
// system brings every page in, as a read would) and tells whether they are the file's: no page of
// the view failed (the file made shorter under it, a page that the disk could not give), and the
// file still reaches as far as `end`.
bool ViewHoldsFile(FileViews* views, DWORD begin, DWORD end);

// Unmaps the view mapped now, closes the mapping and frees the views. Gives the offset in the file
// where reading goes on when `delivered` bytes of that view were delivered. Given null, does
// nothing and gives 0.
ULONGLONG CloseFileViews(FileViews* views, DWORD delivered);
