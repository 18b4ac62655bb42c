// What the program's screens show, as a screenshot can tell it: the client area of its window, the
// colours of its texts at their lines, the verdict picture, the banner and the buttons' states.
// Shared by the tests of the Linux build and of the Windows build under Wine.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "program_palette.h"
#include "screen_image.h"
#include "x_window.h"

namespace program_screens {

using desktop::Box;
using desktop::Rgb;
using desktop::ScreenImage;

inline constexpr char kTitle[] = "Dublorex";
// The client area of the 500 x 400 window with its 3-pixel frame and 19-pixel caption.
inline constexpr int kClientWidth = 494;
inline constexpr int kClientHeight = 375;

// The colours expected on the screens.
using namespace palette;

// The lines the program draws, by the top-left of their first character.
struct TextLine {
    int x, y;
};
inline constexpr TextLine kStatusLine{100, 5};
inline constexpr TextLine kWaitingLine{100, 20};
inline constexpr TextLine kVersionLine{20, 40};
inline constexpr TextLine kFirstNameLine{20, 60};
inline constexpr TextLine kSecondNameLine{20, 80};
inline constexpr TextLine kMessageLine{20, 100};
inline constexpr int kHelpTop = 140;
inline constexpr int kHelpLines = 10;

// Where a text line's characters can be: from its origin to the right edge, one 20-pixel line.
inline Box Band(TextLine line) {
    return {line.x, line.y, kClientWidth, line.y + 20};
}

inline constexpr Box kPictureBox{45, 5, 77, 37};
inline constexpr Box kBannerBox{30, 343, 130, 373};
inline constexpr Box kLogoBox{30, 200, 430, 300};
inline constexpr Box kFrameBox{95, 1, 405, 19};
inline constexpr Box kStopBox{155, 343, 245, 373};
inline constexpr Box kCloseBox{255, 343, 345, 373};

enum class Picture { kCheck, kCross };

struct Verdict {
    const char* name;
    Rgb statusColour;
    Rgb messageColour;
    Picture picture;
};
inline constexpr Verdict kIdentical{"identical", kCompletedColour, kIdenticalColour,
                                    Picture::kCheck};
inline constexpr Verdict kDifferent{"different", kCompletedColour, kDifferentColour,
                                    Picture::kCheck};
inline constexpr Verdict kNotPerformed{"not performed", kCompletedColour, kNotPerformedColour,
                                       Picture::kCross};
inline constexpr Verdict kAborted{"aborted", kInterruptedColour, kAbortedColour, Picture::kCross};

// The client area inside the program's top-level X window: the whole window when the program
// draws no frame (our layer), or the part inside the frame and caption drawn around it (Wine).
Box ClientBoxOf(const desktop::WindowPlace& window);
// The middle of a button, in screen pixels.
std::pair<int, int> ScreenPoint(const desktop::WindowPlace& window, const Box& button);

// Pixels of exactly `colour` on the line: text drawn there in that colour.
testing::AssertionResult ShowsText(const ScreenImage& client, TextLine line, Rgb colour,
                                   const char* what);
testing::AssertionResult ShowsNoText(const ScreenImage& client, TextLine line, Rgb colour,
                                     const char* what);
// The check mark or the cross at (45, 5), and not the other.
testing::AssertionResult ShowsPicture(const ScreenImage& client, Picture picture);
// The banner's pixels, unchanged, at (30, 343).
testing::AssertionResult ShowsBanner(const ScreenImage& client);
// A push button's caption: black while it is enabled, never black while it is disabled.
testing::AssertionResult ButtonEnabled(const ScreenImage& client, const Box& button, bool enabled);

testing::AssertionResult ShowsHelpScreen(const ScreenImage& client);
// The result screen of a run with two names and no switches.
testing::AssertionResult ShowsResultScreen(const ScreenImage& client, const Verdict& verdict);
// The start screen while a comparison runs: frame, waiting text, Stop enabled, Close disabled.
testing::AssertionResult ShowsComparisonRunning(const ScreenImage& client);

// The client area `scaled`, drawn at the whole scale `scale`, against `one`, the same screen at
// scale 1: outside the texts' lines, the buttons' captions and their frames (which a window drawn
// whole again shows) every pixel is the one of `one` that it enlarges, and inside them the letters
// are finer than an enlargement (fewer than nine in ten of the scale x scale blocks that hold a
// text's colour are uniform).
testing::AssertionResult DrawnAtScale(const ScreenImage& scaled, const ScreenImage& one, int scale);

// Takes screenshots of the program's window until `ready` holds for its client area and, when
// `settled`, the picture has stopped changing, for at most `timeout`. Returns the last client
// image (empty if the window never appeared).
ScreenImage WaitForClient(const std::string& display,
                          const std::function<bool(const ScreenImage&)>& ready,
                          std::chrono::milliseconds timeout, bool settled = true);

// Either status line drawn: the comparison phase is over.
bool ResultShown(const ScreenImage& client);
bool HelpShown(const ScreenImage& client);
bool ComparisonRunning(const ScreenImage& client);

// The program's bitmap resources as files (res/).
std::string ResourcePath(const std::string& name);

}  // namespace program_screens
