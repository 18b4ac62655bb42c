#include "user/system_colors.h"

#include <array>

#include "core/handle_table.h"
#include "core/surface.h"
#include "win/gdi.h"

namespace winplat::user {

namespace {

constexpr int kColorCount = 31;

// COLORREF values (0x00BBGGRR) by index.
constexpr std::array<COLORREF, kColorCount> kColors = {
    0xFFFFFF,  // COLOR_SCROLLBAR
    0x956F25,  // COLOR_BACKGROUND
    0xFA9632,  // COLOR_ACTIVECAPTION
    0x808080,  // COLOR_INACTIVECAPTION
    0xFFFFFF,  // COLOR_MENU
    0xFFFFFF,  // COLOR_WINDOW
    0x9E9E9E,  // COLOR_WINDOWFRAME
    0x000000,  // COLOR_MENUTEXT
    0x000000,  // COLOR_WINDOWTEXT
    0x000000,  // COLOR_CAPTIONTEXT
    0xFFFFFF,  // COLOR_ACTIVEBORDER
    0xFFFFFF,  // COLOR_INACTIVEBORDER
    0x808080,  // COLOR_APPWORKSPACE
    0xFA9630,  // COLOR_HIGHLIGHT
    0xFFFFFF,  // COLOR_HIGHLIGHTTEXT
    0xF5F5F5,  // COLOR_BTNFACE
    0xA6A6A6,  // COLOR_BTNSHADOW
    0xA6A6A6,  // COLOR_GRAYTEXT
    0x000000,  // COLOR_BTNTEXT
    0xC8C8C8,  // COLOR_INACTIVECAPTIONTEXT
    0xFFFFFF,  // COLOR_BTNHIGHLIGHT
    0x6A6A6A,  // COLOR_3DDKSHADOW
    0xE3E3E3,  // COLOR_3DLIGHT
    0x000000,  // COLOR_INFOTEXT
    0xFFFFFF,  // COLOR_INFOBK
    0xFFFFFF,  // (no name)
    0xE0E0E0,  // COLOR_HOTLIGHT
    0xFA9632,  // COLOR_GRADIENTACTIVECAPTION
    0x808080,  // COLOR_GRADIENTINACTIVECAPTION
    0xFA9630,  // COLOR_MENUHILIGHT
    0xFFFFFF,  // COLOR_MENUBAR
};

bool Known(int index) {
    return index >= 0 && index < kColorCount;
}

}  // namespace

std::uint32_t SysColorPixel(int index) {
    return Known(index) ? PixelFromColor(kColors[index]) : 0;
}

bool IsSysColorBackground(HBRUSH brush, int& index) {
    auto value = reinterpret_cast<ULONG_PTR>(brush);
    if (value == 0 || value > kColorCount) {
        return false;
    }
    index = static_cast<int>(value) - 1;
    return true;
}

}  // namespace winplat::user

DWORD WINAPI GetSysColor(int index) {
    return winplat::user::Known(index) ? winplat::user::kColors[index] : 0;
}

HBRUSH WINAPI GetSysColorBrush(int index) {
    using namespace winplat;
    if (!user::Known(index)) {
        return nullptr;
    }
    // One solid brush per colour, made on first use. Should the program delete it, the next call
    // makes a new one.
    LayerLock lock;
    static auto* brushes = new std::array<HBRUSH, user::kColorCount>{};
    HBRUSH& brush = (*brushes)[index];
    if (brush == nullptr || !Handles().Find(brush, ObjectKind::Brush)) {
        brush = CreateSolidBrush(user::kColors[index]);
    }
    return brush;
}
