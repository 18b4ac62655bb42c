/*
 * Draws the version line and the two file names at fixed places, so leaving one out does not move
 * the others.
 */
#include "screens/paint_version_and_names.h"

#include "screens/screen_look.h"
#include "screens/screen_texts.h"
#include "state/program_state.h"

void PaintVersionAndNames(HDC dc) {
    SetTextColor(dc, kVersionAndNamesColor);
    if (programState.showVersion) {
        TextOutA(dc, kVersionAt.x, kVersionAt.y, kVersionLine, lstrlenA(kVersionLine));
    }
    // With fewer than two names neither is drawn, whatever showNames says.
    if (programState.fileCount > 1 && programState.showNames) {
        TextOutA(dc, kFirstNameAt.x, kFirstNameAt.y, programState.firstFileName,
                 lstrlenA(programState.firstFileName));
        TextOutA(dc, kSecondNameAt.x, kSecondNameAt.y, programState.secondFileName,
                 lstrlenA(programState.secondFileName));
    }
}
