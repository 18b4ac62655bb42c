/*
 * Copies the banner opaquely from a memory context, then writes the help lines below one another
 * in the caller's context.
 */
#include "screens/paint_help.h"

#include "screens/screen_look.h"
#include "screens/screen_texts.h"
#include "state/program_state.h"

void PaintHelp(HDC dc) {
    HDC bannerDc = CreateCompatibleDC(dc);
    HGDIOBJ previousBitmap = SelectObject(bannerDc, programState.bannerBitmap);
    BitBlt(dc, kBannerBox.left, kBannerBox.top, BoxWidth(kBannerBox), BoxHeight(kBannerBox),
           bannerDc, 0, 0, SRCCOPY);
    SelectObject(bannerDc, previousBitmap);
    DeleteDC(bannerDc);

    SetTextColor(dc, kHelpColor);
    int y = kHelpAt.y;
    for (const char* line : kHelpLines) {
        TextOutA(dc, kHelpAt.x, y, line, lstrlenA(line));
        y += kHelpLineStep;
    }
}
