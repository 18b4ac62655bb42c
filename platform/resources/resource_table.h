// The program module's resources, registered by the build's generated table. Callers hold the
// layer lock.
#pragma once

#include "winplat/module_resources.h"

namespace winplat::resources {

struct Resource {
    EmbeddedResource bytes;
    HICON shared = nullptr;  // the icon or cursor once loaded: the platform hands out one handle
};

// The resource of `type` and `id`, or null.
Resource* FindResource(ResourceType type, int id);

// Whether `instance` is the program's module and `name` a resource number, and which.
bool ResourceNumber(HINSTANCE instance, LPCSTR name, int& id);

}  // namespace winplat::resources
