// The layer's modules: libraries of its own that it loads only when a service needs them, so that
// a program that never does neither maps them nor waits for them to load.
#pragma once

namespace winplat {

// Loads the module `file` from beside the executable (a build tree), or else from the private
// libraries' folder of the executable's name beside its bin (an installed package). Null when it is
// in neither.
void* LoadLayerModule(const char* file);

}  // namespace winplat
