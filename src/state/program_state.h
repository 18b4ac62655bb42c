// The one process-wide record of the program: flags, counts, names and handles.
#pragma once

#include <windows.h>

#include <atomic>

enum CompareResultCode {
    ResultIdentical = 0,
    ResultDifferent = 1,
    ResultNotPerformed = 2,
    ResultAborted = 3,
};

constexpr int kArgSlotCount = 10;
constexpr int kArgSlotSize = 256;
// The switches by their place in optionTable.
enum OptionIndex {
    OptionHelpSlash = 0,  // "/?"
    OptionHelpDash = 1,   // "-?"
    OptionNoResult = 2,   // "-ns"
    OptionNoVersion = 3,  // "-ni"
    OptionNoNames = 4,    // "-nn"
};
constexpr int kOptionCount = OptionNoNames + 1;

struct ProgramState {
    // Settings and run flags.
    std::atomic<bool> compareDone{false};
    int fileCount = 0;
    bool showVersion = true;
    bool showResult = true;
    bool showNames = true;
    bool showHelp = false;
    int windowWidth = 500;
    int windowHeight = 400;
    std::atomic<bool> abortRequested{false};
    std::atomic<bool> workerRunning{false};

    // Run-time data.
    HINSTANCE appInstance = nullptr;
    const char* optionTable[kOptionCount] = {};
    int argCount = 0;
    char* argSlots[kArgSlotCount] = {};
    std::atomic<int> compareResult{ResultIdentical};
    const char* firstFileName = nullptr;
    const char* secondFileName = nullptr;
    HWND stopButton = nullptr;
    HWND closeButton = nullptr;
    HBITMAP tileBitmap = nullptr;
    HBITMAP checkBitmap = nullptr;
    HBITMAP crossBitmap = nullptr;
    HBITMAP logoBitmap = nullptr;
    HBITMAP bannerBitmap = nullptr;
    std::atomic<HWND> mainWindow{nullptr};
    HANDLE workerThread = nullptr;
    // Who still uses the bitmaps and the argument slots: the window, the message loop and the live
    // workers (see shell/shared_release.h).
    std::atomic<int> sharedRelease{0};
    // Paints of the main window finished so far: each may have covered the progress bar.
    std::atomic<unsigned> windowPaints{0};
    // Set while one thread draws through the window's device context (see
    // screens/window_drawing.h).
    std::atomic_flag windowDrawing;
};

extern ProgramState programState;
