// The icon and the cursor files: one 32 x 32 image, 4 bits on the standard palette, a 1-bit
// mask whose transparent pixels leave the screen as it is, and the cursor's hotspot.
#include <gtest/gtest.h>

#include "resource_files.h"

namespace restest {
namespace {

constexpr int kSize = 32;

struct IconFormat {
    const char* file;
    std::uint16_t type;  // 1 icon, 2 cursor
    // Icon: planes and bit count; cursor: the hotspot.
    std::uint16_t fieldA, fieldB;
};

const IconFormat kIcons[] = {{"dublorex.ico", 1, 1, 4}, {"dublorex.cur", 2, 0, 0}};

void PrintTo(const IconFormat& p, std::ostream* os) {
    *os << p.file;
}

class IconFileFormat : public testing::TestWithParam<IconFormat> {};

TEST_P(IconFileFormat, OneFourBitImageWithMask) {
    const IconFormat& want = GetParam();
    Bytes data = ReadBytes(ResPath(want.file));
    std::string error;
    auto file = ParseIconFile(data, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->type, want.type);
    EXPECT_EQ(file->count, 1);
    EXPECT_EQ(file->width, kSize);
    EXPECT_EQ(file->height, kSize);
    EXPECT_EQ(file->colorCount, 16);
    EXPECT_EQ(file->reserved, 0);
    EXPECT_EQ(file->planesOrHotspotX, want.fieldA);
    EXPECT_EQ(file->bitCountOrHotspotY, want.fieldB);
    EXPECT_EQ(file->imageOffset, 6u + 16u);
    EXPECT_EQ(file->bytesInRes, data.size() - file->imageOffset);
    EXPECT_EQ(file->image.byteSize, file->bytesInRes);

    const InfoHeader& h = file->image.header;
    EXPECT_EQ(h.size, 40u);
    EXPECT_EQ(h.width, kSize);
    EXPECT_EQ(h.height, 2 * kSize) << "colour rows and mask rows";
    EXPECT_EQ(h.planes, 1);
    EXPECT_EQ(h.bitCount, 4);
    EXPECT_EQ(h.compression, 0u);
    EXPECT_EQ(h.sizeImage, kSize * 16u + kSize * 4u);
    EXPECT_EQ(file->image.palette, StandardPalette());
}

// Where the mask is set the colour bits are black, so that the screen shows through unchanged
// (AND with all ones, then XOR with zero); the figure itself is opaque and not the whole square.
TEST_P(IconFileFormat, TransparentPixelsLeaveTheScreenUnchanged) {
    IconFile file = LoadIconPicture(GetParam().file);
    const Dib& image = file.image;
    ASSERT_EQ(image.mask.size(), std::size_t{kSize * kSize});
    int transparent = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (image.Transparent(x, y)) {
                ++transparent;
                EXPECT_EQ(image.index[y * kSize + x], 0) << x << "," << y;
            }
        }
    }
    EXPECT_GT(transparent, kSize * kSize / 5);
    EXPECT_LT(transparent, kSize * kSize * 4 / 5);
}

INSTANTIATE_TEST_SUITE_P(Res, IconFileFormat, testing::ValuesIn(kIcons), [](const auto& info) {
    return info.param.type == 1 ? std::string("icon") : std::string("cursor");
});

// Transparent pixels that cannot be reached from the border through other transparent pixels:
// the holes enclosed by the figure.
int EnclosedTransparentPixels(const Dib& image) {
    std::vector<bool> open(kSize * kSize, false);
    std::vector<int> stack;
    for (int i = 0; i < kSize; ++i) {
        for (int border : {i, (kSize - 1) * kSize + i, i * kSize, i * kSize + kSize - 1}) {
            stack.push_back(border);
        }
    }
    while (!stack.empty()) {
        int p = stack.back();
        stack.pop_back();
        if (open[p] || !image.mask[p]) {
            continue;
        }
        open[p] = true;
        int x = p % kSize, y = p / kSize;
        if (x > 0)
            stack.push_back(p - 1);
        if (x + 1 < kSize)
            stack.push_back(p + 1);
        if (y > 0)
            stack.push_back(p - kSize);
        if (y + 1 < kSize)
            stack.push_back(p + kSize);
    }
    int enclosed = 0;
    for (int p = 0; p < kSize * kSize; ++p) {
        enclosed += image.mask[p] && !open[p];
    }
    return enclosed;
}

// The cursor's tip is its top-left pixel, which is the hotspot: a click lands where it points.
// The far corners of the top row and left column are see-through, the handle reaches the
// bottom-right corner, and the rings enclose a see-through lens.
TEST(Cursor, TipAtTheHotspotLensSeeThroughHandleInTheCorner) {
    IconFile file = LoadIconPicture("dublorex.cur");
    const Dib& image = file.image;
    ASSERT_EQ(image.mask.size(), std::size_t{kSize * kSize});
    EXPECT_EQ(file.planesOrHotspotX, 0);
    EXPECT_EQ(file.bitCountOrHotspotY, 0);
    EXPECT_FALSE(image.Transparent(0, 0));
    Rgb tip = image.At(0, 0);
    EXPECT_GT(tip.g, tip.r);
    EXPECT_GT(tip.g, tip.b);
    EXPECT_TRUE(image.Transparent(kSize - 1, 0));
    EXPECT_TRUE(image.Transparent(0, kSize - 1));
    EXPECT_FALSE(image.Transparent(kSize - 1, kSize - 1));
    EXPECT_GE(EnclosedTransparentPixels(image), 25);
}

}  // namespace
}  // namespace restest
