// What became of a view of a file mapping (MapViewOfFile) whose pages could not all be read. Where
// the platform raises EXCEPTION_IN_PAGE_ERROR (the file made shorter under the view by another
// program, its disk failing), the layer goes on: on the thread that mapped the view, the pages from
// the one that failed to the view's end read as zeros, and the view remembers it.
#pragma once

namespace winplat {

// Whether a page of the view whose first byte is `base` failed since it was mapped; false for a
// view whose pages all read the file and for an address where no view starts.
bool ViewPagesLost(const void* base);

}  // namespace winplat
