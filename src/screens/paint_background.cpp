/*
 * Fills the client area with the tile bitmap through a temporary pattern brush, then merges the
 * logo into it; whatever was drawn there before is covered.
 */
#include "screens/paint_background.h"

#include "screens/screen_look.h"
#include "state/program_state.h"

void PaintBackground(HDC dc) {
    HBRUSH tileBrush = CreatePatternBrush(programState.tileBitmap);
    HGDIOBJ previousBrush = SelectObject(dc, tileBrush);
    PatBlt(dc, 0, 0, programState.windowWidth, programState.windowHeight, PATCOPY);
    // A brush still selected into a context must not be deleted, so the previous one goes back
    // first.
    SelectObject(dc, previousBrush);
    DeleteObject(tileBrush);

    // The logo's white vanishes into the texture; only its outlines and shading darken it.
    HDC logoDc = CreateCompatibleDC(dc);
    HGDIOBJ previousBitmap = SelectObject(logoDc, programState.logoBitmap);
    BitBlt(dc, kLogoBox.left, kLogoBox.top, BoxWidth(kLogoBox), BoxHeight(kLogoBox), logoDc, 0, 0,
           SRCAND);
    SelectObject(logoDc, previousBitmap);
    DeleteDC(logoDc);
}
