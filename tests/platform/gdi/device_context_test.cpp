// Device contexts and objects: the defaults, SelectObject handing back the previous object,
// DeleteObject refusing selected objects, DeleteDC ending a context, and handles that fail quietly.
#include <gtest/gtest.h>

#include <thread>

#include "canvas.h"
#include "core/handle_table.h"
#include "core/surface.h"
#include "dib_builder.h"
#include "gdi/bitmap_store.h"
#include "winplat/surface_dc.h"

namespace gdi_test {
namespace {

// Only the bottom right pixel is green, which shows whether rows or columns are swapped. The
// caller deletes the bitmap.
HBITMAP SmallBitmap() {
    auto dib = BuildDib(2, 2, 24, {}, {{kBlue, kBlue}, {kBlue, kGreen}});
    return winplat::gdi::CreateBitmapFromPackedDib(dib.data(), dib.size());
}

TEST(DeviceContext, StartsWithThePlatformDefaults) {
    Canvas canvas(2, 2);
    HDC memory = CreateCompatibleDC(nullptr);
    for (HDC dc : {canvas.dc, memory}) {
        EXPECT_EQ(GetBkMode(dc), OPAQUE);
        EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
        EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
        // SelectObject returns what it replaces, so putting in another stock object is how the
        // default is read. Stock handles stay the same between calls, which makes comparing them
        // meaningful.
        EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), GetStockObject(BLACK_PEN));
        EXPECT_EQ(SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT)), GetStockObject(SYSTEM_FONT));
    }
    // A new memory context holds a 1 x 1 black bitmap.
    EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 0, 0));
    // Just past the only pixel: being outside the bitmap is reported as an error value, not as
    // black.
    EXPECT_EQ(GetPixel(memory, 1, 0), CLR_INVALID);
    DeleteDC(memory);
}

TEST(DeviceContext, TheDefaultPenAndBrushDrawABlackOutlineAroundWhite) {
    Canvas canvas(4, 3);
    EXPECT_TRUE(Rectangle(canvas.dc, 0, 0, 4, 3));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"####", "#..#", "####"}));
}

TEST(SelectObject, HandsBackThePreviousObjectOfTheSameKind) {
    Canvas canvas(2, 2);
    HBRUSH first = CreateSolidBrush(RGB(1, 2, 3));
    HBRUSH second = CreateHatchBrush(HS_CROSS, RGB(4, 5, 6));
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(7, 8, 9));

    // The defaults are kept so that both test objects can be taken out again at the end.
    HGDIOBJ defaultBrush = SelectObject(canvas.dc, first);
    HGDIOBJ defaultPen = SelectObject(canvas.dc, pen);
    EXPECT_EQ(defaultBrush, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(defaultPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.dc, second), first);
    // Selecting the brush that is already in place is no error and hands back that same brush.
    EXPECT_EQ(SelectObject(canvas.dc, second), second);
    EXPECT_EQ(SelectObject(canvas.dc, defaultBrush), second);
    EXPECT_EQ(SelectObject(canvas.dc, defaultPen), pen);

    // None of the three is selected any more, so every deletion must succeed; one still held by
    // the context would be refused.
    for (HGDIOBJ object :
         {static_cast<HGDIOBJ>(first), static_cast<HGDIOBJ>(second), static_cast<HGDIOBJ>(pen)}) {
        EXPECT_TRUE(DeleteObject(object));
    }
}

TEST(SelectObject, PutsBitmapsOnlyIntoMemoryContextsAndOneContextAtATime) {
    Canvas canvas(2, 2);
    HBITMAP bitmap = SmallBitmap();
    // A surface context draws on its surface and can't be pointed at a bitmap.
    EXPECT_EQ(SelectObject(canvas.dc, bitmap), nullptr);

    HDC first = CreateCompatibleDC(canvas.dc);
    HDC second = CreateCompatibleDC(nullptr);
    HGDIOBJ defaultBitmap = SelectObject(first, bitmap);
    EXPECT_NE(defaultBitmap, nullptr);
    // The bitmap is still in the first context, so the second one refuses it and keeps its own.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(GetPixel(first, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(first, 2, 0), CLR_INVALID);

    // Once the first context lets it go, the second may take it.
    EXPECT_EQ(SelectObject(first, defaultBitmap), bitmap);
    // The second context returns the same default handle as the first, so the default bitmap,
    // unlike an ordinary one, is shared between contexts.
    EXPECT_EQ(SelectObject(second, bitmap), defaultBitmap);
    // Deleted with the bitmap still selected; the next line succeeds only because ending the
    // context lets go of it.
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(first));
}

TEST(DeleteObject, RefusesAnObjectSelectedIntoAContextWhichKeepsDrawingWithIt) {
    Canvas canvas(3, 1);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(canvas.dc, brush);
    // The refusal must leave the brush working, which the blue pixel drawn next confirms.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 1, 1, PATCOPY));
    EXPECT_EQ(SelectObject(canvas.dc, old), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // Gone now: it can be neither deleted again nor selected.
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(canvas.dc, brush), nullptr);
    // The failed selection has left the default white brush in place, so this pixel turns white,
    // not blue.
    EXPECT_TRUE(PatBlt(canvas.dc, 1, 0, 1, 1, PATCOPY));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"b.r"}));
}

