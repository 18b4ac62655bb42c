/*
 * Keeps a context's drawing target and its selected objects in step. The constructor gives each
 * context default objects and a surface; selecting a bitmap then replaces the surface, origin and
 * clip of a memory context, while other contexts get theirs through SetSurface and SetGeometry.
 * Callers find a context with FindDC and hold the layer lock while they use it.
 */
#include "gdi/device_context.h"

#include "core/rect.h"
#include "gdi/stock_objects.h"

namespace winplat::gdi {

DeviceContext::DeviceContext(bool isMemory)
    : memory_(isMemory), brush_(DefaultBrush()), pen_(DefaultPen()), font_(DefaultFont()) {
    if (memory_) {
        bitmap_ = DefaultBitmap();
        surface_ = bitmap_.Get()->surface;
        clip_ = surface_->Bounds();
    } else {
        // An empty surface keeps Target() and Clip() valid until SetSurface supplies the real one.
        surface_ = std::make_shared<Surface>(0, 0);
    }
}

template <class T>
HGDIOBJ DeviceContext::Replace(Selection<T>& slot, HGDIOBJ handle,
                               const std::shared_ptr<T>& object) {
    HGDIOBJ previous = slot.Handle();
    // The temporary counts the new object before the old one is released, so reselecting the same
    // object takes its count from 1 to 2 and back to 1.
    slot = Selection<T>(handle, object);
    return previous;
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle, const std::shared_ptr<Brush>& object) {
    return Replace(brush_, handle, object);
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle, const std::shared_ptr<Pen>& object) {
    return Replace(pen_, handle, object);
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle, const std::shared_ptr<Font>& object) {
    return Replace(font_, handle, object);
}

HGDIOBJ DeviceContext::Select(HGDIOBJ handle, const std::shared_ptr<Bitmap>& object) {
    if (!memory_) {
        return nullptr;
    }
    // A bitmap lives in one memory context at a time; the stock bitmap is shared by all of them.
    if (!object->stock && object->IsSelected() && bitmap_.Get() != object) {
        return nullptr;
    }
    HGDIOBJ previous = Replace(bitmap_, handle, object);
    // The surface, origin and clip must change together with the bitmap, or drawing would go on
    // into the old one.
    surface_ = object->surface;
    origin_ = {0, 0};
    clip_ = surface_->Bounds();
    return previous;
}

void DeviceContext::SetGeometry(POINT origin, const RECT& clip) {
    origin_ = origin;
    clip_ = clip;
}

RECT DeviceContext::Clip() const {
    return Intersect(clip_, surface_->Bounds());
}

std::shared_ptr<DeviceContext> FindDC(const LayerLock& lock, HDC handle) {
    return FindObject<DeviceContext>(lock, handle, ObjectKind::DeviceContext);
}

}  // namespace winplat::gdi
