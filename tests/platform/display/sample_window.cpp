/*
 * Runs one window with two push buttons from creation to the end of its message loop, and turns
 * the messages it handles into text lines for a shared receiver. The icon and cursor are built in
 * memory and registered before the window class loads them by id. A receiver has to be set before
 * SampleWinMain starts if it is to get the "create" line. Destroying the window posts the quit
 * message, whose code ends the loop and becomes the return value.
 */
#include "sample_window.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "winplat/module_resources.h"

namespace {

constexpr int kIconId = 1;
constexpr int kCursorId = 2;
constexpr int kImageSize = 16;
constexpr char kClassName[] = "WinplatSample";

// Atomic, so one thread may set it while another runs the window.
std::atomic<SampleReport> receiver{nullptr};

void Report(const char* format, long a = 0, long b = 0, long c = 0, long d = 0) {
    // Loaded once, so a receiver cleared between the test and the call cannot lead to a call
    // through null.
    SampleReport report = receiver.load();
    if (report != nullptr) {
        char line[96];
        // Formats must use %ld, as the values are longs; those a format does not name are ignored.
        // Lines are cut at 95 characters, and the buffer lasts only for the call.
        std::snprintf(line, sizeof line, format, a, b, c, d);
        report(line);
    }
}

// Low byte first, as icon files want it: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// An icon (type 1) or cursor (type 2) file with one 16 x 16 image of 32 bits: a square of
// `argb` with a white diagonal. A cursor's entry carries the hotspot (3, 2).
std::vector<std::uint8_t> MakeIconFile(int type, std::uint32_t argb) {
    std::vector<std::uint8_t> file;
    // A mask row of 16 one-bit pixels takes 2 bytes, padded to 4, so 16 rows make 64.
    const std::uint32_t maskBytes = kImageSize * 4;
    // Header, pixels and mask: 40 + 1024 + 64 = 1128 bytes.
    const std::uint32_t imageBytes = 40 + kImageSize * kImageSize * 4 + maskBytes;
    Put16(file, 0);
    Put16(file, type);
    Put16(file, 1);
    file.push_back(kImageSize);
    file.push_back(kImageSize);
    file.push_back(0);
    file.push_back(0);
    Put16(file, type == 2 ? 3 : 1);
    Put16(file, type == 2 ? 2 : 32);
    Put32(file, imageBytes);
    // The image starts after the 6-byte file header and one 16-byte entry.
    Put32(file, 22);
    Put32(file, 40);
    Put32(file, kImageSize);
    // The height counts the colour rows and the mask rows together, hence 32 for 16.
    Put32(file, kImageSize * 2);
    Put16(file, 1);
    Put16(file, 32);
    for (int i = 0; i < 6; ++i) {
        Put32(file, 0);
    }
    for (int row = kImageSize - 1; row >= 0; --row) {  // bottom-up
        for (int column = 0; column < kImageSize; ++column) {
            Put32(file, row == column ? 0xFFFFFFFF : argb);
        }
    }
    file.insert(file.end(), maskBytes, 0);
    return file;
}

void RegisterSampleResources() {
    // Static, so the pointers in the table stay valid after the return.
    static const std::vector<std::uint8_t> icon = MakeIconFile(1, 0xFF2040C0);
    static const std::vector<std::uint8_t> cursor = MakeIconFile(2, 0xFFC02020);
    static const winplat::EmbeddedResource table[] = {
        {winplat::ResourceType::IconGroup, kIconId, icon.data(), icon.size()},
        {winplat::ResourceType::CursorGroup, kCursorId, cursor.data(), cursor.size()},
    };
    winplat::RegisterEmbeddedResources(table, 2);
}

void Paint(HWND window) {
    PAINTSTRUCT paint;
    // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &paint);
    Report("paint %ld %ld %ld %ld", paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right,
           paint.rcPaint.bottom);
    HBRUSH brush = CreateSolidBrush(kSampleBlockColor);
    FillRect(dc, &kSampleBlock, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 20, 80, kSampleTitle, lstrlenA(kSampleTitle));
    EndPaint(window, &paint);
}

LRESULT CALLBACK SampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            Report("create");
            HINSTANCE instance = (HINSTANCE)(LONG_PTR)GetWindowLongA(window, GWL_HINSTANCE);
            // For a child window the menu argument carries the control's id, which WM_COMMAND
            // brings back in the low word of wParam.
            CreateWindowExA(0, "BUTTON", "One", 0x50800F00, 155, 343, 90, 30, window,
                            (HMENU)(INT_PTR)kSampleReportButton, instance, nullptr);
            CreateWindowExA(0, "BUTTON", "Close", 0x50800F00, 255, 343, 90, 30, window,
                            (HMENU)(INT_PTR)kSampleCloseButton, instance, nullptr);
            return 0;
        }
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_COMMAND:
            Report("command %ld %ld", LOWORD(wParam), HIWORD(wParam));
            if (LOWORD(wParam) == kSampleCloseButton && HIWORD(wParam) == BN_CLICKED) {
                DestroyWindow(window);
            }
            return 0;
        // Only reported here: DefWindowProcA then destroys the window, which brings WM_DESTROY.
        case WM_CLOSE:
            Report("close");
            break;
        case WM_DESTROY:
            Report("destroy");
            PostQuitMessage(kSampleExitCode);
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

void SetSampleReport(SampleReport report) {
    receiver.store(report);
}

int WINAPI SampleWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    RegisterSampleResources();
    WNDCLASSA windowClass = {};
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = SampleWndProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(kIconId));
    windowClass.hCursor = LoadCursorA(instance, MAKEINTRESOURCEA(kCursorId));
    // The class takes a system colour as its index plus one, so that index 0 differs from no
    // brush.
    windowClass.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, kClassName, kSampleTitle, 0x00CA0000, 0, 0, 500, 400, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, showCommand);
    MSG message;
    // GetMessageA gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
