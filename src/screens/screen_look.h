// The look of every screen in one place: the colours the program draws in and where each thing
// goes, in client coordinates (boxes are right and bottom exclusive). The texts themselves are in
// screens/screen_texts.h.
#pragma once

#include <windows.h>

constexpr int BoxWidth(const RECT& box) {
    return box.right - box.left;
}

constexpr int BoxHeight(const RECT& box) {
    return box.bottom - box.top;
}

// Text lines, by the top-left of their first character.
inline constexpr POINT kStatusAt{100, 5};
inline constexpr POINT kWaitingAt{100, 20};
inline constexpr POINT kVersionAt{20, 40};
inline constexpr POINT kFirstNameAt{20, 60};
inline constexpr POINT kSecondNameAt{20, 80};
inline constexpr POINT kMessageAt{20, 100};
// The help text's first line; each further line is kHelpLineStep lower.
inline constexpr POINT kHelpAt{20, 140};
inline constexpr int kHelpLineStep = 20;

// Text colours.
inline constexpr COLORREF kVersionAndNamesColor = RGB(0x96, 0x00, 0x96);
inline constexpr COLORREF kHelpColor = RGB(0x00, 0x64, 0x32);
inline constexpr COLORREF kWaitingColor = RGB(0xFF, 0x96, 0x00);
inline constexpr COLORREF kCompletedColor = RGB(0x00, 0x64, 0xFF);
inline constexpr COLORREF kAbortedStatusColor = RGB(0xFF, 0x64, 0x00);
inline constexpr COLORREF kIdenticalColor = RGB(0x00, 0x46, 0x96);
inline constexpr COLORREF kDifferentColor = RGB(0x96, 0x00, 0x64);
inline constexpr COLORREF kNotPerformedColor = RGB(0xFF, 0x00, 0x00);
inline constexpr COLORREF kAbortedMessageColor = RGB(0xE6, 0x00, 0x64);

// The progress frame: an outline kFramePenWidth pixels wide in kFrameColor over a hatch of
// kHatchColor.
inline constexpr RECT kProgressFrame{95, 1, 405, 19};
inline constexpr int kFramePenWidth = 2;
inline constexpr COLORREF kFrameColor = RGB(0x00, 0x00, 0xFF);
inline constexpr COLORREF kHatchColor = RGB(0x00, 0xC8, 0xC8);

// The progress bar inside the frame: it grows from the left edge of kProgressBar and is as wide as
// the box when the comparison is through.
inline constexpr RECT kProgressBar{100, 5, 400, 15};
inline constexpr COLORREF kBarColor = RGB(0xC8, 0xFF, 0xC8);

// Pictures, each as large as its bitmap.
inline constexpr RECT kVerdictPictureBox{45, 5, 77, 37};
inline constexpr RECT kLogoBox{30, 200, 430, 300};
inline constexpr RECT kBannerBox{30, 343, 130, 373};

// The push buttons.
inline constexpr RECT kStopButtonBox{155, 343, 245, 373};
inline constexpr RECT kCloseButtonBox{255, 343, 345, 373};
