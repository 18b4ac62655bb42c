// The program module's resources, registered by the build's generated table.
#pragma once

#include "core/layer_lock.h"
#include "winplat/module_resources.h"

namespace winplat::resources {

// The resource of `type` and `id`, or null: the entry of the table registered last that has it,
// and the last such entry of that table.
const EmbeddedResource* FindResource(const LayerLock& lock, ResourceType type, int id);

// The handle of the icon or cursor made of resource `type`, `id`, null until one is made: the
// platform hands out one handle for each. Guarded by the layer lock; the first call for a resource
// makes its slot and throws std::bad_alloc without the memory.
HICON& SharedIcon(const LayerLock& lock, ResourceType type, int id);

// Whether `instance` is the program's module and `name` a resource number, and which.
bool ResourceNumber(HINSTANCE instance, LPCSTR name, int& id);

}  // namespace winplat::resources
