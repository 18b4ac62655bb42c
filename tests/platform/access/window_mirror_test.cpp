// The ATK objects of a window and what the bridge is told, with no bus: a test window on the
// headless driver, its mirror refreshed on the window's thread, and the signals heard through the
// toolkit's global event listeners, as the bridge hears them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "access/access_port.h"
#include "access/module/accessibles.h"
#include "access/module/toolkit.h"
#include "access/module/window_mirror.h"
#include "message_log.h"
#include "test_window.h"
#include "winplat/headless.h"

namespace {

using winplat::access::StateOf;
using winplat::access::WindowMirror;

constexpr UINT kRefresh = WM_USER;
// The button's click action, done on the window's thread as the bridge does it: its answer.
constexpr UINT kClick = WM_USER + 1;
constexpr int kStopId = 7;

MessageLog heard;
AtkObject* application = nullptr;
std::unique_ptr<WindowMirror> mirror;

std::string NameOf(AtkObject* object) {
    const gchar* name = atk_object_get_name(object);
    return name != nullptr ? name : "";
}

// "signal:detail source arguments…" for each signal the bridge would hear.
gboolean Hear(GSignalInvocationHint* hint, guint count, const GValue* values, gpointer) {
    GSignalQuery query;
    g_signal_query(hint->signal_id, &query);
    std::string line = query.signal_name;
    if (hint->detail != 0) {
        line += std::string(":") + g_quark_to_string(hint->detail);
    }
    line += " " + NameOf(ATK_OBJECT(g_value_get_object(&values[0])));
    for (guint i = 1; i < count; ++i) {
        if (G_VALUE_HOLDS_STRING(&values[i])) {
            line += std::string(" ") + g_value_get_string(&values[i]);
        } else if (G_VALUE_HOLDS_POINTER(&values[i]) &&
                   g_value_get_pointer(&values[i]) != nullptr &&
                   ATK_IS_OBJECT(g_value_get_pointer(&values[i]))) {
            line += " " + NameOf(ATK_OBJECT(g_value_get_pointer(&values[i])));
        } else if (G_VALUE_HOLDS_UINT(&values[i])) {
            line += " " + std::to_string(g_value_get_uint(&values[i]));
        }
    }
    heard.Add(line);
    return TRUE;
}

void Listen() {
    static bool listening = false;
    if (listening) {
        return;
    }
    listening = true;
    application = winplat::access::NewApplication("mirror test");
    winplat::access::InstallToolkit(application);
    for (const char* event : {"Gtk:AtkObject:children-changed", "Gtk:AtkObject:announcement",
                              "Gtk:AtkText:text-remove", "Gtk:AtkText:text-insert"}) {
        ASSERT_NE(atk_add_global_event_listener(Hear, event), 0u) << event;
    }
}

// The mirror lives on the window's thread, made with its window and refreshed on request.
LRESULT CALLBACK MirroredProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateTestButton(window, "Stop", kStopId, 155, 343);
            mirror = std::make_unique<WindowMirror>(winplat::access::Layer(), application);
            return 0;
        case kRefresh:
            return mirror->Refresh();
        case kClick:
            return atk_action_do_action(ATK_ACTION(lParam), 0);
        case WM_COMMAND:
            heard.Add("command " + std::to_string(LOWORD(wParam)) + " " +
                      std::to_string(HIWORD(wParam)));
            return 0;
        case WM_DESTROY:
            mirror.reset();
            break;
    }
    return TestDefault(window, message, wParam, lParam);
}

class WindowMirrorTest : public testing::Test {
  protected:
    void SetUp() override {
        Listen();
        drawing = std::make_unique<DrawingWindow>(MirroredProc);
        window = drawing->window;
        dc = drawing->dc;
    }
    void TearDown() override {
        drawing.reset();
        heard.Clear();
    }

