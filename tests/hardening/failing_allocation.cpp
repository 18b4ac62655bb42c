// A library the tests preload into the real binary: it makes one `operator new` of the process
// fail, as when memory runs out at that very point. FAILING_ALLOCATION_AT=N makes the Nth call of
// the process (counted over all its threads, from its start) throw std::bad_alloc, or give null in
// the nothrow forms; FAILING_ALLOCATION_COUNT=<file> keeps the number of calls so far in that file,
// as eight bytes, which a test reads while the program runs (it ends without running destructors).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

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

// Counts the call; true for the one that must fail.
bool Fails() {
    const std::uint64_t call = calls.fetch_add(1) + 1;
    if (shown != nullptr) {
        shown->store(call);
    }
    return call == failAt;
}

void* Allocate(std::size_t size, std::size_t alignment) {
    if (size == 0) {
        size = 1;
    }
    if (alignment <= alignof(std::max_align_t)) {
        return std::malloc(size);
    }
    void* memory = nullptr;
    return posix_memalign(&memory, alignment, size) == 0 ? memory : nullptr;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* memory = Fails() ? nullptr : Allocate(size, alignment);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    return Fails() ? nullptr : Allocate(size, alignment);
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, 0);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
