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

// Adds the `count` resources of `table` to the program's module. The table is kept, not copied: it
// lives as long as the program, as the generated one does. A later entry of the same type and
// number replaces an earlier one; a table registered again changes nothing. Makes no object, so it
// cannot fail for want of memory before main runs. Returns true, so that a generated table can
// register itself in the initialiser of a constant; false once 16 other tables are registered.
bool RegisterEmbeddedResources(const EmbeddedResource* table, std::size_t count);

// The program's module instance: what the entry hands WinMain, and the one module whose resources
// LoadBitmapA, LoadIconA and LoadCursorA find.
HINSTANCE ProgramModule();

}  // namespace winplat
