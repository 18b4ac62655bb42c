/*
 * Runs the sample window program anew for each test and gathers the lines it reports in one log,
 * which SetUp empties first because the tests share it.
 */
#include "sample_fixture.h"

MessageLog& SampleTest::Reports() {
    static MessageLog log;
    return log;
}

void SampleTest::SetUp() {
    Reports().Clear();
    SetSampleReport([](const char* line) { Reports().Add(line); });
    program = std::make_unique<winplat::headless::Program>(SampleWinMain, "");
    ASSERT_TRUE(program->WaitIdle());
    ASSERT_NE(program->Window(), nullptr);
}

void SampleTest::TearDown() {
    // The program ends before the callback is cleared, so lines it reports while ending still have
    // somewhere to go.
    program.reset();
    SetSampleReport(nullptr);
}

HWND SampleTest::Button(int id) const {
    return GetDlgItem(program->Window(), id);
}

POINT SampleTest::Middle(int id) {
    const RECT& r = id == kSampleReportButton ? kReportButtonRect : kCloseButtonRect;
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::vector<std::string> SampleTest::Commands() const {
    std::vector<std::string> commands;
    for (const auto& line : Reports().Lines()) {
        if (line.rfind("command", 0) == 0) {
            commands.push_back(line);
        }
    }
    return commands;
}
