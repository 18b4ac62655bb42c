// A small window program of the tests' own, written against the window services as any program
// would be: one fixed window with two push buttons, a painted picture, its own icon and cursor.
// The headless tests run it through the driver, the X11 tests as an executable.
#pragma once

#include <windows.h>

constexpr int kSampleReportButton = 201;  // "One": its clicks are reported
constexpr int kSampleCloseButton = 202;   // "Close": destroys the window
constexpr int kSampleExitCode = 3;        // what WinMain returns

// The title "Проба" in Windows-1251.
inline constexpr char kSampleTitle[] = "\xCF\xF0\xEE\xE1\xE0";

// Where the window's painting shows: a solid rectangle and a line of text.
constexpr RECT kSampleBlock = {20, 20, 120, 60};
constexpr COLORREF kSampleBlockColor = RGB(0x20, 0x40, 0x80);

// Each thing the program sees, as one line: "create", "paint L T R B", "command ID CODE",
// "close", "destroy". Without a receiver the lines go nowhere.
using SampleReport = void (*)(const char* line);
void SetSampleReport(SampleReport report);

int WINAPI SampleWinMain(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int showCommand);
