// Rectangle: an outline in the current pen around an interior in the current brush.
#include <algorithm>

#include "core/out_of_memory.h"
#include "core/rect.h"
#include "gdi/brush_fill.h"
#include "gdi/device_context.h"
#include "gdi/raster_op.h"

using winplat::Inset;
using winplat::IsEmpty;
using winplat::LayerLock;
using namespace winplat::gdi;

namespace {

// The outline as the platform places it. The pen runs along the pixel columns `left` and
// `right - 1` and the rows `top` and `bottom - 1`; a pen of width w covers w pixels across that
// line, w / 2 of them before it (so a two-pixel pen reaches one pixel outside on the left and top
// and none on the right and bottom). The pen is round: beyond both edges at a corner only the disc
// of the pen around the corner pixel reaches, which cuts the outer corners of pens of three pixels
// and more.
class Outline {
  public:
    Outline(const RECT& box, int width)
        : box_(box),
          width_(width),
          centre_(width % 2 ? 0.0 : -0.5),
          radius_(width == 1 ? 0.0 : (width - 1) / 2.0 + 0.25) {
        const int before = width / 2;
        outer_ = {box.left - before, box.top - before, box.right - 1 - before + width,
                  box.bottom - 1 - before + width};
    }

    RECT Outer() const { return outer_; }
    RECT Interior() const { return Inset(outer_, width_); }

    void Draw(DeviceContext& context, std::uint32_t pixel) const {
        const int w = width_;
        const RECT& o = outer_;
        // The straight runs between the corner squares.
        FillSolid(context, {o.left + w, o.top, o.right - w, o.top + w}, pixel);
        FillSolid(context, {o.left + w, o.bottom - w, o.right - w, o.bottom}, pixel);
        FillSolid(context, {o.left, o.top + w, o.left + w, o.bottom - w}, pixel);
        FillSolid(context, {o.right - w, o.top + w, o.right, o.bottom - w}, pixel);
        // The corner squares, pixel by pixel.
        for (const RECT& square : {RECT{o.left, o.top, o.left + w, o.top + w},
                                   RECT{o.right - w, o.top, o.right, o.top + w},
                                   RECT{o.left, o.bottom - w, o.left + w, o.bottom},
                                   RECT{o.right - w, o.bottom - w, o.right, o.bottom}}) {
            for (int y = square.top; y < square.bottom; ++y) {
                for (int x = square.left; x < square.right; ++x) {
                    if (Covers(x, y)) {
                        FillSolid(context, {x, y, x + 1, y + 1}, pixel);
                    }
                }
            }
        }
    }

  private:
    // Whether the pen reaches the pixel (x, y) of the outer box.
    bool Covers(int x, int y) const {
        const double left = x - box_.left - centre_;
        const double right = x - (box_.right - 1) - centre_;
        const double top = y - box_.top - centre_;
        const double bottom = y - (box_.bottom - 1) - centre_;
        const double dx = left < 0 ? left : right > 0 ? right : 0;
        const double dy = top < 0 ? top : bottom > 0 ? bottom : 0;
        return dx == 0 || dy == 0 || dx * dx + dy * dy <= radius_ * radius_;
    }

    RECT box_;
    RECT outer_;
    int width_;
    double centre_;  // the pen's centre, from the pixel it runs along
    double radius_;
};

}  // namespace

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return winplat::DoneOrFalseWithoutMemory([&]() -> BOOL {
        LayerLock lock;
        auto context = FindDC(lock, dc);
        if (!context) {
            return FALSE;
        }
        RECT box{std::min(left, right), std::min(top, bottom), std::max(left, right),
                 std::max(top, bottom)};
        if (IsEmpty(box)) {
            return TRUE;
        }
        const Pen& pen = context->CurrentPen();
        // Without a pen the interior reaches one pixel short of the right and bottom edges.
        RECT interior{box.left, box.top, box.right - 1, box.bottom - 1};
        if (pen.style != Pen::Style::Null) {
            Outline outline(box, pen.width);
            outline.Draw(*context, pen.pixel);
            interior = outline.Interior();
        }
        if (!IsEmpty(interior)) {
            FillWithBrush(*context, interior, context->CurrentBrush(), TruthTable(PATCOPY));
        }
        return TRUE;
    });
}
