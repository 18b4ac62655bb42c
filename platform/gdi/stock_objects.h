// The stock objects: created once, shared by every context, never deleted.
#pragma once

#include "gdi/gdi_objects.h"

namespace winplat::gdi {

Selection<Brush> DefaultBrush();    // WHITE_BRUSH
Selection<Pen> DefaultPen();        // BLACK_PEN
Selection<Font> DefaultFont();      // SYSTEM_FONT
Selection<Bitmap> DefaultBitmap();  // the 1 x 1 monochrome bitmap of a new memory context

}  // namespace winplat::gdi
