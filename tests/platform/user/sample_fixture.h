// The sample window program on the headless display, with what it reports and its buttons.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "message_log.h"
#include "sample_window.h"
#include "winplat/headless.h"

class SampleTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The button with control id `id`.
    HWND Button(int id) const;
    // The middle of a button, in client coordinates of the window.
    static POINT Middle(int id);
    // The "command ID CODE" lines reported so far.
    std::vector<std::string> Commands() const;

    static MessageLog& Reports();

    std::unique_ptr<winplat::headless::Program> program;
};

// The report button's place: the same as the program's Stop button.
constexpr RECT kReportButtonRect = {155, 343, 245, 373};
constexpr RECT kCloseButtonRect = {255, 343, 345, 373};
