/*
 * Turns the bytes of an icon or cursor file into ARGB images. ForEachImage checks the directory,
 * decodes each entry through ReadImage and hands the good ones to a callback; damaged entries are
 * skipped, so one bad image does not lose the others. ReadIconFile's callback keeps the best image
 * by Better, while that of ReadIconImages collects them all. Success depends on whether an image
 * reached the callback, not on the directory alone.
 */
#include "resources/icon_reader.h"

#include "gdi/dib_reader.h"

namespace winplat::resources {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr int kPreferredSize = 32;

std::uint16_t Read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The casts come before the shifts because a byte of 0x80 or more shifted by 24 would not fit in
// an int.
std::uint32_t Read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Decodes one image of `size` bytes: its colours, made transparent where the mask is set (or, for
// 32-bit images that carry one, by their alpha channel).
bool ReadImage(const std::uint8_t* data, std::size_t size, IconImage& image) {
    gdi::PackedDib dib;
    if (!gdi::ReadDibLayout(data, size, 2, dib)) {
        return false;
    }
    // Mask rows hold one bit per pixel, padded to 4 bytes: a width of 32 takes 4 bytes, a width of
    // 33 takes 8.
    const std::size_t maskStride = (static_cast<std::size_t>(dib.width) + 31) / 32 * 4;
    const std::uint8_t* mask = dib.bits + dib.stride * dib.height;
    // The mask lies directly behind the colour rows, and it must fit in the entry even when alpha
    // is used in its place.
    if (static_cast<std::size_t>(mask - data) + maskStride * dib.height > size) {
        return false;
    }
    // A 32-bit image whose alpha bytes are all 0 carries no real alpha; taking it at its word
    // would make the whole picture invisible, so the mask decides instead.
    bool hasAlpha = false;
    if (dib.bitsPerPixel == 32) {
        for (int y = 0; y < dib.height && !hasAlpha; ++y) {
            const std::uint8_t* row = gdi::DibRow(dib, y);
            for (int x = 0; x < dib.width && !hasAlpha; ++x) {
                hasAlpha = row[4 * x + 3] != 0;
            }
        }
    }
    image.width = dib.width;
    image.height = dib.height;
    // Transparent pixels keep this 0, colour included; only opaque ones are written below.
    image.argb.assign(static_cast<std::size_t>(dib.width) * dib.height, 0);
    for (int y = 0; y < dib.height; ++y) {
        const std::uint8_t* row = gdi::DibRow(dib, y);
        // The mask is stored in the same row order as the colours: in a bottom-up image 32 high,
        // the top row y = 0 is stored row 31.
        const int storedRow = dib.topDown ? y : dib.height - 1 - y;
        const std::uint8_t* maskRow = mask + maskStride * storedRow;
        for (int x = 0; x < dib.width; ++x) {
            // Alpha is cut to on or off: 0x7F is transparent, 0x80 opaque. In the mask a set bit
            // means transparent, and the leftmost pixel is the highest bit: x = 10 is bit 5 of
            // byte 1.
            const bool opaque =
                hasAlpha ? row[4 * x + 3] >= 0x80 : ((maskRow[x / 8] >> (7 - x % 8)) & 1) == 0;
            if (opaque) {
                image.argb[static_cast<std::size_t>(y) * dib.width + x] =
                    0xFF000000u | gdi::DibPixel(dib, row, x);
            }
        }
    }
    return true;
}

// Better images first: the platform's size, then the larger.
bool Better(const IconImage& candidate, const IconImage& best) {
    const bool candidateFits =
        candidate.width == kPreferredSize && candidate.height == kPreferredSize;
    const bool bestFits = best.width == kPreferredSize && best.height == kPreferredSize;
    if (candidateFits != bestFits) {
        return candidateFits;
    }
    return candidate.width * candidate.height > best.width * best.height;
}

// Each well-formed image of an icon or cursor file in the order of its directory, with its hotspot;
// false for a file that is no such file at all.
template <typename Take>
bool ForEachImage(const std::uint8_t* data, std::size_t size, bool cursor, Take take) {
    if (data == nullptr || size < kDirectorySize) {
        return false;
    }
    const std::uint16_t reserved = Read16(data);
    const std::uint16_t type = Read16(data + 2);
    const std::uint16_t count = Read16(data + 4);
    if (reserved != 0 || type != (cursor ? 2 : 1) || count == 0 ||
        kDirectorySize + kEntrySize * count > size) {
        return false;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = data + kDirectorySize + kEntrySize * i;
        const std::uint32_t length = Read32(entry + 8);
        const std::uint32_t offset = Read32(entry + 12);
        // The offset is tested first, so that size - offset cannot wrap around.
        if (offset > size || length > size - offset) {
            continue;
        }
        IconImage candidate;
        if (!ReadImage(data + offset, length, candidate)) {
            continue;
        }
        // A cursor's entry holds its hotspot where an icon's holds planes and depth; an icon's
        // hotspot is its centre.
        candidate.hotspot = cursor ? POINT{Read16(entry + 4), Read16(entry + 6)}
                                   : POINT{candidate.width / 2, candidate.height / 2};
        // A hotspot outside the picture discards the image; an icon's computed centre always lies
        // inside.
        if (candidate.hotspot.x >= candidate.width || candidate.hotspot.y >= candidate.height) {
            continue;
        }
        take(std::move(candidate));
    }
    return true;
}

}  // namespace

// When nothing usable is found, `image` is left as it was.
bool ReadIconFile(const std::uint8_t* data, std::size_t size, bool cursor, IconImage& image) {
    bool found = false;
    ForEachImage(data, size, cursor, [&](IconImage&& candidate) {
        if (!found || Better(candidate, image)) {
            image = std::move(candidate);
            found = true;
        }
    });
    return found;
}

bool ReadIconImages(const std::uint8_t* data, std::size_t size, std::vector<IconImage>& images) {
    images.clear();
    // The result can be ignored: a rejected file and one without a good image both leave the list
    // empty.
    ForEachImage(data, size, false,
                 [&](IconImage&& candidate) { images.push_back(std::move(candidate)); });
    return !images.empty();
}

}  // namespace winplat::resources
