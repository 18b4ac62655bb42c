#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <string>

#include "core/out_of_memory.h"
#include "file/file_object.h"
#include "kernel/system_error.h"
#include "text/codepage_1251.h"
#include "win/file.h"
#include "win/kernel.h"

namespace {

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

int OpenForReading(const std::string& path) {
    int descriptor;
    // Non-blocking, so that neither the open nor any read waits inside the system: opening a FIFO
    // with no writer would wait for one, and a read that waits could not be cancelled. ReadFile
    // waits for the data itself, where CancelSynchronousIo reaches it.
    do {
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

}  // namespace

HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD /*shareMode*/,
                          LPSECURITY_ATTRIBUTES /*security*/, DWORD creationDisposition,
                          DWORD flagsAndAttributes, HANDLE /*templateFile*/) {
    if (access != GENERIC_READ || creationDisposition != OPEN_EXISTING) {
        return Fail(ERROR_NOT_SUPPORTED);
    }
    if (name == nullptr || name[0] == '\0') {
        return Fail(ERROR_PATH_NOT_FOUND);
    }
    // The name in the layer's ANSI text stands for the exact bytes of the file's name.
    std::string path;
    const std::optional<bool> named =
        winplat::MadeUnlessOutOfMemory([&] { return winplat::text::FileNameOfAnsi(name, path); });
    if (!named) {
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }
    if (!*named) {
        return Fail(ERROR_INVALID_NAME);
    }

    int descriptor = OpenForReading(path);
    if (descriptor < 0) {
        return Fail(winplat::ErrorFromErrno(errno));
    }
    // Without the memory for the file's record or handle, the descriptor is closed again.
    auto file = winplat::MadeUnlessOutOfMemory([&] {
                    return std::make_shared<winplat::FileObject>(descriptor);
                }).value_or(nullptr);
    if (!file) {
        ::close(descriptor);
        return Fail(ERROR_NOT_ENOUGH_MEMORY);
    }

    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        return Fail(winplat::ErrorFromErrno(errno));
    }
    // The system opens a folder for reading; the platform gives no file handle for one.
    if (S_ISDIR(status.st_mode)) {
        return Fail(ERROR_ACCESS_DENIED);
    }
    if ((flagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN) != 0) {
        ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    }

    const HANDLE handle = winplat::MadeOrNullWithoutMemory(
        [&] { return winplat::Handles().Add(winplat::ObjectKind::File, std::move(file)); });
    if (handle == nullptr) {
        return INVALID_HANDLE_VALUE;
    }
    SetLastError(ERROR_SUCCESS);
    return handle;
}
