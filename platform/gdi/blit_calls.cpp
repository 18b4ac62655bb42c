// Block transfers: PatBlt with the brush alone, BitBlt with a source context.
#include <algorithm>
#include <vector>

#include "core/rect.h"
#include "gdi/brush_fill.h"
#include "gdi/device_context.h"
#include "gdi/raster_op.h"

using winplat::Intersect;
using winplat::IsEmpty;
using winplat::LayerLock;
using winplat::Offset;
using winplat::Surface;
using namespace winplat::gdi;

namespace {

// A negative extent runs from the given coordinate backwards, that pixel included, as on the
// platform: x = 6 with width -3 covers the pixels 4, 5 and 6.
void Unfold(int& at, int& extent) {
    if (extent < 0) {
        at += extent + 1;
        extent = -extent;
    }
}

// Copies the source block before a transfer within one surface, so that overlapping blocks read
// the pixels as they were.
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

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    const std::uint8_t table = TruthTable(rop);
    if (UsesSource(table)) {
        return FALSE;
    }
    LayerLock lock;
    auto context = FindDC(lock, dc);
    if (!context) {
        return FALSE;
    }
    Unfold(x, width);
    Unfold(y, height);
    FillWithBrush(*context, {x, y, x + width, y + height}, context->CurrentBrush(), table);
    return TRUE;
}

BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop) {
    const std::uint8_t table = TruthTable(rop);
    if (!UsesSource(table)) {
        return PatBlt(dc, x, y, width, height, rop);
    }
    LayerLock lock;
    auto target = FindDC(lock, dc);
    auto from = FindDC(lock, source);
    if (!target || !from) {
        return FALSE;
    }
    // A negative extent runs backwards in the source as in the target.
    if (width < 0) {
        sourceX += width + 1;
    }
    if (height < 0) {
        sourceY += height + 1;
    }
    Unfold(x, width);
    Unfold(y, height);

    // Clip the block to the source surface, then to the target's clip rectangle; what falls outside
    // either stays as it was.
    const Surface& sourceSurface = from->Target();
    const POINT sourceAt{sourceX + from->Origin().x, sourceY + from->Origin().y};
    const POINT toTarget{x + target->Origin().x - sourceAt.x, y + target->Origin().y - sourceAt.y};
    RECT sourceArea = Intersect({sourceAt.x, sourceAt.y, sourceAt.x + width, sourceAt.y + height},
                                sourceSurface.Bounds());
    const RECT area = Intersect(Offset(sourceArea, toTarget), target->Clip());
    if (IsEmpty(area)) {
        return TRUE;
    }
    sourceArea = Offset(area, {-toTarget.x, -toTarget.y});

    Surface& surface = target->Target();
    const bool sameSurface = &surface == &sourceSurface;
    const std::vector<std::uint32_t> copy =
        sameSurface ? Snapshot(sourceSurface, sourceArea) : std::vector<std::uint32_t>{};
    const int areaWidth = area.right - area.left;
    const bool needsPattern = UsesPattern(table);
    const BrushSampler sampler(target->CurrentBrush(), *target);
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
