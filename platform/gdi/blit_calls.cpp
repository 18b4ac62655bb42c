// Block transfers: PatBlt with the brush alone, BitBlt with a source context.
#include <algorithm>
#include <vector>

#include "core/out_of_memory.h"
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

// For each device pixel along one axis of the target block, from `first` to `end`, the source's
// device pixel that it shows: the same place in the same logical pixel, `shift` logical pixels
// back, held to the source's pixels from `lowest` to `highest`. A source of a smaller scale is
// enlarged from its pixels, one of a larger scale gives the first device pixels of each logical
// one.
std::vector<LONG> SourcePixels(const winplat::Scale& target, const winplat::Scale& source,
                               LONG first, LONG end, LONG shift, LONG lowest, LONG highest) {
    std::vector<LONG> pixels;
    pixels.reserve(static_cast<std::size_t>(end - first));
    for (LONG device = first; device < end; ++device) {
        const std::int64_t logical = target.Logical(device);
        const std::int64_t within =
            (device - target.Device(logical)) * source.Units() / target.Units();
        const std::int64_t from = logical - shift;
        const std::int64_t last = source.Device(from + 1) - 1;
        const std::int64_t pixel = std::min(source.Device(from) + within, last);
        pixels.push_back(static_cast<LONG>(std::clamp<std::int64_t>(pixel, lowest, highest)));
    }
    return pixels;
}

// Copies the source's device pixels of `area` before a transfer within one surface, so that
// overlapping blocks read the pixels as they were.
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
    return winplat::DoneOrFalseWithoutMemory([&]() -> BOOL {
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
    });
}

BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop) {
    return winplat::DoneOrFalseWithoutMemory([&]() -> BOOL {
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

        // Clip the block to the source surface, then to the target's clip rectangle; what falls
        // outside either stays as it was.
        const Surface& sourceSurface = from->Target();
        const POINT sourceAt{sourceX + from->Origin().x, sourceY + from->Origin().y};
        const POINT toTarget{x + target->Origin().x - sourceAt.x,
                             y + target->Origin().y - sourceAt.y};
        RECT sourceArea =
            Intersect({sourceAt.x, sourceAt.y, sourceAt.x + width, sourceAt.y + height},
                      sourceSurface.Bounds());
        const RECT area = Intersect(Offset(sourceArea, toTarget), target->Clip());
        if (IsEmpty(area)) {
            return TRUE;
        }
        sourceArea = Offset(area, {-toTarget.x, -toTarget.y});

        Surface& surface = target->Target();
        const RECT device = surface.DeviceArea(area);
        const RECT sourceDevice = sourceSurface.DeviceArea(sourceArea);
        if (IsEmpty(device) || IsEmpty(sourceDevice)) {
            return TRUE;
        }
        const std::vector<LONG> columns =
            SourcePixels(surface.Scaling(), sourceSurface.Scaling(), device.left, device.right,
                         toTarget.x, sourceDevice.left, sourceDevice.right - 1);
        const std::vector<LONG> rows =
            SourcePixels(surface.Scaling(), sourceSurface.Scaling(), device.top, device.bottom,
                         toTarget.y, sourceDevice.top, sourceDevice.bottom - 1);
        const bool sameSurface = &surface == &sourceSurface;
        const std::vector<std::uint32_t> copy =
            sameSurface ? Snapshot(sourceSurface, sourceDevice) : std::vector<std::uint32_t>{};
        const int copyWidth = sourceDevice.right - sourceDevice.left;
        const bool straight = table == TruthTable(SRCCOPY) &&
                              surface.Scaling() == sourceSurface.Scaling() &&
                              surface.Scaling().IsWhole();
        const bool needsPattern = UsesPattern(table);
        const BrushSampler sampler(target->CurrentBrush(), *target);
        const winplat::Scale& scale = surface.Scaling();
        for (LONG y = device.top; y < device.bottom; ++y) {
            std::uint32_t* out = surface.Row(y);
            const LONG sourceY = rows[y - device.top];
            // The snapshot's rows start at the source block's first column, the surface's at 0.
            const std::uint32_t* in =
                sameSurface
                    ? copy.data() + static_cast<std::size_t>(sourceY - sourceDevice.top) * copyWidth
                    : sourceSurface.Row(sourceY);
            const LONG firstColumn = sameSurface ? sourceDevice.left : 0;
            if (straight) {
                // The same scale, whole: the columns follow each other as in the source.
                std::copy(in + (columns.front() - firstColumn),
                          in + (columns.back() - firstColumn) + 1, out + device.left);
                continue;
            }
            const LONG logicalY = static_cast<LONG>(scale.Logical(y));
            for (LONG x = device.left; x < device.right; ++x) {
                const std::uint32_t source = in[columns[x - device.left] - firstColumn];
                std::uint32_t pattern = 0;
                if (needsPattern &&
                    !sampler.At(static_cast<LONG>(scale.Logical(x)), logicalY, pattern)) {
                    continue;
                }
                out[x] = table == TruthTable(SRCCOPY) ? source
                                                      : ApplyRop(table, pattern, source, out[x]);
            }
        }
        surface.Damage(area);
        return TRUE;
    });
}
