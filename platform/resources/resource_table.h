// The program module's resources, registered by the build's generated table.
#pragma once

#include "core/layer_lock.h"
#include "winplat/module_resources.h"

namespace winplat::resources {

struct Resource {
    EmbeddedResource bytes;
    HICON shared = nullptr;  // the icon or cursor once loaded: the platform hands out one handle
};

// The resource of `type` and `id`, or null. What it holds is guarded by the layer lock.
Resource* FindResource(const LayerLock& lock, ResourceType type, int id);

// Whether `instance` is the program's module and `name` a resource number, and which.
bool ResourceNumber(HINSTANCE instance, LPCSTR name, int& id);

}  // namespace winplat::resources
