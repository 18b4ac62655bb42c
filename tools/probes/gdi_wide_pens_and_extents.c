/* What the platform draws for PatBlt and BitBlt with negative extents, Rectangle with pens of
 * width 3 to 7 (round corners) and with a two-pixel pen on rectangles one and two pixels high, and
 * how a few calls answer bad arguments. Writes character pictures to probe2.txt.
 *
 *   i686-w64-mingw32-gcc -O1 -o gdi_wide_pens_and_extents.exe gdi_wide_pens_and_extents.c -lgdi32
 *   xvfb-run -a -s "-screen 0 1024x768x24" wine gdi_wide_pens_and_extents.exe
 *
 * The layer's pixel tests (tests/platform/gdi) hold what it printed. */
#include <stdio.h>
#include <windows.h>
/* Draws a series of GDI edge cases into a 24 by 16 memory bitmap and writes each result as text,
   so that drawn pixels and return values can be compared. Each picture starts from a red fill,
   runs the calls in question, then reads the bitmap back pixel by pixel. The helpers share the
   output file and the device context, so main must open and create both before calling them. */
static FILE* out;
static HDC dc;
enum { W = 24, H = 16 };
/* Puts the previous brush back before deleting its own, because GDI objects must not be deleted
   while selected. The caller's brush therefore survives a fill. */
static void fill(COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    HBRUSH o = SelectObject(dc, b);
    PatBlt(dc, 0, 0, W, H, PATCOPY);
    SelectObject(dc, o);
    DeleteObject(b);
}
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
        /* A blended or unexpected colour shows up as a question mark instead of passing for a
           neighbouring one. */
        default:
            return '?';
    }
}
static void dump(const char* t) {
    fprintf(out, "== %s\n", t);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x)
            fputc(code(GetPixel(dc, x, y)), out);
        fputc('\n', out);
    }
}
int main(void) {
    out = fopen("probe2.txt", "w");
    BITMAPINFO bi = {0};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = W;
    /* A negative height makes the bitmap top-down, so row 0 is the top row in memory. */
    bi.bmiHeader.biHeight = -H;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits;
    dc = CreateCompatibleDC(NULL);
    HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, NULL, 0);
    SelectObject(dc, bmp);
    fill(RGB(255, 0, 0));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    BOOL a = PatBlt(dc, 6, 4, -3, -2, PATCOPY);
    BOOL b = PatBlt(dc, 10, 4, 0, 3, PATCOPY);
    char t[200];
    sprintf(t, "PatBlt(6,4,-3,-2) -> %d, PatBlt(10,4,0,3) -> %d", a, b);
    dump(t);
    {
        BITMAPINFO si = bi;
        si.bmiHeader.biWidth = 4;
        si.bmiHeader.biHeight = -4;
        DWORD* sb;
        HDC sdc = CreateCompatibleDC(NULL);
        HBITMAP sbmp = CreateDIBSection(sdc, &si, DIB_RGB_COLORS, (void**)&sb, NULL, 0);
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
    for (int w = 3; w <= 7; ++w) {
        fill(RGB(255, 0, 0));
        HPEN pen = CreatePen(PS_SOLID, w, RGB(0, 0, 255));
        HGDIOBJ op = SelectObject(dc, pen);
        HBRUSH br = CreateSolidBrush(RGB(0, 255, 0));
        HGDIOBJ ob = SelectObject(dc, br);
        /* Leaves room for the widest pen: 7 pixels centred on the edge reach 3 outwards, so
           columns 2 to 21 and rows 1 to 15 still fit. */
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
        /* The bottom edge is exclusive, so 3 to 4 is one row and 7 to 9 is two. The white brush is
           selected again by now. */
        Rectangle(dc, 3, 3, 10, 4);
        Rectangle(dc, 3, 7, 10, 9);
        SelectObject(dc, op);
        DeleteObject(pen);
        dump("pen2 Rectangle(3,3,10,4) and (3,7,10,9)");
    }
    COLORREF inside = SetPixel(dc, 1, 1, RGB(1, 2, 3));
    COLORREF outside = SetPixel(dc, 100, 1, RGB(1, 2, 3));
    fprintf(out, "SetPixel -> %08lx, outside -> %08lx\n", inside, outside);
    /* Stored first because argument evaluation order is unspecified, and GetBkMode must run after
       this call. */
    int badMode = SetBkMode(dc, 5);
    fprintf(out, "SetBkMode(5) -> %d then mode %d\n", badMode, GetBkMode(dc));
    HDC mem = CreateCompatibleDC(NULL);
    /* SelectObject returns the brush it replaces, which on a new context is the default one. */
    HGDIOBJ def = SelectObject(mem, GetStockObject(NULL_BRUSH));
    fprintf(out, "default brush is WHITE_BRUSH %d\n", def == GetStockObject(WHITE_BRUSH));
    BOOL first = DeleteDC(mem);
    BOOL second = DeleteDC(mem);
    int onDeleted = SetBkMode(mem, 1);
    fprintf(out, "DeleteDC %d, again %d, SetBkMode on deleted %d\n", first, second, onDeleted);
    fclose(out);
    return 0;
}
