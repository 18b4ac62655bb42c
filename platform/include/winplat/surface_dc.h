// Device contexts over a surface, for the window services: a window's own context, the context of
// a paint, the context that GetDC hands out.
#pragma once

#include <memory>

#include "win/types.h"

namespace winplat {

class Surface;

// A device context that draws into `surface`: logical (0, 0) is `origin` in surface pixels and all
// output is clipped to `clip` (surface pixels). It has the platform's default settings. DeleteDC
// ends it; from then on every call on it fails quietly.
HDC CreateSurfaceDC(std::shared_ptr<Surface> surface, POINT origin, RECT clip);

// Moves an existing surface context: for a window's own context, or the clip of a paint.
void SetSurfaceDCGeometry(HDC dc, POINT origin, RECT clip);

}  // namespace winplat
