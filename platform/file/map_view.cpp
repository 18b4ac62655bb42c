/*
 * Maps a range of a file mapping into memory for reading and unmaps it again. Each view is entered
 * in the live view table as soon as it is mapped, which lets its bus errors be caught. The table
 * also keeps the length, which unmapping needs and its caller does not give.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "file/file_mapping.h"
#include "file/live_views.h"
#include "kernel/system_error.h"
#include "win/file.h"
#include "win/kernel.h"

namespace {

// Views start at multiples of the platform's allocation granularity, or of the page where that is
// larger, as the system's mapping needs.
std::uint64_t AllocationGranularity() {
    return std::max<std::uint64_t>(64 * 1024, static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)));
}

LPVOID Fail(DWORD error) {
    SetLastError(error);
    return nullptr;
}

}  // namespace

LPVOID WINAPI MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow,
                            SIZE_T bytesToMap) {
    auto object = winplat::FindFileMapping(mapping);
    if (object == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    if (desiredAccess != FILE_MAP_READ) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    const std::uint64_t offset = (static_cast<std::uint64_t>(offsetHigh) << 32) | offsetLow;
    if (offset % AllocationGranularity() != 0) {
        return Fail(ERROR_MAPPED_ALIGNMENT);
    }
    // Subtracting only after the offset is known to be inside keeps the unsigned difference from
    // wrapping. With a size of 100000 and an offset of 65536, up to 34464 bytes can be asked for.
    if (offset >= object->Size() || bytesToMap > object->Size() - offset) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    const std::size_t length = bytesToMap != 0 ? bytesToMap : object->Size() - offset;
    void* base = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, object->Descriptor(),
                        static_cast<off_t>(offset));
    if (base == MAP_FAILED) {
        return Fail(winplat::ErrorFromErrno(errno));
    }
    if (!winplat::file::AddLiveView(base, length, std::move(object))) {
        ::munmap(base, length);
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    SetLastError(ERROR_SUCCESS);
    return base;
}

BOOL WINAPI UnmapViewOfFile(LPCVOID base) {
    std::size_t length = 0;
    // The entry goes before the pages do: once unmapped, the address could be given to another
    // thread's new view, and two entries would then start there.
    if (!winplat::file::RemoveLiveView(base, length)) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return FALSE;
    }
    ::munmap(const_cast<void*>(base), length);
    return TRUE;
}
