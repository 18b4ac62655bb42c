// The making of a new object behind a call of the API, where memory may run out.
#pragma once

#include <new>

#include "win/kernel.h"

namespace winplat {

// Runs `make`, the making of one object and its handle. The API's calls never throw: without the
// memory for the object the call fails as the platform's do, null with ERROR_NOT_ENOUGH_MEMORY as
// the last error, and what was made of it goes again as `make` unwinds.
template <typename Make>
auto MadeOrNullWithoutMemory(Make make) -> decltype(make()) {
    try {
        return make();
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
}

}  // namespace winplat
