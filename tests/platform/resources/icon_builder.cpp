/*
 * Assembles icon and cursor files byte by byte: a six-byte header, one 16-byte directory entry per
 * picture, then the images back to back. The public builders all go through Directory, where the
 * two kinds differ in the type word and in two fields of each entry, and Image supplies the bytes
 * of one picture. Pictures are not checked, so the mask needs as many rows and columns as the
 * stated height and width.
 */
#include "icon_builder.h"

#include "../gdi/dib_builder.h"

namespace resources_test {
namespace {

using gdi_test::Put16;
using gdi_test::Put32;

// The image as an icon file stores it: the colour bitmap, with a header of twice the height, then
// the one-bit mask rows, bottom-up.
std::vector<std::uint8_t> Image(const IconPicture& picture) {
    auto bytes =
        gdi_test::BuildDib(picture.width, picture.height, 4, picture.palette, picture.indices);
    // The header's height counts colour and mask rows together, so a picture 32 high is stored as
    // 64.
    Put32(bytes, 8, static_cast<std::uint32_t>(2 * picture.height));
    // Mask rows are padded to four bytes: widths 8 and 32 both give 4, width 48 gives 8.
    const std::size_t stride = (static_cast<std::size_t>(picture.width) + 31) / 32 * 4;
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < picture.width; ++x) {
            if (picture.mask[y][x] == 'x') {
                // The leftmost pixel is the highest bit: x 9 sets 0x40 in the second byte.
                row[x / 8] |= 0x80 >> (x % 8);
            }
        }
        bytes.insert(bytes.end(), row.begin(), row.end());
    }
    return bytes;
}

std::vector<std::uint8_t> Directory(int type, const std::vector<IconPicture>& pictures,
                                    int hotspotX, int hotspotY) {
    std::vector<std::uint8_t> file(6 + 16 * pictures.size(), 0);
    Put16(file, 2, static_cast<std::uint16_t>(type));
    Put16(file, 4, static_cast<std::uint16_t>(pictures.size()));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const auto image = Image(pictures[i]);
        const std::size_t entry = 6 + 16 * i;
        file[entry] = static_cast<std::uint8_t>(pictures[i].width);
        file[entry + 1] = static_cast<std::uint8_t>(pictures[i].height);
        file[entry + 2] = 16;
        // A cursor entry holds its hotspot in these two fields, where an icon entry holds its
        // planes and bits per pixel.
        Put16(file, entry + 4, static_cast<std::uint16_t>(type == 2 ? hotspotX : 1));
        Put16(file, entry + 6, static_cast<std::uint16_t>(type == 2 ? hotspotY : 4));
        Put32(file, entry + 8, static_cast<std::uint32_t>(image.size()));
        // The image is appended after this, so the current size is its offset: 6 + 3 * 16 = 54 for
        // the first of three.
        Put32(file, entry + 12, static_cast<std::uint32_t>(file.size()));
        file.insert(file.end(), image.begin(), image.end());
    }
    return file;
}

}  // namespace

std::vector<std::uint8_t> BuildIconFile(const IconPicture& picture) {
    return Directory(1, {picture}, 0, 0);
}

std::vector<std::uint8_t> BuildCursorFile(const IconPicture& picture, int hotspotX, int hotspotY) {
    return Directory(2, {picture}, hotspotX, hotspotY);
}

std::vector<std::uint8_t> BuildIconFile(const std::vector<IconPicture>& pictures) {
    return Directory(1, pictures, 0, 0);
}

}  // namespace resources_test
