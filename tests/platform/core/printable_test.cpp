// Text from outside as a one-line message shows it: what a terminal would act on, or what would
// make the rest ambiguous, escaped; everything else as it was given.
#include <gtest/gtest.h>

#include <string>

#include "core/printable.h"

namespace {

TEST(Printable, EscapesWhatATerminalWouldNotShowAndKeepsTheRest) {
    struct Case {
        std::string given;
        std::string shown;
    };
    const Case cases[] = {
        {"x11", "x11"},
        {"x11\n", "x11\\n"},
        {"a\tb\rc", "a\\tb\\rc"},
        {"say \"hi\" \\ bye", "say \\\"hi\\\" \\\\ bye"},
        {"\x1b[2J\x7f", "\\x1b[2J\\x7f"},
        {std::string("a\0b", 3), "a\\x00b"},
        // UTF-8, and bytes that are none, are left to the terminal.
        {"файл\xff", "файл\xff"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(winplat::Printable(c.given), c.shown) << c.shown;
    }
}

}  // namespace
