/* What the platform draws, as character pictures of small bitmaps, for the layer's pixel tests
 * (tests/platform/gdi), which hold what it printed: hatch brushes (both background modes), pattern
 * brushes, Rectangle with pens of width 0 to 7 (round corners from 3) and without a pen, narrow and
 * flat rectangles, PatBlt and BitBlt with negative extents or from a smaller source, DeleteObject
 * and DeleteDC on objects in use, and how a few calls answer bad arguments. Writes probe.txt.
 *
 *   i686-w64-mingw32-gcc -O1 -o gdi_pictures.exe gdi_pictures.c -lgdi32
 *   xvfb-run -a -s "-screen 0 1024x768x24" wine gdi_pictures.exe   (or run it on Windows)
 */
#include <stdio.h>
#include <windows.h>

static FILE* out;
/* The DC that fill and dump work on. Each scene creates its own and selects a bitmap of W by H
   into it before calling them. */
static HDC dc;
enum { W = 24 };
static int H; /* the rows of the bitmap in use */

/* Paints the whole bitmap in one colour, so that whatever a later call leaves untouched stays
   recognisable. The caller's brush is selected again before the temporary one is deleted, so a
   brush chosen earlier is still in force afterwards. */
static void fill(COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    HBRUSH old = SelectObject(dc, b);
    PatBlt(dc, 0, 0, W, H, PATCOPY);
    SelectObject(dc, old);
    DeleteObject(b);
}
/* Only exact matches get a letter. Any other value, including the CLR_INVALID that GetPixel gives
   outside the bitmap, becomes '?', so a blended or slightly different colour shows up in the
   picture. */
static char code(COLORREF c) {
    switch (c) {
        case RGB(255, 0, 0):
            return 'r';
        case RGB(0, 0, 0):
            return '#';
        case RGB(255, 255, 255):
            return '.';
        case RGB(0, 0, 255):
            return 'b';
        case RGB(0, 255, 0):
            return 'g';
        case RGB(255, 255, 0):
            return 'y';
        default:
            return '?';
    }
}
/* A top-down 32-bit DIB section, its pixels in *bits. */
static HBITMAP dib(int width, int height, DWORD** bits) {
    BITMAPINFO info = {0};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    /* The negative height puts the top row first in memory: pixel (x, y) is at index y * width +
       x, since rows of 32-bit pixels need no padding. */
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    return CreateDIBSection(NULL, &info, DIB_RGB_COLORS, (void**)bits, NULL, 0);
}
static void dump(const char* title) {
    fprintf(out, "== %s\n", title);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            fputc(code(GetPixel(dc, x, y)), out);
        fputc('\n', out);
    }
}

