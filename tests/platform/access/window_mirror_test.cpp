// The ATK objects of a window and what the bridge is told, with no bus: a test window on the
// headless driver, its mirror refreshed on the window's thread, and the signals heard through the
// toolkit's global event listeners, as the bridge hears them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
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
            CreateTestButton(window, "Stop", 7, 155, 343);
            mirror = std::make_unique<WindowMirror>(winplat::access::Layer(), application);
            return 0;
        case kRefresh:
            return mirror->Refresh();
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

TEST_F(WindowMirrorTest, TheFrameHoldsItsTextsAndButtonsInReadingOrderAndAnnouncesTheTexts) {
    Draw(20, 100, "verdict");
    Draw(100, 5, "status");
    Settle();
    EXPECT_EQ(NameOf(Frame()), "Test");
    EXPECT_EQ(Children(), (std::vector<std::string>{"status", "verdict", "Stop"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{
                           "children-changed:add mirror test " +
                               std::to_string(StateOf(application).children.size() - 1) + " Test",
                           "children-changed:add Test 0 Stop",
                           "children-changed:add Test 0 status",
                           "children-changed:add Test 1 verdict",
                           "announcement Test status\nverdict",
                       }));
}

TEST_F(WindowMirrorTest, AScreenDrawnAnewTellsOnlyWhatChanged) {
    Draw(20, 40, "version");
    Draw(100, 20, "waiting");
    Settle();
    EXPECT_EQ(Children(), (std::vector<std::string>{"waiting", "version", "Stop"}));
    AtkObject* version = StateOf(Frame()).children.at(1);
    Heard();
    // The background goes over everything and the texts come again, one new and one gone: a
    // look in the middle tells nothing yet.
    Cover();
    EXPECT_GT(SendMessageA(window, kRefresh, 0, 0), 0);
    Draw(20, 40, "version");
    Draw(20, 100, "verdict");
    Settle();
    EXPECT_EQ(StateOf(Frame()).children.at(0), version);
    EXPECT_EQ(Children(), (std::vector<std::string>{"version", "verdict", "Stop"}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{
                           "children-changed:remove Test 0 waiting",
                           "children-changed:add Test 1 verdict",
                           "announcement Test verdict",
                       }));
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

}  // namespace
