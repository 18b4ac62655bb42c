// Each drawing of the worker on the window is followed by a message to the window: Windows shows
// what another thread drew only once the window's thread next handles a message, and that thread
// may be waiting for one. The headless display shows every drawing at once, so the test reads the
// order of what the worker did to the window instead.
#include <string>

#include "screen_test_support.h"

namespace screentest {
namespace {

using winplat::headless::ForeignDoing;

TEST_F(ScreenTest, EachDrawingOfTheWorkerIsFollowedByAMessageToTheWindow) {
    // Long enough for several progress drawings between the waiting text and the verdict.
    const std::string content(100000, 'x');
    MakeFile("long1", content);
    MakeFile("long2", content);
    Program& program = Start("long1 long2");
    WaitVerdict();
    ASSERT_EQ(programState.compareResult, ResultIdentical);

    const std::vector<ForeignDoing> doings = program.ForeignDoings();
    int drawings = 0;
    for (std::size_t i = 0; i < doings.size(); ++i) {
        if (doings[i].kind != ForeignDoing::Kind::DrawingEnded) {
            continue;
        }
        ++drawings;
        EXPECT_EQ(doings[i].window, programState.mainWindow);
        ASSERT_LT(i + 1, doings.size()) << "the last drawing is followed by nothing";
        EXPECT_EQ(doings[i + 1],
                  (ForeignDoing{ForeignDoing::Kind::Posted, doings[i].window, WM_NULL}))
            << "drawing " << drawings << " is not followed by a message to the window";
    }
    // The waiting text, the bar at five points and the result screen.
    EXPECT_GE(drawings, 3);
}

}  // namespace
}  // namespace screentest
