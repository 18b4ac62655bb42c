// The environment the program was started in.
#pragma once

#include <cstdlib>

namespace winplat {

// The value of the environment variable `name` when it is set and not empty, else null: a
// variable set to nothing counts as not set, as it does for the X and Wayland libraries and the
// buses.
inline const char* NonEmptyVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace winplat
