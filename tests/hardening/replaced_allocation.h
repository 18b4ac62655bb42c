// Every replaceable form of the global operator new and delete, replaced for the tests that make
// allocations fail (replaced_allocation.cpp, linked into the binary or the preloaded library). Each
// call of a form of operator new first asks AllocationFails, which the binary defines: true makes
// that call throw std::bad_alloc, or give null in the nothrow forms, as when memory runs out.
#pragma once

bool AllocationFails() noexcept;
