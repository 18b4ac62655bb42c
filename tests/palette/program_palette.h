// The colours of the program's screens as the tests expect them: one palette for the screen tests
// (pixels of the headless display's surface) and the desktop tests (screenshots of the real window
// of either build).
#pragma once

#include <cstdint>

namespace palette {

// A colour by its red, green and blue bytes. It stands for the surface's pixel (0x00RRGGBB) where
// one is expected, so the same names serve both kinds of test.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
    constexpr operator std::uint32_t() const {
        return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
    }
};

// Texts: the version line and the names, the help text, the waiting text, the two status lines.
inline constexpr Rgb kNamesColour{0x96, 0x00, 0x96};
inline constexpr Rgb kHelpColour{0x00, 0x64, 0x32};
inline constexpr Rgb kWaitingColour{0xFF, 0x96, 0x00};
inline constexpr Rgb kCompletedColour{0x00, 0x64, 0xFF};
inline constexpr Rgb kInterruptedColour{0xFF, 0x64, 0x00};

// The result messages.
inline constexpr Rgb kIdenticalColour{0x00, 0x46, 0x96};
inline constexpr Rgb kDifferentColour{0x96, 0x00, 0x64};
inline constexpr Rgb kNotPerformedColour{0xFF, 0x00, 0x00};
inline constexpr Rgb kAbortedColour{0xE6, 0x00, 0x64};

// The progress frame's outline and hatch, the bar inside it, and the bar's outline.
inline constexpr Rgb kFrameColour{0x00, 0x00, 0xFF};
inline constexpr Rgb kHatchColour{0x00, 0xC8, 0xC8};
inline constexpr Rgb kBarColour{0xC8, 0xFF, 0xC8};
inline constexpr Rgb kBlack{0x00, 0x00, 0x00};

}  // namespace palette
