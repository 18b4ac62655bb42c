#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "core/handle_table.h"
#include "thread/thread_object.h"
#include "win/kernel.h"
#include "win/thread.h"

using winplat::Handles;
using winplat::ObjectKind;
using winplat::thread::ThreadObject;

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize,
                           LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                           LPDWORD threadId) {
    // The default security and the default stack are all there is here.
    (void)security;
    (void)stackSize;
    if (start == nullptr || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto object = std::make_shared<ThreadObject>(winplat::thread::NewThreadId());
    try {
        std::thread([object, start, parameter] {
            winplat::thread::AdoptThreadId(object->Id());
            object->Finish(start(parameter));
        }).detach();
    } catch (const std::system_error&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId != nullptr) {
        *threadId = object->Id();
    }
    return Handles().Add(ObjectKind::Thread, object);
}

DWORD WINAPI WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    auto thread = Handles().Get<ThreadObject>(object, ObjectKind::Thread);
    if (thread == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return thread->WaitFinished(milliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL WINAPI GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    auto object = Handles().Get<ThreadObject>(thread, ObjectKind::Thread);
    if (object == nullptr || exitCode == nullptr) {
        SetLastError(object == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!object->ExitCode(*exitCode)) {
        *exitCode = STILL_ACTIVE;
    }
    return TRUE;
}

void WINAPI Sleep(DWORD milliseconds) {
    if (milliseconds == INFINITE) {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(24));
        }
    }
    // Sleep(0) gives the rest of the time slice to another thread that is ready to run.
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