/* Brushes, pens of width 0 to 3, pattern brushes, deleting objects in use: a 24 x 20 bitmap. */
static void BrushesAndRectangles(void) {
    H = 20;
    DWORD* bits;
    dc = CreateCompatibleDC(NULL);
    /* Taken before a bitmap is selected, while the DC still has the 1 x 1 monochrome bitmap and
       the attributes it was created with. */
    fprintf(out, "default bitmap pixel %08lx bkmode %d bk %08lx text %08lx\n", GetPixel(dc, 0, 0),
            GetBkMode(dc), GetBkColor(dc), GetTextColor(dc));
    HBITMAP bmp = dib(W, H, &bits);
    HGDIOBJ oldbmp = SelectObject(dc, bmp);
    /* Column 27, where the bitmap ends at column 23. */
    fprintf(out, "getpixel outside %08lx\n", GetPixel(dc, W + 3, 1));

    /* In the order of the HS_ constants, 0 to 5, because the loop index serves both as the hatch
       style and as the index of its name. */
    const char* names[] = {"HORIZONTAL", "VERTICAL", "FDIAGONAL",
                           "BDIAGONAL",  "CROSS",    "DIAGCROSS"};
    for (int hs = 0; hs < 6; ++hs) {
        char t[100];
        /* 1 is TRANSPARENT and 2 is OPAQUE. The gaps between the black hatch lines keep the red
           fill in the first mode and take the white background colour in the second. */
        for (int mode = 1; mode <= 2; ++mode) {
            fill(RGB(255, 0, 0));
            SetBkMode(dc, mode);
            SetBkColor(dc, RGB(255, 255, 255));
            HBRUSH h = CreateHatchBrush(hs, RGB(0, 0, 0));
            HBRUSH old = SelectObject(dc, h);
            /* Columns 3 to 19 and rows 2 to 10. Hatches are aligned to the DC's brush origin, not
               to the shape, so this area and the rectangle below it share one grid. */
            PatBlt(dc, 3, 2, 17, 9, PATCOPY);
            /* The null pen stays selected after the loop; PatBlt uses no pen, and the rectangles
               further down select their own. */
            SelectObject(dc, GetStockObject(NULL_PEN));
            Rectangle(dc, 3, 12, 20, 19);
            SelectObject(dc, old);
            DeleteObject(h);
            sprintf(t, "hatch %s mode %s: PatBlt(3,2,17,9) / Rectangle nullpen(3,12,20,19)",
                    names[hs], mode == 1 ? "TRANSPARENT" : "OPAQUE");
            dump(t);
        }
    }
    SetBkMode(dc, OPAQUE);

    /* The pen width, then the corners as Rectangle takes them; a width of -1 stands for the null
       pen. The cases with left 5 narrow the shape to 0, 1, 2 and 3 columns, and to 4 for pen 2, to
       show where the interior vanishes. The one from (14,12) to (4,4) has its corners swapped. */
    struct {
        int w;
        int l, t, r, b;
    } rects[] = {
        {1, 2, 2, 10, 8}, {2, 4, 4, 14, 12}, {3, 4, 4, 14, 12},  {0, 4, 4, 14, 12},
        {1, 5, 5, 5, 12}, {1, 5, 5, 6, 12},  {1, 5, 5, 7, 12},   {1, 5, 5, 8, 12},
        {2, 5, 5, 5, 12}, {2, 5, 5, 6, 12},  {2, 5, 5, 7, 12},   {2, 5, 5, 8, 12},
        {2, 5, 5, 9, 12}, {1, 14, 12, 4, 4}, {-1, 4, 4, 14, 12},
    };
    for (unsigned i = 0; i < sizeof rects / sizeof rects[0]; ++i) {
        fill(RGB(255, 0, 0));
        HPEN pen = rects[i].w >= 0 ? CreatePen(PS_SOLID, rects[i].w, RGB(0, 0, 255))
                                   : (HPEN)GetStockObject(NULL_PEN);
        HBRUSH br = CreateSolidBrush(RGB(0, 255, 0));
        HGDIOBJ op = SelectObject(dc, pen);
        HGDIOBJ ob = SelectObject(dc, br);
        BOOL ok = Rectangle(dc, rects[i].l, rects[i].t, rects[i].r, rects[i].b);
        SelectObject(dc, op);
        SelectObject(dc, ob);
        /* For the width -1 this is the stock null pen, on which DeleteObject does no harm, so the
           case needs no branch. */
        DeleteObject(pen);
        DeleteObject(br);
        char t[100];
        sprintf(t, "Rectangle pen %d (%d,%d,%d,%d) -> %d", rects[i].w, rects[i].l, rects[i].t,
                rects[i].r, rects[i].b, ok);
        dump(t);
    }

    /* Pattern brush from a 3x2 bitmap: alignment to the device origin. */
    {
        /* Pixels in the bitmap are 0x00RRGGBB, the reverse of a COLORREF: 0x0000FF is blue here
           but red as a COLORREF. With three pixels to a row, pb[3] starts the second row. */
        DWORD* pb;
        HBITMAP pbmp = dib(3, 2, &pb);
        pb[0] = 0x000000;
        pb[1] = 0xFFFFFF;
        pb[2] = 0x0000FF; /* black white blue */
        pb[3] = 0x00FF00;
        pb[4] = 0xFFFF00;
        pb[5] = 0xFF0000; /* green yellow red */
        fill(RGB(255, 0, 0));
        HBRUSH pat = CreatePatternBrush(pbmp);
        HGDIOBJ ob = SelectObject(dc, pat);
        /* With the pattern aligned to the origin, pixel (1,1) takes column 1 % 3 = 1 and row 1 % 2
           = 1, which is pb[4], yellow. Aligned to the rectangle's corner, it would be black. */
        PatBlt(dc, 1, 1, 10, 7, PATCOPY);
        SetBkMode(dc, TRANSPARENT);
        /* Here the first pixel is (12,1), pattern column 0 and row 1, so it is green; apart from
           that shift, a difference from the first area would come from the background mode. */
        PatBlt(dc, 12, 1, 10, 7, PATCOPY);
        SetBkMode(dc, OPAQUE);
        SelectObject(dc, ob);
        /* The brush is deselected but still exists; the PatBlt that follows shows whether it can
           draw without the bitmap it was made from. */
        fprintf(out, "DeleteObject(pattern bitmap) -> %d\n", DeleteObject(pbmp));
        ob = SelectObject(dc, pat);
        PatBlt(dc, 1, 10, 10, 7, PATCOPY);
        SelectObject(dc, ob);
        DeleteObject(pat);
        dump(
            "pattern 3x2 [# . b / g y r] PatBlt(1,1,10,7) opaque, (12,1,10,7) transparent, after "
            "bitmap deleted (1,10,10,7)");
    }

    /* DeleteObject of a selected brush. */
    {
        fill(RGB(255, 0, 0));
        HBRUSH br = CreateSolidBrush(RGB(0, 0, 255));
        HGDIOBJ ob = SelectObject(dc, br);
        /* Each result is kept in its own variable because the order of these calls is the
           experiment: delete while selected, draw, deselect, delete again. C does not fix the
           order in which the arguments of one fprintf are evaluated. */
        BOOL del = DeleteObject(br);
        PatBlt(dc, 0, 0, 4, 4, PATCOPY);
        /* Pixel (1,1) lies inside the 4 x 4 area just drawn: 'b' means that the brush still
           paints, 'r' that the red fill was left alone. */
        char drawn = code(GetPixel(dc, 1, 1));
        HGDIOBJ back = SelectObject(dc, ob);
        BOOL del2 = DeleteObject(br);
        fprintf(out,
                "DeleteObject(selected brush) -> %d; draws %c afterwards; SelectObject back "
                "returned it %d; DeleteObject again -> %d\n",
                del, drawn, back == br, del2);
        HPEN pen = CreatePen(PS_SOLID, 1, 0);
        HGDIOBJ op = SelectObject(dc, pen);
        fprintf(out, "DeleteObject(selected pen) -> %d\n", DeleteObject(pen));
        SelectObject(dc, op);
        fprintf(out, "DeleteObject(pen after deselect) -> %d\n", DeleteObject(pen));
        /* The bitmap is still selected in dc, and the steps below go on using it, so their output
           also tells what this call did to it. */
        fprintf(out, "DeleteObject(selected bitmap) -> %d\n", DeleteObject(bmp));
        fprintf(out, "DeleteObject(stock) -> %d\n", DeleteObject(GetStockObject(WHITE_BRUSH)));
        HDC other = CreateCompatibleDC(NULL);
        /* A bitmap can be selected into only one DC at a time, and dc still holds this one; the
           printed pointer is the answer to the second attempt. */
        fprintf(out, "select bitmap into second dc -> %p\n", SelectObject(other, bmp));
        DeleteDC(other);
    }

    /* BitBlt from a smaller source and with SRCAND; source clipping. */
    {
        DWORD* sb;
        HDC sdc = CreateCompatibleDC(NULL);
        HBITMAP sbmp = dib(4, 4, &sb);
        for (int i = 0; i < 16; ++i)
            sb[i] = 0x0000FF;
        HGDIOBJ os = SelectObject(sdc, sbmp);
        fill(RGB(255, 0, 0));
        /* Only columns 2 to 5 and rows 2 to 5 have source pixels behind them; the rest of the 8 x
           8 area shows what is done where the source ends. */
        BOOL ok = BitBlt(dc, 2, 2, 8, 8, sdc, 0, 0, SRCCOPY);
        /* Source pixel (0,0) falls on (14,4), so only columns 14 and 15 of rows 4 and 5 have a
           source. */
        BOOL ok2 = BitBlt(dc, 12, 2, 4, 4, sdc, -2, -2, SRCCOPY);
        char t[100];
        sprintf(t, "BitBlt 8x8 from 4x4 blue at (2,2) -> %d; 4x4 from (-2,-2) at (12,2) -> %d", ok,
                ok2);
        dump(t);
        SelectObject(sdc, os);
        DeleteObject(sbmp);
        DeleteDC(sdc);
    }
    /* The bitmap is deselected before it is deleted, and the DC goes last. */
    SelectObject(dc, oldbmp);
    DeleteObject(bmp);
    DeleteDC(dc);
}

