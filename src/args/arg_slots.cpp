#include "args/arg_slots.h"

#include <cstdlib>
#include <cstring>

#include "state/program_state.h"

static void* HeapAllocate(std::size_t size) {
    return std::malloc(size);
}

static void* HeapReallocate(void* block, std::size_t size) {
    return std::realloc(block, size);
}

// Tokens go to slots 1 to 8; slots 0 and 9 are never written.
constexpr int kLastTokenSlot = kArgSlotCount - 2;

static bool ArgSlotsAllocated() {
    for (char* slot : programState.argSlots) {
        if (slot == nullptr) {
            return false;
        }
    }
    return true;
}

// Copies `size` bytes of `token` and a NUL into the next slot and counts it. Every slot holds at
// least kArgSlotSize bytes; a longer token first grows its slot to fit. If the slot cannot grow, it
// holds the empty token instead: a name cut short could name another file, while the empty name
// names none, so the comparison is then reported as not performed.
static void StoreToken(const char* token, std::size_t size) {
    char*& slot = programState.argSlots[programState.argCount];
    if (size >= kArgSlotSize) {
        void* grown = argSlotReallocate(slot, size + 1);
        if (grown == nullptr) {
            size = 0;
        } else {
            slot = static_cast<char*>(grown);
        }
    }
    std::memcpy(slot, token, size);
    slot[size] = '\0';
    ++programState.argCount;
}

void* (*argSlotAllocate)(std::size_t size) = HeapAllocate;
void* (*argSlotReallocate)(void* block, std::size_t size) = HeapReallocate;

void AllocArgSlots() {
    for (char*& slot : programState.argSlots) {
        slot = static_cast<char*>(argSlotAllocate(kArgSlotSize));
        if (slot == nullptr) {
            FreeArgSlots();
            return;
        }
    }
}

void SplitCommandLine(const char* text) {
    programState.argCount = 1;
    std::size_t position = 0;
    std::size_t tokenStart = 0;
    bool afterSeparator = false;
    bool inQuotes = false;
    const std::size_t length = std::strlen(text);
    if (length == 0 || !ArgSlotsAllocated()) {
        return;
    }

    while (position <= length && programState.argCount <= kLastTokenSlot) {
        // The end of the text counts as a separator; a tab does not separate.
        const bool separator = text[position] == ' ' || position == length;
        const bool quote = text[position] == '"';

        if ((separator && !afterSeparator && !inQuotes) || (quote && inQuotes)) {
            StoreToken(text + tokenStart, position > tokenStart ? position - tokenStart : 0);
        }
        if (afterSeparator && !separator && !inQuotes) {
            tokenStart = position;
        }
        // An opening quote starts the token after itself, dropping what the word held before it.
        if (quote && !inQuotes) {
            tokenStart = position + 1;
        }
        // A closing quote ends its token like a separator.
        afterSeparator = separator || (quote && inQuotes);
        if (quote) {
            inQuotes = !inQuotes;
        }
        ++position;
    }
}

void FreeArgSlots() {
    for (char*& slot : programState.argSlots) {
        std::free(slot);
        slot = nullptr;
    }
}