    void Draw(int x, int y, const char* text) const { drawing->Draw(x, y, text); }
    void Cover() const {
        RECT all{0, 0, 494, 375};
        FillRect(dc, &all, (HBRUSH)(COLOR_BTNFACE + 1));
    }
    // Refreshes until the texts have settled.
    void Settle() const {
        for (LRESULT wait; (wait = SendMessageA(window, kRefresh, 0, 0)) >= 0;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        }
    }
    // This test's frame: the last of the application's (earlier tests' windows went without a
    // last look).
    AtkObject* Frame() const { return StateOf(application).children.back(); }
    std::vector<std::string> Children() const {
        std::vector<std::string> names;
        for (AtkObject* child : StateOf(Frame()).children) {
            names.push_back(NameOf(child));
        }
        return names;
    }
    // What was heard since the last call.
    std::vector<std::string> Heard() const {
        std::vector<std::string> lines = heard.Lines();
        heard.Clear();
        return lines;
    }

    // Made after the listeners, so that the window's first signals are heard.
    std::unique_ptr<DrawingWindow> drawing;
    HWND window = nullptr;
    HDC dc = nullptr;
};

// The windows as a layer without memory shows them, then as one window, then as none.
enum class Looks { kNoMemory, kOneWindow, kNone };
Looks looks = Looks::kNoMemory;

std::vector<winplat::access::WindowLook> LookWithoutMemoryFirst() {
    if (looks == Looks::kNoMemory) {
        throw std::bad_alloc();
    }
    std::vector<winplat::access::WindowLook> shown;
    if (looks == Looks::kOneWindow) {
        winplat::access::WindowLook look;
        look.handle = reinterpret_cast<HWND>(0x2000);
        look.title = "Without memory";
        shown.push_back(look);
    }
    return shown;
}

// A look that runs out of memory changes nothing and asks for another soon; the next one that
// has the memory brings the objects in step.
TEST(WindowMirrorWithoutMemoryTest, ALookWithoutMemoryIsTriedAgainSoon) {
    Listen();
    const winplat::access::LayerPort layer{LookWithoutMemoryFirst, nullptr, nullptr, nullptr};
    WindowMirror withoutMemory(layer, application);
    const std::size_t before = StateOf(application).children.size();
    looks = Looks::kNoMemory;
    EXPECT_EQ(withoutMemory.Refresh(), WindowMirror::kRetryWithoutMemory);
    EXPECT_EQ(StateOf(application).children.size(), before);
    looks = Looks::kOneWindow;
    withoutMemory.Refresh();
    ASSERT_EQ(StateOf(application).children.size(), before + 1);
    EXPECT_EQ(NameOf(StateOf(application).children.back()), "Without memory");
    looks = Looks::kNone;
    withoutMemory.Refresh();
    EXPECT_EQ(StateOf(application).children.size(), before);
}

