#include "screens/paint_help.h"

#include "screens/screen_texts.h"
#include "state/program_state.h"

void PaintHelp(HDC dc) {
    HDC bannerDc = CreateCompatibleDC(dc);
    HGDIOBJ previousBitmap = SelectObject(bannerDc, programState.bannerBitmap);
    BitBlt(dc, 30, 343, 100, 30, bannerDc, 0, 0, SRCCOPY);
    SelectObject(bannerDc, previousBitmap);
    DeleteDC(bannerDc);

    SetTextColor(dc, RGB(0x00, 0x64, 0x32));
    int y = 140;
    for (const char* line : kHelpLines) {
        TextOutA(dc, 20, y, line, lstrlenA(line));
        y += 20;
    }
}
