// Graphics services of the layer: device contexts, brushes, pens, bitmaps, block transfers and text
// output, with the names, values and behaviour of the Windows graphics interface.
#pragma once

#include "win/types.h"

// Stock objects, for GetStockObject.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
// Another name for the same number, not a further object.
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
// The highest stock number. GetStockObject sizes its table by it, so a higher number added here
// needs that size changed too.
#define DEFAULT_GUI_FONT 17

// Background modes.
#define TRANSPARENT 1
// TextOutA has the background colour painted behind the letters in this mode; with any other value
// it does not.
#define OPAQUE 2

// Hatch styles: lines on an 8 x 8 grid that starts at the device origin.
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
// Runs down from left to right; HS_BDIAGONAL runs up.
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Pen styles.
#define PS_SOLID 0
// Rectangle draws no outline with such a pen, and its interior stops one pixel short of the right
// and bottom edges.
#define PS_NULL 5

// Raster operations: the third byte is the truth table over pattern, source and destination.
#define SRCCOPY ((DWORD)0x00CC0020)
// Bit 4P + 2S + D of the third byte is the result for pattern bit P, source bit S and destination
// bit D. 0xEE has just bits 0 and 4 clear, the cases where S and D are both 0, so this is source
// OR destination.
#define SRCPAINT ((DWORD)0x00EE0086)
#define SRCAND ((DWORD)0x008800C6)
// 0x66 sets bits 1, 2, 5 and 6, where S and D differ: an exclusive or, so applying the same source
// twice restores the destination.
#define SRCINVERT ((DWORD)0x00660046)
#define SRCERASE ((DWORD)0x00440328)
#define NOTSRCCOPY ((DWORD)0x00330008)
#define NOTSRCERASE ((DWORD)0x001100A6)
#define MERGECOPY ((DWORD)0x00C000CA)
// 0xBB clears bits 2 and 6, where S is 1 and D is 0: the inverted source OR the destination.
#define MERGEPAINT ((DWORD)0x00BB0226)
#define PATCOPY ((DWORD)0x00F00021)
// 0xFB clears bit 2 alone, so the result is 0 just where P is 0, S is 1 and D is 0.
#define PATPAINT ((DWORD)0x00FB0A09)
#define PATINVERT ((DWORD)0x005A0049)
#define DSTINVERT ((DWORD)0x00550009)
#define BLACKNESS ((DWORD)0x00000042)
#define WHITENESS ((DWORD)0x00FF0062)

// The top byte of an RGB colour is 0, so this value cannot be mistaken for one.
#define CLR_INVALID ((COLORREF)0xFFFFFFFF)

// Device-independent bitmaps.
#define BI_RGB 0

#pragma pack(push, 2)
// The header is 14 bytes in a bitmap file. Without the packing, bfSize would move from offset 2 to
// 4 and the structure would grow to 16.
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    // Positive when the rows are stored from the bottom up, negative when from the top down.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;

// Blue comes first in memory, whereas a COLORREF holds red in its lowest byte; the two cannot be
// copied into each other unchanged.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Stands for the first entry of a table whose length varies, so sizeof(BITMAPINFO) does not
    // cover a longer one.
    RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

// Text metrics of the selected font.
#define FW_NORMAL 400
#define ANSI_CHARSET 0
#define RUSSIAN_CHARSET 204
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define FF_SWISS 0x20

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICA* LPTEXTMETRICA;

// Objects.
HGDIOBJ WINAPI GetStockObject(int object);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color);
HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap);
HPEN WINAPI CreatePen(int style, int width, COLORREF color);
// Returns the object it replaces, which the caller selects back before deleting its own.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
BOOL WINAPI DeleteObject(HGDIOBJ object);

// Device contexts.
HDC WINAPI CreateCompatibleDC(HDC dc);
BOOL WINAPI DeleteDC(HDC dc);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
COLORREF WINAPI GetTextColor(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI GetBkColor(HDC dc);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);

// Drawing.
BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color);

// Text.
BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length);
// The length counts bytes, and the text needs no terminating null.
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size);
BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
