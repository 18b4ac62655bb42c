/*
 * Puts surfaces behind bitmap handles. A packed bitmap is decoded before AddBitmap takes the layer
 * lock, and data that gives no surface registers nothing.
 */
#include "gdi/bitmap_store.h"

#include "gdi/dib_reader.h"
#include "gdi/gdi_objects.h"

namespace winplat::gdi {

HBITMAP AddBitmap(std::shared_ptr<Surface> pixels) {
    LayerLock lock;
    return static_cast<HBITMAP>(
        Handles().Add(ObjectKind::Bitmap, std::make_shared<Bitmap>(std::move(pixels))));
}

HBITMAP CreateBitmapFromPackedDib(const void* data, std::size_t size) {
    std::shared_ptr<Surface> pixels = ReadPackedDib(static_cast<const std::uint8_t*>(data), size);
    return pixels ? AddBitmap(std::move(pixels)) : nullptr;
}

}  // namespace winplat::gdi
