// The making of a new object where memory may run out: the layer's one guard against it.
#pragma once

#include <new>
#include <optional>
#include <utility>

#include "win/kernel.h"

namespace winplat {

// Runs `make`, the making of one object, and gives what it returns. Nothing of the layer lets
// std::bad_alloc out: without the memory for the object, what was made of it goes again as `make`
// unwinds, and the answer is empty.
template <typename Make>
auto MadeUnlessOutOfMemory(Make make) -> std::optional<decltype(make())> {
    try {
        return make();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// For a call of the API, which never throws: without the memory for the object the call fails as
// the platform's do, null with ERROR_NOT_ENOUGH_MEMORY as the last error.
template <typename Make>
auto MadeOrNullWithoutMemory(Make make) -> decltype(make()) {
    auto made = MadeUnlessOutOfMemory(make);
    if (!made) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return std::move(*made);
}

// For a call of the API that answers whether it did its work: without the memory it needs it
// fails as the platform's do, FALSE (0) with ERROR_NOT_ENOUGH_MEMORY as the last error.
template <typename Call>
auto DoneOrFalseWithoutMemory(Call call) -> decltype(call()) {
    auto done = MadeUnlessOutOfMemory(call);
    if (!done) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    return *done;
}

}  // namespace winplat
