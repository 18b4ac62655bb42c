// The objects behind the graphics handles. A device context holds the objects selected into it; an
// object knows how many contexts hold it, because a selected object must not be deleted. Callers
// hold the layer lock.
#pragma once

#include <cstdint>
#include <memory>

#include "core/handle_table.h"
#include "core/surface.h"

namespace winplat::gdi {

class GdiObject : public Object {
  public:
    bool stock = false;
    int selections = 0;
};

class Brush : public GdiObject {
  public:
    enum class Style { Solid, Hatch, Pattern, Null };

    Style style = Style::Solid;
    std::uint32_t pixel = 0;  // the colour of a solid brush and of a hatch's lines
    int hatch = 0;
    std::shared_ptr<const Surface> pattern;  // the pattern brush's own copy of its bitmap
};

class Pen : public GdiObject {
  public:
    enum class Style { Solid, Null };

    Style style = Style::Solid;
    int width = 1;
    std::uint32_t pixel = 0;
};

// The layer has one font, the default one; the stock fonts all name it.
class Font : public GdiObject {};

class Bitmap : public GdiObject {
  public:
    explicit Bitmap(std::shared_ptr<Surface> pixels) : surface(std::move(pixels)) {}

    std::shared_ptr<Surface> surface;
};

}  // namespace winplat::gdi
