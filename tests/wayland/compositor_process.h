// What the tests' compositors that run as processes of their own share: a runtime folder of the
// compositor's own, and the wait for its socket, by which it takes clients.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "child_process.h"

namespace wayland_testing {

// A new folder /tmp/<prefix>-XXXXXX, the user's alone, as a compositor and its clients require of
// their runtime folder; empty when it cannot be made.
std::filesystem::path MakeRuntimeFolder(const std::string& prefix);

// Waits up to `patience` for `socket` to appear while `compositor` runs: whether it did. Its log
// says why when it never does.
bool WaitForSocket(desktop::ChildProcess& compositor, const std::filesystem::path& socket,
                   std::chrono::seconds patience);

}  // namespace wayland_testing