TEST_F(WindowMirrorTest, TheFrameHoldsItsTextsAndButtonsInReadingOrderAndAnnouncesTheTexts) {
    Draw(20, 100, "verdict");
    Draw(100, 5, "status");
    Settle();
    EXPECT_EQ(NameOf(Frame()), "Test");
    // The texts came after the window first painted itself: they are news, told as one line.
    EXPECT_EQ(Children(),
              (std::vector<std::string>{"status", "verdict", "Stop", "status. verdict"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{
                           "children-changed:add mirror test " +
                               std::to_string(StateOf(application).children.size() - 1) + " Test",
                           "children-changed:add Test 0 Stop",
                           "children-changed:add Test 0 status",
                           "children-changed:add Test 1 verdict",
                           "children-changed:add Test 3 status. verdict",
                           "announcement Test status. verdict",
                       }));
    AtkObject* notification = StateOf(Frame()).children.back();
    EXPECT_EQ(atk_object_get_role(notification), ATK_ROLE_NOTIFICATION);
    EXPECT_TRUE(StateOf(notification).states[ATK_STATE_SHOWING]);
}

TEST_F(WindowMirrorTest, AScreenDrawnAnewTellsOnlyWhatChanged) {
    Draw(20, 40, "version");
    Draw(100, 20, "waiting");
    Settle();
    EXPECT_EQ(Children(),
              (std::vector<std::string>{"waiting", "version", "Stop", "waiting. version"}));
    AtkObject* version = StateOf(Frame()).children.at(1);
    AtkObject* notification = StateOf(Frame()).children.at(3);
    Heard();
    // The background goes over everything and the texts come again, one new and one gone: a
    // look in the middle tells nothing yet.
    Cover();
    EXPECT_GT(SendMessageA(window, kRefresh, 0, 0), 0);
    Draw(20, 40, "version");
    Draw(20, 100, "verdict");
    Settle();
    EXPECT_EQ(StateOf(Frame()).children.at(0), version);
    // The version came back where it was: only the verdict is news, told by the same
    // notification, renamed.
    EXPECT_EQ(Children(), (std::vector<std::string>{"version", "verdict", "Stop", "verdict"}));
    EXPECT_EQ(StateOf(Frame()).children.at(3), notification);
    EXPECT_EQ(Heard(), (std::vector<std::string>{
                           "children-changed:remove Test 0 waiting",
                           "children-changed:add Test 1 verdict",
                           "announcement Test verdict",
                       }));
}

// A window whose texts are drawn in its paints, as a help screen is.
LRESULT CALLBACK PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 20, 40, "help line", 9);
        EndPaint(window, &paint);
        return 0;
    }
    return MirroredProc(window, message, wParam, lParam);
}

TEST_F(WindowMirrorTest, WhatTheFirstPaintShowsAndWhatARepaintBringsBackIsNoNews) {
    drawing.reset();
    heard.Clear();
    drawing = std::make_unique<DrawingWindow>(PaintingProc);
    window = drawing->window;
    Settle();
    EXPECT_EQ(Children(), (std::vector<std::string>{"help line", "Stop"}));
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    Settle();
    EXPECT_EQ(Children(), (std::vector<std::string>{"help line", "Stop"}));
    for (const std::string& line : Heard()) {
        EXPECT_EQ(line.find("announcement"), std::string::npos) << line;
    }
}

TEST_F(WindowMirrorTest, AnotherTextInTheSamePlaceChangesTheLabel) {
    Draw(100, 5, "counting 1");
    Settle();
    AtkObject* label = StateOf(Frame()).children.at(0);
    Heard();
    Draw(100, 5, "counting 2");
    Settle();
    EXPECT_EQ(StateOf(Frame()).children.at(0), label);
    EXPECT_EQ(NameOf(label), "counting 2");
    EXPECT_EQ(Heard(), (std::vector<std::string>{
                           "text-remove counting 1 counting 1",
                           "text-insert counting 1 counting 2",
                           "announcement Test counting 2",
                       }));
}

