// The program's module and the resources built into it. The build turns the files that the resource
// script names into a table of bytes that registers itself when the program starts.
#pragma once

#include <cstddef>

#include "win/types.h"

namespace winplat {

// IconSizes: the sizes in which the window system shows icon group `id` (title bars, task bars,
// window switchers), which the resource script's single image does not have.
enum class ResourceType { Bitmap, IconGroup, CursorGroup, IconSizes };

// One resource: a packed device-independent bitmap (a bitmap file without its file header), or an
// icon or cursor file as a whole.
struct EmbeddedResource {
    ResourceType type;
    int id;
    const unsigned char* data;
    std::size_t size;
};

// Adds `count` resources to the program's module. A later entry of the same type and number
// replaces an earlier one. Returns true, so that a generated table can register itself in the
// initialiser of a constant.
bool RegisterEmbeddedResources(const EmbeddedResource* table, std::size_t count);

// The program's module instance: what the entry hands WinMain, and the one module whose resources
// LoadBitmapA, LoadIconA and LoadCursorA find.
HINSTANCE ProgramModule();

}  // namespace winplat
