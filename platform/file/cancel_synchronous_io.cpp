/*
 * Finds the thread behind a handle and asks its I/O state to cancel; a refusal there is reported
 * as ERROR_NOT_FOUND.
 */
#include "core/handle_table.h"
#include "thread/thread_object.h"
#include "win/file.h"
#include "win/kernel.h"

BOOL WINAPI CancelSynchronousIo(HANDLE thread) {
    auto object =
        winplat::Handles().Get<winplat::thread::ThreadObject>(thread, winplat::ObjectKind::Thread);
    if (object == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!object->Io()->Cancel()) {
        SetLastError(ERROR_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}
