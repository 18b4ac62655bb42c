// ATK's key-event listeners as the layer's module provides them: each key goes to every listener,
// named as a toolkit names it, and a key one of them takes is taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/module/accessibles.h"
#include "access/module/toolkit.h"
#include "display/display.h"

namespace {

using winplat::display::KeyStroke;
using winplat::display::StrokeOf;

struct Heard {
    bool takes = false;
    std::vector<std::string> keys;  // "press|release keyval string state keycode"
};

gint Listen(AtkKeyEventStruct* event, gpointer data) {
    auto* heard = static_cast<Heard*>(data);
    heard->keys.push_back(std::string(event->type == ATK_KEY_EVENT_PRESS ? "press" : "release") +
                          " " + std::to_string(event->keyval) + " " + event->string + " " +
                          std::to_string(event->state) + " " + std::to_string(event->keycode));
    return heard->takes;
}

class KeyListenersTest : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        static bool installed = false;
        if (!installed) {
            installed = true;
            winplat::access::InstallToolkit(winplat::access::NewApplication("key test"));
        }
    }
};

TEST_F(KeyListenersTest, EveryListenerHearsEachKeyAndOneThatTakesItTakesIt) {
    Heard leaves;
    Heard takes{true, {}};
    const guint first = atk_add_key_event_listener(Listen, &leaves);
    const guint second = atk_add_key_event_listener(Listen, &takes);
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, first);
    // KP_Enter with NumLock (Mod2) on, keycode 104.
    const KeyStroke enter = StrokeOf(0xFF8D, 16, 104, 1234);
    EXPECT_TRUE(winplat::access::KeyTakenByListeners(true, enter));
    EXPECT_EQ(leaves.keys, (std::vector<std::string>{"press 65421 KP_Enter 16 104"}));
    EXPECT_EQ(takes.keys, leaves.keys);
    // Without the one that takes, the key goes on to the window.
    atk_remove_key_event_listener(second);
    EXPECT_FALSE(winplat::access::KeyTakenByListeners(false, enter));
    EXPECT_EQ(leaves.keys.back(), "release 65421 KP_Enter 16 104");
    EXPECT_EQ(takes.keys.size(), 1u);
    atk_remove_key_event_listener(first);
    EXPECT_FALSE(winplat::access::KeyTakenByListeners(true, enter));
    EXPECT_EQ(leaves.keys.size(), 2u);
}

// A key's text is the character it types when that can be seen (or Control is held), else its
// name, as GTK tells a reader.
TEST(KeyStrokeTest, TheTextIsTheCharacterTypedOrTheKeysName) {
    const struct {
        std::uint32_t keysym;
        std::uint32_t modifiers;
        const char* text;
    } cases[] = {{0x061, 0, "a"},       {0x6C6, 0, "ф"},       {0x020, 0, "space"},
                 {0xFF63, 0, "Insert"}, {0xFF0D, 0, "Return"}, {0x061, 4, "a"},
                 {0xFFAF, 0, "/"},      {0xFFE1, 1, "Shift_L"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrokeOf(c.keysym, c.modifiers, 38, 0).text, c.text);
    }
}

}  // namespace
