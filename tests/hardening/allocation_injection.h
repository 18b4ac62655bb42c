// A test binary's allocations made to fail one at a time, with allocation_injection.cpp and
// replaced_allocation.cpp linked into it (the global operator new replaced). A run is a forked
// child: from the moment it arms the count, every allocation on a thread other than the child's
// own (the test's) is counted, and the one whose number was asked for fails: std::bad_alloc, or
// null for the nothrow forms. Where it failed is kept in memory shared with the parent, so that a
// child that died still says from where the failed allocation was made.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace allocations {

// The allocations counted from now on in this run's child.
void Arm();
// The allocations counted so far in this run's child.
long Counted();

// Runs `run` in a forked child with the `failAt`th counted allocation failing (0: none); `run`
// fills the `size` bytes at `report`, which come back to the parent whole. Gives "" when they did,
// otherwise what became of the child: a signal, a status, or a hang past `limit` (then killed).
std::string RunInChild(long failAt, void* report, std::size_t size,
                       const std::function<void(void*)>& run, std::chrono::seconds limit);

template <typename Report, typename Run>
std::string RunInChild(long failAt, Report& report, Run run, std::chrono::seconds limit) {
    return RunInChild(
        failAt, &report, sizeof report, [&](void* into) { *static_cast<Report*>(into) = run(); },
        limit);
}

// The functions the last run's failed allocation was called from, innermost first, up to
// WinMain or the worker's start, or "" when none failed.
std::string ChainOfFailure();

}  // namespace allocations
