// Block transfers: copies, the AND of pictures over a texture, the other raster operations, and
// clipping at the source, the target and the context's clip rectangle.
#include <gtest/gtest.h>

#include "canvas.h"
#include "core/surface.h"
#include "dib_builder.h"
#include "gdi/bitmap_store.h"
#include "winplat/surface_dc.h"

namespace gdi_test {
namespace {

// A memory context with a bitmap made from `rows` (0xRRGGBB, top row first) selected into it.
class Picture24 {
  public:
    // `rows` must hold at least one row, as the width is taken from the first; the others are
    // expected to be as long.
    explicit Picture24(const std::vector<std::vector<std::uint32_t>>& rows) {
        auto dib =
            BuildDib(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 24, {}, rows);
        bitmap_ = winplat::gdi::CreateBitmapFromPackedDib(dib.data(), dib.size());
        dc_ = CreateCompatibleDC(nullptr);
        // The object that was selected before is kept, because the destructor has to put it back.
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Picture24() {
        // The bitmap has to leave the context first: GDI does not delete a bitmap that is still
        // selected into one.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    HDC dc() const { return dc_; }

  private:
    HBITMAP bitmap_;
    HDC dc_;
    HGDIOBJ previous_;
};

std::vector<std::vector<std::uint32_t>> Solid(int width, int height, std::uint32_t pixel) {
    // The outer vector holds the rows, so a pixel is found as [y][x] and Solid(4, 3, ...) has
    // three rows of four.
    return std::vector<std::vector<std::uint32_t>>(height,
                                                   std::vector<std::uint32_t>(width, pixel));
}

// A window's surface at another scale than its source: a bitmap is enlarged from its pixels on the
// rounded device edges of each logical one; a window's pixels go to a bitmap as the first device
// pixel of each logical one; within one surface of a whole scale the device pixels are copied as
// they are.
TEST(BitBlt, AcrossScalesEachDevicePixelTakesItsLogicalPixel) {
    Picture24 source({{kBlack, kWhite, kBlue}, {kGreen, kYellow, kBlack}});
    // Four by two logical pixels become six by three device pixels. The column edges 0, 1.5, 3,
    // 4.5 and 6 round to 0, 2, 3, 5 and 6, so logical columns are two or one device pixels wide in
    // turn.
    Canvas oneAndAHalf(4, 2, kRed, {0, 0}, winplat::Scale::OfUnits(180));
    EXPECT_TRUE(BitBlt(oneAndAHalf.dc, 0, 0, 3, 2, source.dc(), 0, 0, SRCCOPY));
    // Logical columns 0 to 3 span device columns 0-1, 2, 3-4, 5; rows 0-1 and 2.
    EXPECT_EQ(Picture(*oneAndAHalf.surface), Lines({"##.bbr", "##.bbr", "ggy##r"}));

    // Two logical pixels make four device columns and two device rows. Only the upper row gets the
    // detail; the lower one stays yellow.
    Canvas doubled(2, 1, kYellow, {0, 0}, winplat::Scale::Whole(2));
    const std::uint32_t detail[] = {kBlack, kWhite, kBlue, kGreen};
    for (int x = 0; x < 4; ++x) {
        doubled.surface->Row(0)[x] = detail[x];
    }
    // Logical column 1 begins at device column 2, which holds blue.
    EXPECT_EQ(GetPixel(doubled.dc, 1, 0), winplat::ColorFromPixel(kBlue));
    Picture24 bitmap(Solid(2, 1, kRed));
    // Takes device columns 0 and 2, black and blue; the white and green between them are passed
    // over.
    EXPECT_TRUE(BitBlt(bitmap.dc(), 0, 0, 2, 1, doubled.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(bitmap.dc(), 0, 0), winplat::ColorFromPixel(kBlack));
    EXPECT_EQ(GetPixel(bitmap.dc(), 1, 0), winplat::ColorFromPixel(kBlue));

    // Logical pixel 0 is device columns 0 and 1, black and white. Both arrive in columns 2 and 3,
    // where a copy by logical pixels would have made both black.
    EXPECT_TRUE(BitBlt(doubled.dc, 1, 0, 1, 1, doubled.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(*doubled.surface), Lines({"#.#.", "yyyy"}));
}

TEST(BitBlt, SourceCopyReplacesTheBlock) {
    Picture24 source({{kBlack, kWhite, kBlue}, {kGreen, kYellow, kBlack}});
    Canvas canvas(6, 4);
    // The block's corner lands at column 2, row 1, and the red around it must stay.
    EXPECT_TRUE(BitBlt(canvas.dc, 2, 1, 3, 2, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"rrrrrr", "rr#.br", "rrgy#r", "rrrrrr"}));
}

TEST(BitBlt, SourceAndCombinesEachComponentAndWhiteLeavesTheTextureAlone) {
    const std::uint32_t texture[4] = {0xD5D8E7, 0x123456, 0xCCCFDE, 0xE0E0EF};
    const std::uint32_t picture[4] = {0xFFFFFF, 0x000000, 0xFCFEFC, 0x0F80F0};
    auto surface = std::make_shared<winplat::Surface>(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The texture shifts by one from row to row while the picture repeats, so the 16
            // pixels bring each texture value together with each picture value once.
            surface->Row(y)[x] = texture[(x + y) % 4];
        }
    }
    HDC dc = winplat::CreateSurfaceDC(surface, {0, 0}, {0, 0, 4, 4});
    Picture24 source({{picture[0], picture[1], picture[2], picture[3]},
                      {picture[0], picture[1], picture[2], picture[3]},
                      {picture[0], picture[1], picture[2], picture[3]},
                      {picture[0], picture[1], picture[2], picture[3]}});
    EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 4, source.dc(), 0, 0, SRCAND));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t below = texture[(x + y) % 4];
            // One AND over the whole pixel equals an AND of each component, as no bit carries into
            // its neighbour.
            EXPECT_EQ(surface->Pixel(x, y), below & picture[x]) << x << "," << y;
        }
    }
    EXPECT_EQ(surface->Pixel(0, 0), texture[0]);  // white: unchanged
    // 0xCCCFDE & 0xFCFEFC, component by component: CC & FC = CC, CF & FE = CE, DE & FC = DC.
    EXPECT_EQ(surface->Pixel(2, 0), 0xCCCEDCu);   // near-white: only the lowest bits go
    DeleteDC(dc);
}

