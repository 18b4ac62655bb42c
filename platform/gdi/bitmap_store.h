// Screen bitmaps: surfaces behind bitmap handles.
#pragma once

#include <memory>

#include "core/surface.h"
#include "win/types.h"

namespace winplat::gdi {

// Registers a bitmap over `pixels` and returns its handle.
HBITMAP AddBitmap(std::shared_ptr<Surface> pixels);

// A bitmap made from a packed device-independent bitmap; null if that is malformed or truncated.
HBITMAP CreateBitmapFromPackedDib(const void* data, std::size_t size);

}  // namespace winplat::gdi
