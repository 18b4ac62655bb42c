// Tells the weight of the font in which the executable draws its texts (entry/windows_text_calls.h)
// under the code page the probe runs in:
//   text_weight_probe OUTPUT
// Draws a letter through the executable's TextOutA on a memory device context and writes the
// weight of the font selected there into the file OUTPUT. Exit status 0, or 1 when the letter
// cannot be drawn or OUTPUT written, 2 for wrong arguments.
#include <windows.h>

#include <cstdio>

#include "entry/windows_text_calls.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    HDC dc = CreateCompatibleDC(nullptr);
    TEXTMETRICW metrics;
    // "Д" in Windows-1251.
    if (dc == nullptr || !TextOutA(dc, 0, 0, "\xC4", 1) || !GetTextMetricsW(dc, &metrics))
        return 1;
    FILE* output = std::fopen(argv[1], "w");
    if (output == nullptr)
        return 1;
    std::fprintf(output, "%ld", metrics.tmWeight);
    return std::fclose(output) == 0 ? 0 : 1;
}