TEST(BitBlt, ReadsOnlyWhatTheSourceBitmapHoldsAndLeavesTheRestOfTheBlock) {
    Picture24 source(Solid(4, 4, kBlue));
    Canvas canvas(20, 12);
    // Eight by eight pixels are asked for and four by four exist. The call still succeeds, and the
    // part without a source keeps its red.
    EXPECT_TRUE(BitBlt(canvas.dc, 2, 2, 8, 8, source.dc(), 0, 0, SRCCOPY));
    // The block starts two pixels before the source's corner, so source pixel (0, 0) lands at 12 +
    // 2, 2 + 2. Only the lower right two by two pixels of the block are drawn.
    EXPECT_TRUE(BitBlt(canvas.dc, 12, 2, 4, 4, source.dc(), -2, -2, SRCCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({
                                            "rrrrrrrrrrrrrrrrrrrr",
                                            "rrrrrrrrrrrrrrrrrrrr",
                                            "rrbbbbrrrrrrrrrrrrrr",
                                            "rrbbbbrrrrrrrrrrrrrr",
                                            "rrbbbbrrrrrrrrbbrrrr",
                                            "rrbbbbrrrrrrrrbbrrrr",
                                            "rrrrrrrrrrrrrrrrrrrr",
                                            "rrrrrrrrrrrrrrrrrrrr",
                                            "rrrrrrrrrrrrrrrrrrrr",
                                            "rrrrrrrrrrrrrrrrrrrr",
                                            "rrrrrrrrrrrrrrrrrrrr",
                                            "rrrrrrrrrrrrrrrrrrrr",
                                        }));
}

TEST(BitBlt, IsClippedAtTheTargetsEdgesAndClipRectangle) {
    Picture24 source({{kBlack, kWhite, kBlue}, {kGreen, kYellow, kBlack}, {kBlue, kBlue, kBlue}});
    Canvas canvas(4, 3);
    // The source's first row and column fall off the target, so its yellow middle pixel lands in
    // the corner.
    EXPECT_TRUE(BitBlt(canvas.dc, -1, -1, 3, 3, source.dc(), 0, 0, SRCCOPY));
    // Two of the three columns and rows fit on the target: black and white above green and yellow.
    EXPECT_TRUE(BitBlt(canvas.dc, 2, 1, 3, 3, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"y#rr", "bb#.", "rrgy"}));

    auto surface = std::make_shared<winplat::Surface>(5, 3, kRed);
    // The origin moves the block one column to the right, while the clip rectangle counts in
    // surface pixels and leaves out its right and bottom edges. That leaves columns 2 and 3 of
    // rows 1 and 2, so the first pixel drawn is source (1, 1).
    HDC clipped = winplat::CreateSurfaceDC(surface, {1, 0}, {2, 1, 4, 3});
    EXPECT_TRUE(BitBlt(clipped, 0, 0, 3, 3, source.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(*surface), Lines({"rrrrr", "rry#r", "rrbbr"}));
    DeleteDC(clipped);
}

TEST(BitBlt, OverlappingBlocksInOneSurfaceReadThePixelsAsTheyWere) {
    Canvas canvas(5, 1);
    for (int x = 0; x < 5; ++x) {
        canvas.surface->Row(0)[x] =
            std::initializer_list<std::uint32_t>{kBlack, kWhite, kBlue, kGreen, kYellow}.begin()[x];
    }
    // Moves the pixels right by one. Copied in place from left to right, the first black would
    // spread over the whole row.
    EXPECT_TRUE(BitBlt(canvas.dc, 1, 0, 4, 1, canvas.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"##.bg"}));
    // Moves them back left, where a copy from right to left would spread the last green. With both
    // directions tested, no single fixed order of copying in place passes.
    EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, 4, 1, canvas.dc, 1, 0, SRCCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"#.bgg"}));
}

