// The table that turns the API's handles into the layer's objects. A handle is a number that is
// never reused, so a call on a closed or deleted handle finds nothing and fails quietly, as on the
// platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/layer_lock.h"

namespace winplat {

enum class ObjectKind : std::uint8_t {
    File,
    FileMapping,
    Thread,
    DeviceContext,
    Brush,
    Pen,
    Bitmap,
    Font,
    Window,
    Icon,
    Cursor,
    Module,
};
constexpr std::size_t kObjectKindCount = 12;

class Object {
  public:
    virtual ~Object() = default;
};

class HandleTable {
  public:
    // Registers `object` and returns its new handle.
    void* Add(ObjectKind kind, std::shared_ptr<Object> object);

    // The object behind `handle` if it is live and of `kind`, else null.
    std::shared_ptr<Object> Find(const void* handle, ObjectKind kind) const;

    template <class T>
    std::shared_ptr<T> Get(const void* handle, ObjectKind kind) const {
        return std::dynamic_pointer_cast<T>(Find(handle, kind));
    }

    // The kind of a live handle; false when the handle is unknown.
    bool KindOf(const void* handle, ObjectKind& kind) const;

    // Unregisters `handle` and hands back its object (null when it was not live and of `kind`).
    std::shared_ptr<Object> Remove(const void* handle, ObjectKind kind);

    // Live handles of `kind`: what the leak tests count.
    std::size_t Count(ObjectKind kind) const;

  private:
    struct Entry {
        ObjectKind kind;
        std::shared_ptr<Object> object;
    };
    std::unordered_map<std::uintptr_t, Entry> entries_;
    std::uintptr_t next_ = 0x1000;
};

// The layer's one table. Never destroyed: a worker may still use it while the process ends.
HandleTable& Handles();

// The object behind `handle` if it is live and of `kind`, else null, for a caller that holds the
// layer lock: the lock guards what the windows, contexts, graphics objects and resources hold, so
// the services reach those objects through here.
template <class T>
std::shared_ptr<T> FindObject(const LayerLock&, const void* handle, ObjectKind kind) {
    return Handles().Get<T>(handle, kind);
}

}  // namespace winplat
