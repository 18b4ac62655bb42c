// The title of a window that the X11 display sets up, as the window manager reads it: an ASCII
// title as a STRING, made without Xlib's locale converters (which crash when memory runs out while
// they load), any other as Xlib converts it; the UTF-8 title beside it either way.
#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <string>

#include "display/x11_window.h"
#include "x_connection_test.h"

namespace {

using winplat::display::CreationRecord;

class X11WindowTitleTest : public XConnectionTest {
  protected:
    void SetUp() override {
        std::setlocale(LC_ALL, "C.UTF-8");
        Connect();
    }
};

TEST_F(X11WindowTitleTest, AsciiIsAStringAndAnyOtherTitleXlibsCompoundText) {
    struct Case {
        std::string title;
        const char* type;
    };
    const Case cases[] = {{"Dublorex", "STRING"}, {"Проба", "COMPOUND_TEXT"}};
    const auto atoms = winplat::display::x11::InternAtoms(connection);
    for (const Case& c : cases) {
        CreationRecord record;
        record.title = c.title;
        record.className = "Sample";
        record.clientWidth = 200;
        record.clientHeight = 100;
        winplat::display::x11::XWindow window;
        ASSERT_TRUE(winplat::display::x11::SetUpWindow(connection, atoms, "sample", record, None,
                                                       {}, window));
        for (Atom property : {XA_WM_NAME, XA_WM_ICON_NAME}) {
            XTextProperty name{};
            ASSERT_TRUE(XGetTextProperty(connection, window.id.Get(), &name, property)) << c.title;
            char* type = XGetAtomName(connection, name.encoding);
            EXPECT_STREQ(type, c.type) << c.title;
            XFree(type);
            char** list = nullptr;
            int count = 0;
            ASSERT_GE(Xutf8TextPropertyToTextList(connection, &name, &list, &count), Success);
            ASSERT_EQ(count, 1);
            EXPECT_EQ(std::string(list[0]), c.title);
            XFreeStringList(list);
            XFree(name.value);
        }
    }
}

}  // namespace
