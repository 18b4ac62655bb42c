#include <pthread.h>

#include <chrono>
#include <limits>
#include <memory>
#include <new>
#include <thread>

#include "core/handle_table.h"
#include "core/memory_exhausted.h"
#include "core/out_of_memory.h"
#include "thread/thread_object.h"
#include "win/kernel.h"
#include "win/thread.h"

using winplat::Handles;
using winplat::ObjectKind;
using winplat::thread::ThreadObject;

namespace {

// The platform reserves 1 MiB for a thread's stack unless the size asked for is as large or
// larger; then that size, rounded up to whole MiB.
constexpr SIZE_T kDefaultStackReserve = 1024 * 1024;

SIZE_T StackReserve(SIZE_T stackSize) {
    if (stackSize <= kDefaultStackReserve) {
        return kDefaultStackReserve;
    }
    // A size with no whole MiB above it cannot be reserved anyway; creating the thread fails.
    if (stackSize > std::numeric_limits<SIZE_T>::max() - kDefaultStackReserve) {
        return stackSize;
    }
    return (stackSize + kDefaultStackReserve - 1) / kDefaultStackReserve * kDefaultStackReserve;
}

// What a new thread starts with; it owns the record and deletes it before running the routine.
struct ThreadStart {
    std::shared_ptr<ThreadObject> object;
    LPTHREAD_START_ROUTINE start;
    LPVOID parameter;
};

// A routine that lets std::bad_alloc out has unwound part way and cannot go on, nor can the program
// that waits for its work: the process ends saying why, where the C++ runtime would abort it.
void* RunThread(void* record) {
    ThreadStart begin = std::move(*std::unique_ptr<ThreadStart>(static_cast<ThreadStart*>(record)));
    winplat::thread::AdoptThreadId(begin.object->Id());
    winplat::thread::AdoptSynchronousIo(begin.object->Io().get());
    try {
        begin.object->Finish(begin.start(begin.parameter));
    } catch (const std::bad_alloc&) {
        winplat::EndForWantOfMemory();
    }
    return nullptr;
}

}  // namespace

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize,
                           LPTHREAD_START_ROUTINE start, LPVOID parameter, DWORD flags,
                           LPDWORD threadId) {
    // The default security is all there is here.
    (void)security;
    if (start == nullptr || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    // The stack is reserved as the platform reserves it, not with the C library's larger default:
    // under a limit on the address space that is what lets the thread start at all.
    int refused = pthread_attr_setstacksize(&attributes, StackReserve(stackSize));
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    // The thread's record and handle first: a thread once started runs, so nothing may fail after.
    HANDLE handle = nullptr;
    if (refused == 0) {
        handle = winplat::MadeOrNullWithoutMemory([&]() -> HANDLE {
            auto object = std::make_shared<ThreadObject>(winplat::thread::NewThreadId());
            auto begin = std::make_unique<ThreadStart>(ThreadStart{object, start, parameter});
            HANDLE made = Handles().Add(ObjectKind::Thread, object);
            pthread_t thread;
            if (pthread_create(&thread, &attributes, RunThread, begin.get()) != 0) {
                Handles().Remove(made, ObjectKind::Thread);
                SetLastError(ERROR_NOT_ENOUGH_MEMORY);
                return nullptr;
            }
            begin.release();  // the new thread owns it now
            if (threadId != nullptr) {
                *threadId = object->Id();
            }
            return made;
        });
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    }
    pthread_attr_destroy(&attributes);
    return handle;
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
