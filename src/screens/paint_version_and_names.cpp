#include "screens/paint_version_and_names.h"

#include "screens/screen_texts.h"
#include "state/program_state.h"

void PaintVersionAndNames(HDC dc) {
    SetTextColor(dc, RGB(0x96, 0x00, 0x96));
    if (programState.showVersion) {
        TextOutA(dc, 20, 40, kVersionLine, lstrlenA(kVersionLine));
    }
    if (programState.fileCount > 1 && programState.showNames) {
        TextOutA(dc, 20, 60, programState.firstFileName, lstrlenA(programState.firstFileName));
        TextOutA(dc, 20, 80, programState.secondFileName, lstrlenA(programState.secondFileName));
    }
}
