// The sample window program as an executable on the layer's own entry: each report becomes a line
// on standard output, the command-line tail the first one.
#include <cstdio>

#include "sample_window.h"

extern "C" int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR tail, int showCommand) {
    SetSampleReport([](const char* line) {
        std::printf("%s\n", line);
        std::fflush(stdout);
    });
    std::printf("tail [%s]\n", tail);
    return SampleWinMain(instance, previous, tail, showCommand);
}
