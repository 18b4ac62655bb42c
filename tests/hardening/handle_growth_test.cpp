// The layer's live handles while the program paints again and again: in help mode, during a
// comparison (the worker drawing its bar all along) and on the result screen. Every paint releases
// what it makes, so the counts after each paint are those after the first, and at exit only what
// the layer itself keeps for the process is left.
#include <string>

#include "screen_test_support.h"
#include "shell/resource_ids.h"

namespace screentest {
namespace {

using winplat::headless::CountHandles;

constexpr int kPaints = 40;

struct Phase {
    const char* what;
    const char* tail;
    enum class Until { FirstPaint, Bar, Verdict } until;
};

void PrintTo(const Phase& c, std::ostream* out) {
    *out << c.what;
}

class HandleGrowthTest : public ScreenTest, public ::testing::WithParamInterface<Phase> {};

TEST_P(HandleGrowthTest, PaintsLeaveTheCountsAsTheFirstPaintDidAndExitReleasesAll) {
    // The layer keeps its stock objects and one brush per system colour for the whole process,
    // each made at its first use: made here first, they are in the counts before the run too.
    GetStockObject(WHITE_BRUSH);
    for (int color = COLOR_SCROLLBAR; color <= COLOR_MENUBAR; ++color) {
        GetSysColorBrush(color);
    }
    const HandleCounts before = CountHandles();
    Program& program = Start(GetParam().tail);
    switch (GetParam().until) {
        case Phase::Until::FirstPaint:
            WaitFirstPaint();
            break;
        case Phase::Until::Bar:
            WaitBar();
            break;
        case Phase::Until::Verdict:
            WaitVerdict();
            break;
    }
    const HandleCounts painted = CountHandles();
    for (int paint = 1; paint <= kPaints; ++paint) {
        // The whole window, then a part across the bar and a button.
        RECT part{0, 0, 200, 360};
        program.Uncover(paint % 2 == 0 ? nullptr : &part);
        ASSERT_TRUE(program.WaitIdle());
        ASSERT_EQ(Describe(CountHandles()), Describe(painted)) << "after paint " << paint;
    }

    if (programState.workerRunning) {
        ASSERT_TRUE(program.ClickControl(IDC_STOP));
        WaitVerdict();
    }
    ASSERT_TRUE(program.ClickControl(IDC_CLOSE));
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_EQ(Describe(WithoutSharedImages(CountHandles())), Describe(WithoutSharedImages(before)))
        << "at exit";
}

INSTANTIATE_TEST_SUITE_P(
    Phases, HandleGrowthTest,
    ::testing::Values(Phase{"Help", "", Phase::Until::FirstPaint},
                      Phase{"Comparing", "/dev/zero /dev/zero", Phase::Until::Bar},
                      Phase{"Result", "same1 other", Phase::Until::Verdict}),
    [](const ::testing::TestParamInfo<Phase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace screentest
