// What is left of the process's address space under its limit (`ulimit -v`, RLIMIT_AS).
#pragma once

#include <cstddef>

namespace winplat {

// Whether the process may map `room` bytes more: true without a limit, else when the limit is at
// least what is mapped now plus `room`. Some libraries the layer loads do not survive running out
// of memory while they start (they crash, or abort by design); each is asked for only where it has
// the room it needs, measured.
bool AddressSpaceLeaves(std::size_t room);

}  // namespace winplat