TEST(DeleteObject, LeavesStockObjectsInService) {
    // Reports success yet deletes nothing: the rectangle below still gets its black outline and
    // white centre from these two objects.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    Canvas canvas(3, 3);
    EXPECT_TRUE(Rectangle(canvas.dc, 0, 0, 3, 3));
    EXPECT_EQ(Picture(*canvas.surface), Lines({"###", "#.#", "###"}));
}

TEST(DeleteObject, TakesOnlyGraphicsObjects) {
    Canvas canvas(1, 1);
    // A context is ended by DeleteDC alone. The check that follows shows that it still answers
    // after the refused call.
    EXPECT_FALSE(DeleteObject(canvas.dc));
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(DeleteDC, EndsTheContextAndReleasesWhatWasSelectedIntoIt) {
    auto surface = std::make_shared<winplat::Surface>(2, 2, kRed);
    HDC dc = winplat::CreateSurfaceDC(surface, {0, 0}, {0, 0, 2, 2});
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    // The brush is left selected on purpose, so that deleting it at the end of the test shows
    // whether DeleteDC released it.
    SelectObject(dc, brush);
    EXPECT_TRUE(DeleteDC(dc));

    // From here the handle is dead, and each call has to report that with its own failure value:
    // FALSE, 0, CLR_INVALID or null.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(Rectangle(dc, 0, 0, 2, 2));
    EXPECT_FALSE(PatBlt(dc, 0, 0, 2, 2, PATCOPY));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
    EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_FALSE(TextOutA(dc, 0, 0, "x", 1));
    // Returns nothing to check, so the test only asks that it does no harm to the surface.
    winplat::SetSurfaceDCGeometry(dc, {0, 0}, {0, 0, 2, 2});
    // The test's own reference keeps the surface alive after its context is gone, so it can
    // confirm that none of the failed calls drew.
    EXPECT_EQ(Picture(*surface), Lines({"rr", "rr"}));

    EXPECT_TRUE(DeleteObject(brush));
}

TEST(DeleteDC, ReleasesTheBitmapOfAMemoryContext) {
    HBITMAP bitmap = SmallBitmap();
    HDC memory = CreateCompatibleDC(nullptr);
    SelectObject(memory, bitmap);
    // Refused while the context holds the bitmap; the same call succeeds once the context has
    // ended.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST(Handles, UnknownHandlesFailQuietly) {
    // Made-up values standing for handles that were never given out.
    HDC bogusDC = reinterpret_cast<HDC>(0x7FFF0);
    Canvas canvas(1, 1);
    HGDIOBJ bogusObject = reinterpret_cast<HGDIOBJ>(0x7FFF4);
    EXPECT_EQ(CreateCompatibleDC(bogusDC), nullptr);
    EXPECT_EQ(SelectObject(bogusDC, GetStockObject(BLACK_BRUSH)), nullptr);
    EXPECT_EQ(SelectObject(canvas.dc, bogusObject), nullptr);
    // A live handle of the wrong kind must be refused just like an unknown one.
    EXPECT_EQ(SelectObject(canvas.dc, canvas.dc), nullptr);
    EXPECT_FALSE(DeleteObject(bogusObject));
    // An unknown handle on either side is enough to make the copy fail, so both positions are
    // tried.
    EXPECT_FALSE(BitBlt(canvas.dc, 0, 0, 1, 1, bogusDC, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(bogusDC, 0, 0, 1, 1, canvas.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(SetBkColor(bogusDC, 0), CLR_INVALID);
    EXPECT_EQ(GetBkMode(bogusDC), 0);
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32A(bogusDC, "x", 1, &size));
    EXPECT_EQ(SetPixel(bogusDC, 0, 0, 0), static_cast<COLORREF>(-1));
    // Nine is a gap in the platform's numbering of stock objects, and -1 lies below its start.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(CreatePen(1 /* dashes: not provided */, 1, 0), nullptr);
    // Most of the failing calls had no live context to draw on, but the copy into this one did, so
    // its pixel must still be red.
    EXPECT_EQ(Picture(*canvas.surface), Lines({"r"}));
}

TEST(Handles, ObjectsAreCountedAndDeletingThemGivesTheirHandlesBack) {
    GetStockObject(WHITE_BRUSH);  // the stock objects are made once, on first use
    // The table already holds the stock brushes and may hold more, so the test compares with these
    // starting counts instead of fixed numbers.
    const auto brushes = winplat::Handles().Count(winplat::ObjectKind::Brush);
    const auto contexts = winplat::Handles().Count(winplat::ObjectKind::DeviceContext);
    HBRUSH brush = CreateSolidBrush(0);
    HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(winplat::Handles().Count(winplat::ObjectKind::Brush), brushes + 1);
    EXPECT_EQ(winplat::Handles().Count(winplat::ObjectKind::DeviceContext), contexts + 1);
    DeleteObject(brush);
    DeleteDC(memory);
    EXPECT_EQ(winplat::Handles().Count(winplat::ObjectKind::Brush), brushes);
    EXPECT_EQ(winplat::Handles().Count(winplat::ObjectKind::DeviceContext), contexts);
}

TEST(SurfaceDC, GeometryMovesTheOriginAndTheClipAndDrawingIsRecordedAsDamage) {
    auto surface = std::make_shared<winplat::Surface>(6, 4, kRed);
    HDC dc = winplat::CreateSurfaceDC(surface, {0, 0}, {0, 0, 6, 4});
    RECT damage;
    // Filling the surface on creation isn't drawing, so it starts without damage.
    EXPECT_FALSE(surface->TakeDamage(damage));

    winplat::SetSurfaceDCGeometry(dc, {3, 1}, {2, 0, 5, 3});
    // With the origin at (3, 1) the block begins at surface (1, 1) and reaches past the right and
    // bottom. The clip leaves columns 2 to 4 and rows 1 and 2, and the damage must be that clipped
    // part, not the block asked for.
    EXPECT_TRUE(PatBlt(dc, -2, 0, 10, 10, PATCOPY));
    EXPECT_EQ(Picture(*surface), Lines({"rrrrrr", "rr...r", "rr...r", "rrrrrr"}));
    ASSERT_TRUE(surface->TakeDamage(damage));
    EXPECT_EQ(damage.left, 2);
    EXPECT_EQ(damage.top, 1);
    EXPECT_EQ(damage.right, 5);
    EXPECT_EQ(damage.bottom, 3);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    // Logical 2 is surface column 3 + 2 = 5, and the clip's right edge of 5 is exclusive. The
    // pixel exists on the surface but can't be read through this context.
    EXPECT_EQ(GetPixel(dc, 2, 0), CLR_INVALID);  // outside the clip

    // Logical (1, 1) is surface (4, 2), the last pixel inside the clip.
    EXPECT_EQ(SetPixel(dc, 1, 1, RGB(0, 0, 255)), RGB(0, 0, 255));
    EXPECT_EQ(SetPixel(dc, 2, 0, RGB(0, 0, 255)), static_cast<COLORREF>(-1));  // outside the clip
    // Taking the damage earlier emptied it, so only the one new pixel is reported. A union with
    // the block would start at (2, 1), and counting the refused pixel would reach further right.
    ASSERT_TRUE(surface->TakeDamage(damage));
    EXPECT_EQ(damage.left, 4);
    EXPECT_EQ(damage.top, 2);
    EXPECT_EQ(damage.right, 5);
    EXPECT_EQ(damage.bottom, 3);
    DeleteDC(dc);
}

TEST(SurfaceDC, SettingsSurviveGeometryChangesAndBelongToTheirOwnContext) {
    Canvas first(1, 1);
    Canvas second(1, 1);
    SetBkMode(first.dc, TRANSPARENT);
    SetTextColor(first.dc, RGB(1, 2, 3));
    // Even an unchanged geometry goes through the update, which must not reset the mode or the
    // text colour.
    winplat::SetSurfaceDCGeometry(first.dc, {0, 0}, {0, 0, 1, 1});
    EXPECT_EQ(GetBkMode(first.dc), TRANSPARENT);
    EXPECT_EQ(GetTextColor(first.dc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkMode(second.dc), OPAQUE);
    // An unknown mode returns 0, the same value as for a dead context, and leaves the current mode
    // alone.
    EXPECT_EQ(SetBkMode(first.dc, 7), 0);
    EXPECT_EQ(GetBkMode(first.dc), TRANSPARENT);
}

// The worker's drawing on the window while the window's thread paints it, through one context.
TEST(DeviceContext, TwoThreadsMayDrawThroughOneContextAtOnce) {
    Canvas canvas(40, 20);
    // Each thread has its own brush but shares the context, so the other thread may swap brushes
    // between any two of these calls, and `old` may be the other thread's brush.
    auto draw = [&](COLORREF color) {
        HBRUSH brush = CreateSolidBrush(color);
        for (int i = 0; i < 500; ++i) {
            HGDIOBJ old = SelectObject(canvas.dc, brush);
            // The right edge runs from 1 to 40, so the shapes range from a single column to the
            // whole canvas.
            Rectangle(canvas.dc, 0, 0, 1 + i % 40, 20);
            SelectObject(canvas.dc, old);
            SetTextColor(canvas.dc, color);
        }
        // May be refused if the other thread has put this brush back into the context, so the
        // result isn't checked.
        DeleteObject(brush);
    };
    std::thread worker(draw, RGB(0, 255, 0));
    draw(RGB(0, 0, 255));
    // The worker uses the canvas by reference, so it must finish before the pixels are read and
    // the canvas goes away.
    worker.join();
    // Unordered selections may leave either brush selected; every pixel is still one of the drawn
    // colours.
    SelectObject(canvas.dc, GetStockObject(WHITE_BRUSH));
    // Picture writes '?' for a colour outside its palette, so finding none means no pixel holds a
    // mixture of two writes. Which brush won at each pixel depends on timing and is left open.
    EXPECT_EQ(Picture(*canvas.surface).find('?'), std::string::npos);
}

}  // namespace
}  // namespace gdi_test
