/*
 * Finds the program's window in screenshots and judges its picture by counting pixels.
 * WaitForClient polls the display, cuts out the client area with ClientBoxOf and hands it to a
 * predicate such as ResultShown; the image it returns then goes to the Shows... checks. Those work
 * in client coordinates on fixed boxes and lines and report the counts they found, so a failure
 * can be read without the image. DrawnAtScale stands apart: it compares two client images of the
 * same screen, pixel by pixel and block by block.
 */
#include "program_screens.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace program_screens {
namespace {

// Enough pixels of a text's colour that a line of it, and not a stray pixel, was drawn.
constexpr int kTextPixels = 20;
constexpr int kPicturePixels = 20;

// The margin over both other channels keeps white and yellow out: (255, 255, 0) has g equal to r
// and fails, while (0, 128, 0) passes. Red and Yellow cannot both hold for a pixel, since one
// wants g at most 100 and the other at least 150.
bool Green(Rgb p) {
    return p.g >= p.r + 60 && p.g >= p.b + 60;
}
bool Red(Rgb p) {
    return p.r >= 150 && p.g <= 100 && p.b <= 100;
}
bool Yellow(Rgb p) {
    return p.r >= 150 && p.g >= 150 && p.b <= 100;
}

// The inside of a button, clear of its border and edges: only the caption draws there.
Box CaptionArea(const Box& button) {
    return {button.left + 4, button.top + 4, button.right - 4, button.bottom - 4};
}

// The results are all computed before the call, so one failing check does not hide the others:
// every failure's message is joined into the one returned.
testing::AssertionResult All(std::initializer_list<testing::AssertionResult> results) {
    testing::AssertionResult combined = testing::AssertionSuccess();
    bool failed = false;
    for (const testing::AssertionResult& result : results) {
        if (result)
            continue;
        // Only the first failure replaces the success; doing it again would drop the messages
        // gathered so far.
        if (!failed)
            combined = testing::AssertionFailure();
        failed = true;
        combined << result.message() << "; ";
    }
    return combined;
}

}  // namespace

// Works out the decoration from the outer size, taking the side frames as equal and the bottom one
// as thick as they are. An outer 500 x 400 gives a frame of 3 and a caption of 400 - 375 - 6 = 19,
// so the client area starts at (3, 22) in the window; an outer 494 x 375 gives 0 for both. The
// clamps keep a smaller window from yielding negative offsets.
Box ClientBoxOf(const desktop::WindowPlace& window) {
    int width = window.outer.right - window.outer.left;
    int height = window.outer.bottom - window.outer.top;
    int frame = std::max(0, (width - kClientWidth) / 2);
    int caption = std::max(0, height - kClientHeight - 2 * frame);
    int left = window.outer.left + frame;
    int top = window.outer.top + frame + caption;
    return {left, top, left + kClientWidth, top + kClientHeight};
}

// For the Stop button the middle is (200, 358) in the client area; with a 500 x 400 window at the
// screen's origin that becomes (203, 380).
std::pair<int, int> ScreenPoint(const desktop::WindowPlace& window, const Box& button) {
    Box client = ClientBoxOf(window);
    return {client.left + (button.left + button.right) / 2,
            client.top + (button.top + button.bottom) / 2};
}

testing::AssertionResult ShowsText(const ScreenImage& client, TextLine line, Rgb colour,
                                   const char* what) {
    int count = client.Count(Band(line), colour);
    if (count >= kTextPixels)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << what << " at (" << line.x << ", " << line.y << "): " << count << " pixels of "
           << desktop::ToString(colour);
}

