#include "screens/paint_result_screen.h"

#include "screens/paint_background.h"
#include "screens/paint_help.h"
#include "screens/paint_version_and_names.h"
#include "screens/screen_look.h"
#include "screens/screen_texts.h"
#include "screens/window_drawing.h"
#include "state/program_state.h"

struct ResultMessage {
    const char* text;
    COLORREF color;
};

static ResultMessage ChooseResultMessage(int result) {
    switch (result) {
        case ResultIdentical:
            return {kMessageIdentical, kIdenticalColor};
        case ResultDifferent:
            return {kMessageDifferent, kDifferentColor};
        case ResultNotPerformed:
            return {kMessageNotPerformed, kNotPerformedColor};
        default:
            return {kMessageAborted, kAbortedMessageColor};
    }
}

// The background has just covered the buttons (the window does not clip its children): they
// repaint themselves at once. The window's thread serves that repaint, so a worker drawing the
// result lets go of the window's context meanwhile: that thread may itself be waiting to draw.
static void RepaintButtons() {
    EndWindowDrawing();
    InvalidateRect(programState.stopButton, nullptr, FALSE);
    InvalidateRect(programState.closeButton, nullptr, FALSE);
    UpdateWindow(programState.stopButton);
    UpdateWindow(programState.closeButton);
    BeginWindowDrawing();
}

void PaintResultScreen(HDC dc) {
    HDC pictureDc = CreateCompatibleDC(dc);
    PaintBackground(dc);
    RepaintButtons();
    if (programState.showHelp) {
        PaintHelp(dc);
    }

    PaintVersionAndNames(dc);

    int result = programState.compareResult;
    if (result == ResultAborted) {
        SetTextColor(dc, kAbortedStatusColor);
        TextOutA(dc, kStatusAt.x, kStatusAt.y, kStatusAborted, lstrlenA(kStatusAborted));
    } else {
        SetTextColor(dc, kCompletedColor);
        TextOutA(dc, kStatusAt.x, kStatusAt.y, kStatusCompleted, lstrlenA(kStatusCompleted));
    }

    ResultMessage message = ChooseResultMessage(result);
    if (programState.showResult) {
        SetTextColor(dc, message.color);
        TextOutA(dc, kMessageAt.x, kMessageAt.y, message.text, lstrlenA(message.text));
    }

    // The check mark when the comparison was carried out, the cross when it was not or was
    // aborted; their near-white surround leaves the texture as it was.
    bool carriedOut = result == ResultIdentical || result == ResultDifferent;
    HBITMAP picture = carriedOut ? programState.checkBitmap : programState.crossBitmap;
    HGDIOBJ previousBitmap = SelectObject(pictureDc, picture);
    BitBlt(dc, kVerdictPictureBox.left, kVerdictPictureBox.top, BoxWidth(kVerdictPictureBox),
           BoxHeight(kVerdictPictureBox), pictureDc, 0, 0, SRCAND);
    SelectObject(pictureDc, previousBitmap);
    DeleteDC(pictureDc);
}
