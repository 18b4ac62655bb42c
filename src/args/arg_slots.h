// The argument slots: their heap buffers, and the split of the command-line tail into tokens.
#pragma once

#include <cstddef>

// Where the slots' memory comes from. Both start as the C heap; a test puts a failing allocator in
// their place to see how the slots behave when memory runs out.
extern void* (*argSlotAllocate)(std::size_t size);
extern void* (*argSlotReallocate)(void* block, std::size_t size);

// Allocates the ten slots of kArgSlotSize bytes, slot 0 to slot 9, contents not cleared. If any of
// them cannot be had, none is kept: every slot stays null and the command line is then read as
// holding no token at all.
void AllocArgSlots();

// Cuts the command-line tail into blank-separated tokens, double quotes grouping, and stores up to
// eight of them in slots 1 to 8; argCount ends one above the number stored. A token that does not
// fit its slot gets a slot of its own size, so every name is kept whole.
void SplitCommandLine(const char* text);

// Releases the ten slots, slot 0 to slot 9, and leaves them null.
void FreeArgSlots();
