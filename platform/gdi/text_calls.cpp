// Text output in the default font, the only font of the layer. A text drawn on a window is kept
// with the surface's texts, for a screen reader to read.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/out_of_memory.h"
#include "core/rect.h"
#include "gdi/device_context.h"
#include "text/codepage_1251.h"
#include "text/text_renderer.h"

using winplat::LayerLock;
using winplat::PixelFromColor;
using namespace winplat::gdi;

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int length) {
    return winplat::DoneOrFalseWithoutMemory([&]() -> BOOL {
        if (length < 0 || (length > 0 && text == nullptr)) {
            return FALSE;
        }
        LayerLock lock;
        auto context = FindDC(lock, dc);
        if (!context) {
            return FALSE;
        }
        if (length == 0) {
            return TRUE;
        }
        const POINT at{x + context->Origin().x, y + context->Origin().y};
        const RECT clip = context->Clip();
        // What a window's text run records, and its room, are made before the first pixel:
        // without the memory for them nothing is drawn.
        winplat::Surface& surface = context->Target();
        const bool recorded = !context->IsMemory();
        RECT cells{0, 0, 0, 0};
        std::string utf8;
        if (recorded) {
            surface.Texts().MakeRoomForOne();
            const SIZE extent = winplat::text::MeasureText1251(text, length);
            cells = winplat::Saturated(at.x, at.y, std::int64_t{at.x} + extent.cx,
                                       std::int64_t{at.y} + extent.cy);
            utf8 = winplat::text::Utf8OfAnsi(std::string_view(text, length));
        }
        // The renderer records what it changed as damage.
        winplat::text::DrawText1251(
            surface, at.x, at.y, text, length, PixelFromColor(context->textColor),
            context->backgroundMode == OPAQUE, PixelFromColor(context->backgroundColor), clip);
        if (recorded) {
            surface.Texts().Add(winplat::Intersect(cells, clip), std::move(utf8));
        }
        return TRUE;
    });
}

// A text beyond the code page is laid out to be measured, which needs memory.
BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int length, LPSIZE size) {
    return winplat::DoneOrFalseWithoutMemory([&]() -> BOOL {
        if (length < 0 || size == nullptr || (length > 0 && text == nullptr)) {
            return FALSE;
        }
        LayerLock lock;
        if (!FindDC(lock, dc)) {
            return FALSE;
        }
        *size = length == 0 ? SIZE{0, winplat::text::CellHeight()}
                            : winplat::text::MeasureText1251(text, length);
        return TRUE;
    });
}

// The default font, should no call have made it yet, is made here.
BOOL WINAPI GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics) {
    return winplat::DoneOrFalseWithoutMemory([&]() -> BOOL {
        if (metrics == nullptr) {
            return FALSE;
        }
        LayerLock lock;
        if (!FindDC(lock, dc)) {
            return FALSE;
        }
        TEXTMETRICA m{};
        m.tmHeight = winplat::text::CellHeight();
        m.tmAscent = winplat::text::Ascent();
        m.tmDescent = m.tmHeight - m.tmAscent;
        m.tmAveCharWidth = winplat::text::MeasureText1251("x", 1).cx;
        for (int c = 0x20; c <= 0xFF; ++c) {
            const char byte = static_cast<char>(c);
            m.tmMaxCharWidth =
                std::max(m.tmMaxCharWidth, winplat::text::MeasureText1251(&byte, 1).cx);
        }
        m.tmWeight = FW_NORMAL;
        m.tmDigitizedAspectX = 96;
        m.tmDigitizedAspectY = 96;
        m.tmFirstChar = 0x20;
        m.tmLastChar = 0xFF;
        m.tmDefaultChar = '?';
        m.tmBreakChar = ' ';
        // The pitch bit set means a proportional font.
        m.tmPitchAndFamily = TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE | FF_SWISS;
        m.tmCharSet = RUSSIAN_CHARSET;
        *metrics = m;
        return TRUE;
    });
}