TEST(BitBlt, DrawsIntoTheBitmapOfAMemoryContext) {
    Picture24 target(Solid(4, 3, kRed));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(target.dc(), brush);
    // The right and bottom edges are left out, so the figure covers columns and rows 0 to 2: a
    // black outline from the default pen around a single blue pixel. Column 3 keeps its red.
    EXPECT_TRUE(Rectangle(target.dc(), 0, 0, 3, 3));
    // The brush must be out of the context before it is deleted.
    SelectObject(target.dc(), old);
    DeleteObject(brush);
    // Starts white, a colour the bitmap does not have, so a pixel that was not copied would show.
    Canvas canvas(4, 3, kWhite);
    EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, 4, 3, target.dc(), 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"###r", "#b#r", "###r"}));
}

// Each raster operation against its own formula over pattern P, source S and destination D.
struct RopCase {
    const char* name;
    DWORD rop;
    // Works on all 32 bits, so a formula with ~ also sets the top byte, which is no part of the
    // colour; the test masks it off.
    std::uint32_t (*result)(std::uint32_t p, std::uint32_t s, std::uint32_t d);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of RopCase.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, [](std::uint32_t, std::uint32_t s, std::uint32_t) { return s; }},
    {"SRCAND", SRCAND, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s & d; }},
    {"SRCPAINT", SRCPAINT, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s | d; }},
    {"SRCINVERT", SRCINVERT, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s ^ d; }},
    {"SRCERASE", SRCERASE, [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return s & ~d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, [](std::uint32_t, std::uint32_t s, std::uint32_t) { return ~s; }},
    {"NOTSRCERASE", NOTSRCERASE,
     [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return ~(s | d); }},
    {"MERGECOPY", MERGECOPY, [](std::uint32_t p, std::uint32_t s, std::uint32_t) { return p & s; }},
    {"MERGEPAINT", MERGEPAINT,
     [](std::uint32_t, std::uint32_t s, std::uint32_t d) { return ~s | d; }},
    {"PATCOPY", PATCOPY, [](std::uint32_t p, std::uint32_t, std::uint32_t) { return p; }},
    {"PATPAINT", PATPAINT,
     [](std::uint32_t p, std::uint32_t s, std::uint32_t d) { return p | ~s | d; }},
    {"PATINVERT", PATINVERT, [](std::uint32_t p, std::uint32_t, std::uint32_t d) { return p ^ d; }},
    {"DSTINVERT", DSTINVERT, [](std::uint32_t, std::uint32_t, std::uint32_t d) { return ~d; }},
    {"BLACKNESS", BLACKNESS, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0u; }},
    {"WHITENESS", WHITENESS, [](std::uint32_t, std::uint32_t, std::uint32_t) { return ~0u; }},
};

