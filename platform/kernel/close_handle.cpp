#include "core/handle_table.h"
#include "win/kernel.h"

BOOL WINAPI CloseHandle(HANDLE object) {
    winplat::ObjectKind kind;
    if (!winplat::Handles().KindOf(object, kind) ||
        (kind != winplat::ObjectKind::File && kind != winplat::ObjectKind::FileMapping &&
         kind != winplat::ObjectKind::Thread)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Another thread may close the same handle between the two lookups; only one of them wins.
    // The object releases what it holds when its last user lets go of it, outside the layer lock.
    if (winplat::Handles().Remove(object, kind) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
