#include "core/handle_table.h"

#include <new>

namespace winplat {

// Never destroyed (a thread may still take it while the process ends), and made in place: the
// lock is taken before main runs, where running out of memory could only abort the process.
std::recursive_mutex& LayerMutex() {
    alignas(std::recursive_mutex) static unsigned char place[sizeof(std::recursive_mutex)];
    static auto* mutex = new (place) std::recursive_mutex;
    return *mutex;
}

HandleTable& Handles() {
    static auto* table = new HandleTable;
    return *table;
}

void* HandleTable::Add(ObjectKind kind, std::shared_ptr<Object> object) {
    LayerLock lock;
    // Handles stay small multiples of four: they survive a round trip through a 32-bit LONG.
    next_ += 4;
    // The counter starts at 0x1000 and is raised first, so the first handle is 0x1004 and null is
    // not handed out.
    entries_.emplace(next_, Entry{kind, std::move(object)});
    return reinterpret_cast<void*>(next_);
}

std::shared_ptr<Object> HandleTable::Find(const void* handle, ObjectKind kind) const {
    LayerLock lock;
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == entries_.end() || it->second.kind != kind) {
        return nullptr;
    }
    return it->second.object;
}

bool HandleTable::KindOf(const void* handle, ObjectKind& kind) const {
    LayerLock lock;
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == entries_.end()) {
        // `kind` is left as it was.
        return false;
    }
    kind = it->second.kind;
    return true;
}

std::shared_ptr<Object> HandleTable::Remove(const void* handle, ObjectKind kind) {
    LayerLock lock;
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == entries_.end() || it->second.kind != kind) {
        return nullptr;
    }
    // Moved out before the erase destroys the entry; if this was the last reference, the object
    // dies with the caller's pointer, not here.
    auto object = std::move(it->second.object);
    entries_.erase(it);
    return object;
}

std::size_t HandleTable::Count(ObjectKind kind) const {
    LayerLock lock;
    std::size_t count = 0;
    // Walks the whole table, as no count is kept per kind.
    for (const auto& [value, entry] : entries_) {
        if (entry.kind == kind) {
            ++count;
        }
    }
    return count;
}

}  // namespace winplat