testing::AssertionResult ShowsNoText(const ScreenImage& client, TextLine line, Rgb colour,
                                     const char* what) {
    // Stricter than ShowsText: a single pixel of the colour already fails, where ShowsText wants
    // at least kTextPixels.
    int count = client.Count(Band(line), colour);
    if (count == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "unexpected " << what << " at (" << line.x << ", " << line.y << "): " << count
           << " pixels of " << desktop::ToString(colour);
}

testing::AssertionResult ShowsPicture(const ScreenImage& client, Picture picture) {
    int green = client.CountIf(kPictureBox, Green);
    int red = client.CountIf(kPictureBox, Red);
    int yellow = client.CountIf(kPictureBox, Yellow);
    // Yellow is not asked about here, so a check mark passes with yellow pixels beside it; the
    // cross needs both red and yellow, and either picture fails on the other's colour.
    bool check = green >= kPicturePixels && red == 0;
    bool cross = red >= kPicturePixels && yellow >= kPicturePixels && green == 0;
    if (picture == Picture::kCheck ? check : cross)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "expected the " << (picture == Picture::kCheck ? "check mark" : "cross")
           << " at (45, 5): green " << green << ", red " << red << ", yellow " << yellow
           << " pixels";
}

testing::AssertionResult ShowsBanner(const ScreenImage& client) {
    std::optional<ScreenImage> banner = ScreenImage::Load(ResourcePath("banner.bmp"));
    if (!banner)
        return testing::AssertionFailure() << "cannot read res/banner.bmp";
    int differing = 0;
    std::string first;
    for (int y = 0; y < banner->Height(); ++y) {
        for (int x = 0; x < banner->Width(); ++x) {
            Rgb shown = client.At(kBannerBox.left + x, kBannerBox.top + y);
            if (shown == banner->At(x, y))
                continue;
            // The increment comes after the test, so only the first mismatch is described; its
            // position counts from the banner's corner, not the client area's.
            if (differing++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                        desktop::ToString(shown) + " for " + desktop::ToString(banner->At(x, y));
        }
    }
    if (differing == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "banner: " << differing << " pixels differ, first " << first;
}

testing::AssertionResult ButtonEnabled(const ScreenImage& client, const Box& button, bool enabled) {
    int black = client.Count(CaptionArea(button), kBlack);
    if (enabled ? black >= 5 : black == 0)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "button at x " << button.left << " should be " << (enabled ? "enabled" : "disabled")
           << ": " << black << " black caption pixels";
}

testing::AssertionResult ShowsHelpScreen(const ScreenImage& client) {
    testing::AssertionResult lines = testing::AssertionSuccess();
    // Stops at the first line that fails, so the message names the topmost missing one. The lines
    // start at y 140, 160 and so on to 320.
    for (int i = 0; i < kHelpLines && lines; ++i)
        lines = ShowsText(client, {20, kHelpTop + 20 * i}, kHelpColour, "help line");
    return All({lines, ShowsBanner(client),
                ShowsNoText(client, kVersionLine, kNamesColour, "version line"),
                client.Count(kFrameBox, kFrameColour) == 0
                    ? testing::AssertionSuccess()
                    : testing::AssertionFailure() << "progress frame on the help screen",
                ButtonEnabled(client, kStopBox, false), ButtonEnabled(client, kCloseBox, true)});
}

testing::AssertionResult ShowsResultScreen(const ScreenImage& client, const Verdict& verdict) {
    return All({ShowsText(client, kStatusLine, verdict.statusColour, "status line"),
                ShowsText(client, kMessageLine, verdict.messageColour, verdict.name),
                ShowsPicture(client, verdict.picture),
                ShowsText(client, kVersionLine, kNamesColour, "version line"),
                ShowsText(client, kFirstNameLine, kNamesColour, "first name"),
                ShowsText(client, kSecondNameLine, kNamesColour, "second name"),
                ButtonEnabled(client, kStopBox, false), ButtonEnabled(client, kCloseBox, true)});
}

testing::AssertionResult ShowsComparisonRunning(const ScreenImage& client) {
    // The box is 310 x 18 pixels, so its outermost ring holds 652; the 600 asked for below is
    // nearly all of such a ring.
    int frame = client.Count(kFrameBox, kFrameColour);
    return All({frame >= 600
                    ? testing::AssertionSuccess()
                    : testing::AssertionFailure() << "progress frame: " << frame << " blue pixels",
                ShowsText(client, kWaitingLine, kWaitingColour, "waiting text"),
                ButtonEnabled(client, kStopBox, true), ButtonEnabled(client, kCloseBox, false)});
}

bool ResultShown(const ScreenImage& client) {
    // Looks at the status line alone, so it can hold while the rest of the screen is still being
    // drawn; the settled wait in WaitForClient covers that.
    return client.Count(Band(kStatusLine), kCompletedColour) >= kTextPixels ||
           client.Count(Band(kStatusLine), kInterruptedColour) >= kTextPixels;
}

bool HelpShown(const ScreenImage& client) {
    // Tests the last help line only, the one at y 320.
    return client.Count(Band({20, kHelpTop + 20 * (kHelpLines - 1)}), kHelpColour) >= kTextPixels;
}

bool ComparisonRunning(const ScreenImage& client) {
    return static_cast<bool>(ShowsComparisonRunning(client));
}

// On a timeout this returns the last shot even though `ready` refused it, so the caller must check
// the image again. The deadline is looked at after an attempt, so even a timeout of 0 gets one
// try. With `settled` at least two usable shots are needed.
ScreenImage WaitForClient(const std::string& display,
                          const std::function<bool(const ScreenImage&)>& ready,
                          std::chrono::milliseconds timeout, bool settled) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    ScreenImage client;
    bool wasReady = false;
    for (;;) {
        if (auto window = desktop::FindWindow(display, kTitle)) {
            ScreenImage screen = desktop::CaptureScreen(display);
            Box box = ClientBoxOf(*window);
            // A window reaching past the right or bottom edge of the capture cannot be cropped
            // whole; the shot is skipped and the next round tries again.
            if (!screen.Empty() && box.right <= screen.Width() && box.bottom <= screen.Height()) {
                // The old shot must be moved out before `client` is overwritten, or there would be
                // nothing to compare the new one with.
                ScreenImage previous = std::move(client);
                client = screen.Crop(box);
                // Ready and, when asked, the same as the shot before: the drawing has ended.
                bool nowReady = ready(client);
                if (nowReady && (!settled || (wasReady && client.SamePixels(previous))))
                    return client;
                wasReady = nowReady;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return client;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
}

namespace {

// Matches exact colours, so a blend of a text's colour with its background does not count as ink.
bool IsTextColour(Rgb pixel) {
    for (Rgb text :
         {kNamesColour, kHelpColour, kWaitingColour, kCompletedColour, kInterruptedColour,
          kIdenticalColour, kDifferentColour, kNotPerformedColour, kAbortedColour, kBlack})
        if (pixel == text)
            return true;
    return false;
}

// The buttons' one-pixel frames: the result screen's background covers them, and a window drawn
// whole again (on Wayland, when it moves to an output of another scale) shows them.
bool OnFrame(int x, int y) {
    for (const Box& button : {kStopBox, kCloseBox}) {
        const bool inside =
            x >= button.left && x < button.right && y >= button.top && y < button.bottom;
        // True along whole rows and columns of the screen; only together with `inside` does it
        // mean the button's own border.
        const bool edge =
            x == button.left || x == button.right - 1 || y == button.top || y == button.bottom - 1;
        if (inside && edge)
            return true;
    }
    return false;
}

}  // namespace

// Each pixel (x, y) of `one` stands for a block of scale x scale pixels in `scaled`: at scale 2,
// (10, 7) covers x 20 to 21 and y 14 to 15. Outside the texts the block must repeat the pixel
// exactly; inside them only blocks with ink are judged, by how many are uniform. The scale must be
// at least 2, because at 1 every block is uniform and the check fails.
testing::AssertionResult DrawnAtScale(const ScreenImage& scaled, const ScreenImage& one,
                                      int scale) {
    // Also keeps the reads below within `scaled`, whose coordinates are computed from the size of
    // `one`.
    if (scaled.Width() != one.Width() * scale || scaled.Height() != one.Height() * scale)
        return testing::AssertionFailure() << "a client area of " << scaled.Width() << " x "
                                           << scaled.Height() << " at scale " << scale;
    std::vector<Box> texts = {Band(kStatusLine), Band(kVersionLine), Band(kFirstNameLine),
                              Band(kSecondNameLine), Band(kMessageLine)};
    for (int line = 0; line < kHelpLines; ++line)
        texts.push_back(Band({20, kHelpTop + 20 * line}));
    for (const Box& button : {kStopBox, kCloseBox})
        texts.push_back({button.left + 2, button.top + 2, button.right - 2, button.bottom - 2});
    int differing = 0;
    int blocks = 0;
    int uniform = 0;
    for (int y = 0; y < one.Height(); ++y) {
        for (int x = 0; x < one.Width(); ++x) {
            const bool inText = std::any_of(texts.begin(), texts.end(), [x, y](const Box& box) {
                return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            });
            if (OnFrame(x, y))
                continue;
            int same = 0;
            for (int down = 0; down < scale; ++down)
                for (int across = 0; across < scale; ++across)
                    same += scaled.At(x * scale + across, y * scale + down) == one.At(x, y);
            const int all = scale * scale;
            if (!inText) {
                // Counts single pixels of `scaled`, not blocks: at scale 2, a block with three
                // matching pixels adds 1.
                differing += all - same;
                continue;
            }
            const Rgb first = scaled.At(x * scale, y * scale);
            int likeFirst = 0;
            // Ink in either image is enough, since a finer letter may reach into a block whose
            // scale-1 pixel is background, or leave one that was inked.
            bool inked = IsTextColour(one.At(x, y));
            for (int down = 0; down < scale; ++down) {
                for (int across = 0; across < scale; ++across) {
                    const Rgb pixel = scaled.At(x * scale + across, y * scale + down);
                    likeFirst += pixel == first;
                    inked = inked || IsTextColour(pixel);
                }
            }
            if (inked) {
                ++blocks;
                uniform += likeFirst == all;
            }
        }
    }
    if (differing != 0)
        return testing::AssertionFailure()
               << differing << " pixels outside the texts are not the scale-1 pixel enlarged";
    // Without any ink there is no evidence of finer letters, so that fails too. Of 100 inked
    // blocks, 89 uniform ones pass (890 < 900) and 90 fail.
    if (blocks == 0 || uniform * 10 >= blocks * 9)
        return testing::AssertionFailure()
               << uniform << " of " << blocks << " blocks of the letters are uniform";
    return testing::AssertionSuccess();
}

std::string ResourcePath(const std::string& name) {
    return std::string(DUBLOREX_SOURCE_DIR) + "/res/" + name;
}

}  // namespace program_screens