/* Negative extents, pens of width 3 to 7, flat rectangles, bad arguments: a 24 x 16 bitmap. */
static void WidePensAndExtents(void) {
    H = 16;
    DWORD* bits;
    dc = CreateCompatibleDC(NULL);
    HBITMAP bmp = dib(W, H, &bits);
    SelectObject(dc, bmp);
    fill(RGB(255, 0, 0));
    /* This brush stays in force for the whole scene: fill and the pen loop put it back, so it also
       fills the pen 2 rectangles near the end. */
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    /* White on the red fill shows which columns left of 6 and rows above 4 are covered, and
       whether the starting pixel itself belongs to them. The next call has no width at all. */
    BOOL a = PatBlt(dc, 6, 4, -3, -2, PATCOPY);
    BOOL b = PatBlt(dc, 10, 4, 0, 3, PATCOPY);
    char t[200];
    sprintf(t, "PatBlt(6,4,-3,-2) -> %d, PatBlt(10,4,0,3) -> %d", a, b);
    dump(t);
    {
        DWORD* sb;
        HDC sdc = CreateCompatibleDC(NULL);
        HBITMAP sbmp = dib(4, 4, &sb);
        /* The first column is black and the others blue, so the picture tells whether a negative
           width mirrors the source or only moves the area. */
        for (int i = 0; i < 16; ++i)
            sb[i] = (i % 4 == 0) ? 0x000000 : 0x0000FF;
        SelectObject(sdc, sbmp);
        fill(RGB(255, 0, 0));
        BOOL c = BitBlt(dc, 8, 2, -4, 3, sdc, 0, 0, SRCCOPY);
        BOOL d = BitBlt(dc, 12, 8, 3, -3, sdc, 0, 0, SRCCOPY);
        sprintf(t, "BitBlt(8,2,-4,3) src col0 black -> %d; BitBlt(12,8,3,-3) -> %d", c, d);
        dump(t);
        DeleteDC(sdc);
    }
    /* A pen is centred on the outline, which runs along columns 5 to 18 and rows 4 to 12. Width 7
       reaches 3 pixels further, to columns 2 to 21 and rows 1 to 15, the last row of the bitmap; a
       wider pen would be cut off. */
    for (int w = 3; w <= 7; ++w) {
        fill(RGB(255, 0, 0));
        HPEN pen = CreatePen(PS_SOLID, w, RGB(0, 0, 255));
        HGDIOBJ op = SelectObject(dc, pen);
        HBRUSH br = CreateSolidBrush(RGB(0, 255, 0));
        HGDIOBJ ob = SelectObject(dc, br);
        Rectangle(dc, 5, 4, 19, 13);
        SelectObject(dc, op);
        SelectObject(dc, ob);
        DeleteObject(pen);
        DeleteObject(br);
        sprintf(t, "Rectangle pen %d (5,4,19,13)", w);
        dump(t);
    }
    /* Rectangle with pen 2 and 1-pixel height */
    fill(RGB(255, 0, 0));
    {
        HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 255));
        HGDIOBJ op = SelectObject(dc, pen);
        Rectangle(dc, 3, 3, 10, 4);
        Rectangle(dc, 3, 7, 10, 9);
        SelectObject(dc, op);
        DeleteObject(pen);
        dump("pen2 Rectangle(3,3,10,4) and (3,7,10,9)");
    }
    /* SetPixel returns the colour it set, as a COLORREF with red in the lowest byte: RGB(1, 2, 3)
       prints as 00030201. Column 100 is outside the bitmap. */
    COLORREF inside = SetPixel(dc, 1, 1, RGB(1, 2, 3));
    COLORREF outside = SetPixel(dc, 100, 1, RGB(1, 2, 3));
    fprintf(out, "SetPixel -> %08lx, outside -> %08lx\n", inside, outside);
    /* A call of its own, so that GetBkMode in the next line surely runs after it and shows whether
       the invalid mode was stored. */
    int badMode = SetBkMode(dc, 5);
    fprintf(out, "SetBkMode(5) -> %d then mode %d\n", badMode, GetBkMode(dc));
    HDC mem = CreateCompatibleDC(NULL);
    /* SelectObject returns the object it replaces, which is how the brush of a new DC is found
       out. */
    HGDIOBJ def = SelectObject(mem, GetStockObject(NULL_BRUSH));
    fprintf(out, "default brush is WHITE_BRUSH %d\n", def == GetStockObject(WHITE_BRUSH));
    BOOL first = DeleteDC(mem);
    /* From here on mem is a handle already deleted, passed on purpose to see what the calls
       return; the separate statements fix their order. */
    BOOL second = DeleteDC(mem);
    int onDeleted = SetBkMode(mem, 1);
    fprintf(out, "DeleteDC %d, again %d, SetBkMode on deleted %d\n", first, second, onDeleted);
}

/* The scenes share only the output file, since each sets H and dc for itself; probe.txt is made in
   the current folder. */
int main(void) {
    out = fopen("probe.txt", "w");
    BrushesAndRectangles();
    WidePensAndExtents();
    fclose(out);
    return 0;
}
