// The icon and cursor file reader on its own: choosing an image, masks, hotspots, and refusing
// malformed or truncated files without reading past them.
#include <gtest/gtest.h>

#include <memory>

#include "../gdi/dib_builder.h"
#include "icon_builder.h"
#include "resources/icon_reader.h"

namespace resources_test {
namespace {

using winplat::IconImage;
using winplat::resources::ReadIconFile;
using winplat::resources::ReadIconImages;

// An opaque square in a single palette colour, so one pixel is enough to tell which image was
// read: index 9 is red, 10 green, 12 blue and 15 white.
IconPicture Plain(int size, std::uint32_t index) {
    return {size, size, gdi_test::StandardPalette16(),
            std::vector<std::vector<std::uint32_t>>(size, std::vector<std::uint32_t>(size, index)),
            std::vector<std::string>(size, std::string(size, '.'))};
}

// Reads from a buffer of exactly the file's size, so that the sanitizer builds catch overreads.
bool Read(const std::vector<std::uint8_t>& bytes, bool cursor, IconImage& image) {
    auto exact = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), exact.get());
    return ReadIconFile(exact.get(), bytes.size(), cursor, image);
}

TEST(IconFile, PrefersThirtyTwoPixelsOverOtherSizes) {
    IconImage image;
    ASSERT_TRUE(Read(BuildIconFile({Plain(16, 9), Plain(32, 10), Plain(48, 12)}), false, image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.argb[0], 0xFF00FF00u);
    // With no 32-pixel image to prefer, the 48-pixel one wins over the 16, even though it comes
    // later in the file.
    ASSERT_TRUE(Read(BuildIconFile({Plain(16, 9), Plain(48, 12)}), false, image));
    EXPECT_EQ(image.width, 48);
}

TEST(IconFile, AllImagesInTheFilesOrderLeavingOutDamagedOnes) {
    std::vector<std::uint8_t> file = BuildIconFile({Plain(48, 12), Plain(16, 9), Plain(32, 10)});
    std::vector<IconImage> images;
    ASSERT_TRUE(ReadIconImages(file.data(), file.size(), images));
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].width, 48);
    EXPECT_EQ(images[1].width, 16);
    EXPECT_EQ(images[1].argb[0], 0xFFFF0000u);
    EXPECT_EQ(images[2].width, 32);
    // The last image cut short: the two before it remain.
    ASSERT_TRUE(ReadIconImages(file.data(), file.size() - 1, images));
    EXPECT_EQ(images.size(), 2u);
    // Five bytes cannot hold the six-byte header. The failed call must also empty the vector,
    // which still had two images from the call before.
    EXPECT_FALSE(ReadIconImages(file.data(), 5, images));
    EXPECT_TRUE(images.empty());
}

TEST(IconFile, MaskRowsFollowTheColourRowsBottomUp) {
    IconPicture picture = Plain(32, 15);
    // Transparent corners at the top left and bottom right make the row order visible: with the
    // mask read top-down, the top-left pixel would stay opaque and the bottom-left one, index 32 *
    // 31, would turn transparent.
    picture.mask[0] = "x" + std::string(31, '.');
    picture.mask[31] = std::string(31, '.') + "x";
    picture.indices[0][1] = 9;
    IconImage image;
    ASSERT_TRUE(Read(BuildIconFile(picture), false, image));
    // The colour under the mask is white, yet a transparent pixel comes out as 0, with its colour
    // cleared along with its alpha.
    EXPECT_EQ(image.argb[0], 0u);
    EXPECT_EQ(image.argb[1], 0xFFFF0000u);
    EXPECT_EQ(image.argb[2], 0xFFFFFFFFu);
    EXPECT_EQ(image.argb[32 * 32 - 1], 0u);
    EXPECT_EQ(image.argb[32 * 31], 0xFFFFFFFFu);
}

TEST(IconFile, TheKindOfFileMustMatch) {
    IconImage image;
    EXPECT_FALSE(Read(BuildCursorFile(Plain(32, 1), 0, 0), false, image));
    EXPECT_FALSE(Read(BuildIconFile(Plain(32, 1)), true, image));
    // Column 31 is the last one in a 32-pixel picture, so this is the furthest right a hotspot may
    // lie.
    ASSERT_TRUE(Read(BuildCursorFile(Plain(32, 1), 31, 0), true, image));
    EXPECT_EQ(image.hotspot.x, 31);
    EXPECT_EQ(image.hotspot.y, 0);
    // A hotspot off the picture is not a cursor.
    EXPECT_FALSE(Read(BuildCursorFile(Plain(32, 1), 32, 0), true, image));
}

TEST(IconFile, EveryTruncationIsRefused) {
    const auto whole = BuildIconFile(Plain(8, 3));
    IconImage image;
    ASSERT_TRUE(Read(whole, false, image));
    // The last row written is a mask row with one byte of pixels and three of padding. The longest
    // prefixes therefore lack nothing but padding, and are still refused.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(
            Read(std::vector<std::uint8_t>(whole.begin(), whole.begin() + length), false, image))
            << "length " << length;
    }
}

TEST(IconFile, DirectoriesPointingOutsideTheFileAreRefused) {
    IconImage image;
    auto file = BuildIconFile(Plain(8, 3));
    auto badOffset = file;
    // Entry fields are addressed from the end of the six-byte header: 12 is the image's offset and
    // 8 its length. This offset plus the length would wrap round in 32 bits and look small.
    gdi_test::Put32(badOffset, 6 + 12, 0xFFFFFFF0u);
    EXPECT_FALSE(Read(badOffset, false, image));
    auto badLength = file;
    gdi_test::Put32(badLength, 6 + 8, 0xFFFFFFFFu);
    EXPECT_FALSE(Read(badLength, false, image));
    auto manyEntries = file;
    // A directory of 500 entries would take 6 + 16 * 500 = 8006 bytes, more than this small file
    // has.
    gdi_test::Put16(manyEntries, 4, 500);
    EXPECT_FALSE(Read(manyEntries, false, image));
    auto noEntries = file;
    gdi_test::Put16(noEntries, 4, 0);
    EXPECT_FALSE(Read(noEntries, false, image));
    auto reserved = file;
    // The file's first word must be 0.
    gdi_test::Put16(reserved, 0, 1);
    EXPECT_FALSE(Read(reserved, false, image));
}

}  // namespace
}  // namespace resources_test
