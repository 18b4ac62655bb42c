// Rectangles, block transfers and single pixels.
#include <algorithm>
#include <utility>
#include <vector>

#include "gdi/brush_fill.h"
#include "gdi/device_context.h"
#include "gdi/raster_op.h"
#include "gdi/rect_math.h"

using winplat::LayerLock;
using winplat::LayerMutex;
using winplat::PixelFromColor;
using winplat::Surface;
using namespace winplat::gdi;

namespace {

// The outline of Rectangle as the platform places it. The pen runs along the pixel columns `left`
// and `right - 1` and the rows `top` and `bottom - 1`; a pen of width w covers w pixels across that
// line, w / 2 of them before it. So a two-pixel pen covers one pixel outside the rectangle on the
// left and top, and none on the right and bottom.
void DrawOutline(DeviceContext& context, const RECT& box, const Pen& pen, RECT& interior) {
    const int w = pen.width;
    const int before = w / 2;
    RECT outer{box.left - before, box.top - before, box.right - 1 - before + w,
               box.bottom - 1 - before + w};
    interior = {outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    FillSolid(context, {outer.left, outer.top, outer.right, outer.top + w}, pen.pixel);
    FillSolid(context, {outer.left, outer.bottom - w, outer.right, outer.bottom}, pen.pixel);
    FillSolid(context, {outer.left, outer.top + w, outer.left + w, outer.bottom - w}, pen.pixel);
    FillSolid(context, {outer.right - w, outer.top + w, outer.right, outer.bottom - w}, pen.pixel);
}

// A block transfer's source: where it reads, in source surface pixels.
struct SourceBlock {
    const Surface* surface = nullptr;
    POINT offset{0, 0};  // source pixel = destination pixel + offset
};

// Copies the source block before a transfer within one surface, so overlapping blocks read the
// pixels as they were.
std::vector<std::uint32_t> Snapshot(const Surface& surface, const RECT& area) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(area.right - area.left) * (area.bottom - area.top));
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = surface.Row(y);
        pixels.insert(pixels.end(), row + area.left, row + area.right);
    }
    return pixels;
}

}  // namespace

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    LayerLock lock(LayerMutex());
    auto context = FindDC(dc);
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
        DrawOutline(*context, box, pen, interior);
    }
    if (!IsEmpty(interior)) {
        FillWithBrush(*context, interior, context->CurrentBrush(), TruthTable(PATCOPY));
    }
    return TRUE;
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    const std::uint8_t table = TruthTable(rop);
    if (UsesSource(table)) {
        return FALSE;
    }
    LayerLock lock(LayerMutex());
    auto context = FindDC(dc);
    if (!context) {
        return FALSE;
    }
    RECT area{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
              std::max(y, y + height)};
    FillWithBrush(*context, area, context->CurrentBrush(), table);
    return TRUE;
}

BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop) {
    const std::uint8_t table = TruthTable(rop);
    if (!UsesSource(table)) {
        return PatBlt(dc, x, y, width, height, rop);
    }
    LayerLock lock(LayerMutex());
    auto target = FindDC(dc);
    auto from = FindDC(source);
    if (!target || !from) {
        return FALSE;
    }
    if (width <= 0 || height <= 0) {
        return TRUE;
    }
    // Clip the block to the source surface, then to the target's clip rectangle; what falls outside
    // either stays as it was.
    const Surface& sourceSurface = from->Target();
    RECT sourceArea{sourceX + from->Origin().x, sourceY + from->Origin().y, 0, 0};
    sourceArea.right = sourceArea.left + width;
    sourceArea.bottom = sourceArea.top + height;
    POINT toTarget{x + target->Origin().x - sourceArea.left,
                   y + target->Origin().y - sourceArea.top};
    sourceArea = Intersect(sourceArea, {0, 0, sourceSurface.Width(), sourceSurface.Height()});
    RECT area = Intersect(Offset(sourceArea, toTarget), target->Clip());
    if (IsEmpty(area)) {
        return TRUE;
    }
    sourceArea = Offset(area, {-toTarget.x, -toTarget.y});

    Surface& surface = target->Target();
    std::vector<std::uint32_t> copy;
    const bool sameSurface = &surface == &sourceSurface;
    if (sameSurface) {
        copy = Snapshot(sourceSurface, sourceArea);
    }
    const int areaWidth = area.right - area.left;
    const bool needsPattern = UsesPattern(table);
    BrushSampler sampler(target->CurrentBrush(), *target);
    for (int row = 0; row < area.bottom - area.top; ++row) {
        std::uint32_t* out = surface.Row(area.top + row) + area.left;
        const std::uint32_t* in = sameSurface
                                      ? copy.data() + static_cast<std::size_t>(row) * areaWidth
                                      : sourceSurface.Row(sourceArea.top + row) + sourceArea.left;
        if (table == TruthTable(SRCCOPY)) {
            std::copy(in, in + areaWidth, out);
            continue;
        }
        for (int column = 0; column < areaWidth; ++column) {
            std::uint32_t pattern = 0;
            if (needsPattern && !sampler.At(area.left + column, area.top + row, pattern)) {
                continue;
            }
            out[column] = ApplyRop(table, pattern, in[column], out[column]);
        }
    }
    surface.Damage(area);
    return TRUE;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    LayerLock lock(LayerMutex());
    auto context = FindDC(dc);
    if (!context) {
        return CLR_INVALID;
    }
    POINT at{x + context->Origin().x, y + context->Origin().y};
    RECT clip = context->Clip();
    if (at.x < clip.left || at.x >= clip.right || at.y < clip.top || at.y >= clip.bottom) {
        return CLR_INVALID;
    }
    return winplat::ColorFromPixel(context->Target().Pixel(at.x, at.y));
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) {
    LayerLock lock(LayerMutex());
    auto context = FindDC(dc);
    if (!context) {
        return static_cast<COLORREF>(-1);
    }
    POINT at{x + context->Origin().x, y + context->Origin().y};
    RECT clip = context->Clip();
    if (at.x < clip.left || at.x >= clip.right || at.y < clip.top || at.y >= clip.bottom) {
        return static_cast<COLORREF>(-1);
    }
    FillSolid(*context, {x, y, x + 1, y + 1}, PixelFromColor(color));
    return color & 0xFFFFFF;
}
