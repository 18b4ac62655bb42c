// A library the tests preload into the real binary: it makes one `operator new` of the process
// fail, as when memory runs out at that very point. FAILING_ALLOCATION_AT=N makes the Nth call of
// the process (counted over all its threads, from its start) throw std::bad_alloc, or give null in
// the nothrow forms; FAILING_ALLOCATION_COUNT=<file> keeps the number of calls so far in that file,
// as eight bytes, which a test reads while the program runs (it ends without running destructors).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

#include "replaced_allocation.h"

namespace {

std::atomic<std::uint64_t> calls{0};
std::uint64_t failAt = 0;  // 0: none fails
std::atomic<std::uint64_t>* shown = nullptr;

__attribute__((constructor)) void ReadSettings() {
    if (const char* at = std::getenv("FAILING_ALLOCATION_AT")) {
        failAt = std::strtoull(at, nullptr, 10);
    }
    if (const char* path = std::getenv("FAILING_ALLOCATION_COUNT")) {
        const int file = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (file >= 0 && ftruncate(file, sizeof(std::uint64_t)) == 0) {
            void* place =
                mmap(nullptr, sizeof(std::uint64_t), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
            if (place != MAP_FAILED) {
                shown = static_cast<std::atomic<std::uint64_t>*>(place);
            }
        }
        if (file >= 0) {
            close(file);
        }
    }
}

}  // namespace

// Counts the call; true for the one that must fail.
bool AllocationFails() noexcept {
    const std::uint64_t call = calls.fetch_add(1) + 1;
    if (shown != nullptr) {
        shown->store(call);
    }
    return call == failAt;
}
