// The views mapped now, in a table that the layer's handler of bus errors reads. A page of a view
// that cannot be read (the file was made shorter than the page, or the disk failed to give it)
// raises SIGBUS on the access; when the access is made by the thread that mapped the view, the
// handler puts zero pages in place of the view from that page to its end, marks the view, and the
// access goes on. Every other bus error goes to the handler that was there before (the system's
// default ends the process).
#pragma once

#include <cstddef>
#include <memory>

#include "file/file_mapping.h"

namespace winplat::file {

// Enters the view of `length` bytes at `base`, mapped by the calling thread from `mapping`, which
// it keeps alive while entered. False when the table is full or the handler cannot be installed: a
// view whose faults nothing catches is not to be used.
bool AddLiveView(void* base, std::size_t length, std::shared_ptr<FileMappingObject> mapping);

// Takes the view whose first byte is `base` out of the table and gives its length, in whole pages;
// false when no view starts there.
bool RemoveLiveView(const void* base, std::size_t& length);

}  // namespace winplat::file
