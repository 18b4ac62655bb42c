/*
 * Makes a read-only mapping object over an open regular file and gives a handle to it. Nothing is
 * mapped into memory here: the size is checked against the file's and stored with the file, for
 * views to be made from later.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "core/out_of_memory.h"
#include "file/file_mapping.h"
#include "kernel/system_error.h"
#include "win/file.h"
#include "win/kernel.h"

namespace {

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return nullptr;
}

}  // namespace

HANDLE WINAPI CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES /*attributes*/, DWORD protect,
                                 DWORD maximumSizeHigh, DWORD maximumSizeLow, LPCSTR name) {
    if (file == INVALID_HANDLE_VALUE || protect != PAGE_READONLY || name != nullptr) {
        return Fail(ERROR_NOT_SUPPORTED);
    }
    // The shared pointer keeps the descriptor open through the calls below, even if another thread
    // closes the handle.
    auto object = winplat::FindFile(file);
    if (object == nullptr) {
        return Fail(ERROR_INVALID_HANDLE);
    }
    struct stat status;
    if (::fstat(object->Descriptor(), &status) != 0) {
        return Fail(winplat::ErrorFromErrno(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        return Fail(ERROR_INVALID_FUNCTION);
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);
    const std::uint64_t maximumSize =
        (static_cast<std::uint64_t>(maximumSizeHigh) << 32) | maximumSizeLow;
    // A maximum of 0 means the whole file, so a size of 0 after this line means an empty file,
    // which cannot be mapped.
    const std::uint64_t size = maximumSize != 0 ? maximumSize : fileSize;
    if (size == 0) {
        return Fail(ERROR_FILE_INVALID);
    }
    // A read-only mapping cannot lengthen the file to reach a larger size.
    if (size > fileSize) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    return winplat::MadeOrNullWithoutMemory([&]() -> HANDLE {
        auto mapping = std::make_shared<winplat::FileMappingObject>(std::move(object), size);
        HANDLE handle =
            winplat::Handles().Add(winplat::ObjectKind::FileMapping, std::move(mapping));
        SetLastError(ERROR_SUCCESS);
        return handle;
    });
}