// The click of a button that cannot be clicked answers false and presses nothing: disabled, or
// hidden. Of a button that can, true, and the window hears the click.
TEST_F(WindowMirrorTest, ClickAnswersWhetherTheButtonCouldBeClicked) {
    HWND stop = GetDlgItem(window, kStopId);
    ASSERT_NE(stop, nullptr);
    Settle();
    AtkObject* button = StateOf(Frame()).children.back();
    ASSERT_EQ(NameOf(button), "Stop");
    const struct {
        const char* name;
        BOOL enabled;
        int show;
        gboolean answer;
    } cases[] = {{"disabled", FALSE, SW_SHOW, FALSE},
                 {"hidden", TRUE, SW_HIDE, FALSE},
                 {"enabled and shown", TRUE, SW_SHOW, TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnableWindow(stop, c.enabled);
        ShowWindow(stop, c.show);
        Heard();
        EXPECT_EQ(SendMessageA(window, kClick, 0, reinterpret_cast<LPARAM>(button)), c.answer);
        // The click's messages, if any, are handled before this one.
        SendMessageA(window, WM_NULL, 0, 0);
        ASSERT_TRUE(drawing->program->WaitIdle());
        const bool clicked = heard.Contains("command " + std::to_string(kStopId) + " 0");
        EXPECT_EQ(clicked, c.answer == TRUE);
    }
}

// A window the test describes itself, seen through a port of its own: the mirror is looked at on
// the test's thread, at the moments the test chooses, as the window's loop looks at it.
std::vector<winplat::access::WindowLook> describedLooks;
const winplat::access::LayerPort describedWindows{
    [] { return describedLooks; }, [](HWND) { return false; },
    [](const std::string& text) { return std::vector<int>(text.size(), 0); }, nullptr};

class DescribedWindowTest : public testing::Test {
  protected:
    using Clock = std::chrono::steady_clock;

    void SetUp() override {
        Listen();
        static std::uintptr_t next = 0x1000;
        winplat::access::WindowLook look;
        look.handle = reinterpret_cast<HWND>(next++);
        look.title = "Described";
        look.shown = true;
        describedLooks = {look};
        mirror_ = std::make_unique<WindowMirror>(describedWindows, application);
    }
    void TearDown() override {
        describedLooks.clear();
        mirror_->Refresh();
        mirror_.reset();
        heard.Clear();
    }

    // The window's one text drawn anew, news each time.
    void Draw(const std::string& text) const {
        ++describedLooks[0].textsVersion;
        describedLooks[0].texts = {{{100, 5, 200, 18}, text, true}};
    }
    // The announcements heard since the last call.
    std::vector<std::string> Announced() const {
        std::vector<std::string> announced;
        for (const std::string& line : heard.Lines()) {
            if (line.rfind("announcement ", 0) == 0) {
                announced.push_back(line);
            }
        }
        heard.Clear();
        return announced;
    }

    std::unique_ptr<WindowMirror> mirror_;
};

// A text that stands still is told 40 ms after it came, and the look before says how long to wait.
TEST_F(DescribedWindowTest, ATextThatStandsStillIsToldAfterFortyMilliseconds) {
    mirror_->Refresh();
    Announced();
    Draw("counting 1");
    const int wait = mirror_->Refresh();
    EXPECT_GT(wait, 0) << "told before it stood still";
    EXPECT_LE(wait, 40);
    EXPECT_TRUE(Announced().empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    EXPECT_EQ(mirror_->Refresh(), -1) << "nothing is left to wait for";
    EXPECT_EQ(Announced(), (std::vector<std::string>{"announcement Described counting 1"}));
}

// Texts that never stand still (a count drawn every 10 ms) are told 250 ms after they began to
// change, and from then on again every 250 ms.
TEST_F(DescribedWindowTest, TextsThatKeepChangingAreToldAfterAQuarterOfASecond) {
    mirror_->Refresh();
    Announced();
    const Clock::time_point began = Clock::now();
    Clock::duration toldAfter{};
    for (int count = 1;
         toldAfter == Clock::duration{} && Clock::now() - began < std::chrono::seconds(2);
         ++count) {
        Draw("counting " + std::to_string(count));
        const int wait = mirror_->Refresh();
        EXPECT_LE(wait, 40);
        if (!Announced().empty()) {
            toldAfter = Clock::now() - began;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(toldAfter, std::chrono::milliseconds(250)) << "told before the texts settled";
    EXPECT_LT(toldAfter, std::chrono::seconds(1)) << "not told while the texts kept changing";
}

// A window that is not shown announces nothing, though its texts are followed.
TEST_F(DescribedWindowTest, AWindowNotShownAnnouncesNothing) {
    describedLooks[0].shown = false;
    mirror_->Refresh();
    Draw("verdict");
    for (int wait; (wait = mirror_->Refresh()) >= 0;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
    }
    EXPECT_EQ(NameOf(StateOf(application).children.back()), "Described");
    ASSERT_EQ(StateOf(StateOf(application).children.back()).children.size(), 1u);
    EXPECT_EQ(NameOf(StateOf(StateOf(application).children.back()).children[0]), "verdict");
    EXPECT_TRUE(Announced().empty());
}

}  // namespace