TEST(RasterOperations, EachGivesItsOwnCombinationOfPatternSourceAndDestination) {
    // In the top component, 3C, 0F and 66, the eight bit positions hold all eight combinations of
    // a pattern, source and destination bit. Two operations with different truth tables therefore
    // differ in that component alone.
    const std::uint32_t p = 0x3C5AA5, s = 0x0FF00F, d = 0x6699CC;
    for (const RopCase& c : kRops) {
        SCOPED_TRACE(c.name);
        Picture24 source(Solid(1, 1, s));
        Canvas canvas(1, 1, d);
        // A COLORREF keeps red in its lowest byte and a pixel keeps blue there, so the pattern has
        // to be converted to reach the surface as `p`.
        HBRUSH brush = CreateSolidBrush(winplat::ColorFromPixel(p));
        HGDIOBJ old = SelectObject(canvas.dc, brush);
        EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, 1, 1, source.dc(), 0, 0, c.rop));
        // For SRCERASE, 0x0FF00F & ~0x6699CC gives 0x096003. For NOTSRCCOPY, ~0x0FF00F is
        // 0xFFF00FF0 and the mask leaves 0xF00FF0.
        EXPECT_EQ(canvas.surface->Pixel(0, 0), c.result(p, s, d) & 0xFFFFFF);
        SelectObject(canvas.dc, old);
        DeleteObject(brush);
    }
}

TEST(PatBlt, RefusesOperationsThatNeedASourceAndTakesBackwardsExtents) {
    Canvas canvas(5, 2);
    // PatBlt has no source to offer, so these fail and must leave the canvas as it was, which the
    // comparison below confirms.
    EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 5, 2, SRCCOPY));
    EXPECT_FALSE(PatBlt(canvas.dc, 0, 0, 5, 2, SRCAND));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"rrrrr", "rrrrr"}));
    // Backwards from the given pixel, that pixel included.
    EXPECT_TRUE(PatBlt(canvas.dc, 4, 1, -3, -1, PATCOPY));
    // An extent of 0 succeeds and draws nothing.
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 0, 2, PATCOPY));
    // From column 4, three columns leftwards are 4, 3 and 2, in row 1 alone. They are white, the
    // colour of a context's default brush.
    EXPECT_EQ(Picture(*canvas.surface), Lines({"rrrrr", "rr..."}));
}

TEST(BitBlt, BackwardsExtentsRunBackwardsInSourceAndTarget) {
    Picture24 source({{kBlack, kBlue, kBlue, kBlue}, {kBlack, kBlue, kBlue, kBlue}});
    Canvas canvas(10, 3);
    // From the target's column 8 and the source's column 0 leftwards: only that column exists in
    // the source.
    EXPECT_TRUE(BitBlt(canvas.dc, 8, 0, -4, 2, source.dc(), 0, 0, SRCCOPY));
    // From the source's column 3 leftwards onto the target's columns 0 to 2.
    EXPECT_TRUE(BitBlt(canvas.dc, 2, 2, -3, -1, source.dc(), 3, 1, SRCCOPY));
    // The first copy pairs target columns 8, 7, 6 and 5 with source columns 0, -1, -2 and -3, so
    // only the black of column 0 arrives. The second pairs 2, 1 and 0 with 3, 2 and 1, all blue,
    // in the bottom row only.
    EXPECT_EQ(Picture(*canvas.surface), Lines({"rrrrrrrr#r", "rrrrrrrr#r", "bbbrrrrrrr"}));
}

TEST(BitBlt, AnOperationWithoutSourceNeedsNoSourceContext) {
    Canvas canvas(3, 1);
    // PATCOPY is carried out with the context's brush alone, so the null source is never needed.
    EXPECT_TRUE(BitBlt(canvas.dc, 0, 0, 2, 1, nullptr, 0, 0, PATCOPY));
    // The same null source makes a copy fail, and the two white pixels drawn before it stay.
    EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 2, 1, nullptr, 0, 0, SRCCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"..r"}));
}

}  // namespace
}  // namespace gdi_test
