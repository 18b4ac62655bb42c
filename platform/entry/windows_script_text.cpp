#include "entry/windows_script_text.h"

#include <usp10.h>

#include <algorithm>
#include <climits>
#include <cwchar>

namespace winplat::entry {

namespace {

// "MS Shell Dlg 2", the logical name of the system's interface face (Tahoma and its successors), a
// TrueType face with the SystemLink entries that link the East Asian fonts to it, in the cell
// height and weight of the System font. Made once, from the first device context that draws such a
// text, and kept for the life of the process.
HFONT InterfaceFont(HDC dc) {
    static const HFONT font = [dc] {
        TEXTMETRICW metrics = {};
        if (!GetTextMetricsW(dc, &metrics)) {
            return HFONT{};
        }
        LOGFONTW look = {};
        look.lfHeight = metrics.tmHeight;  // positive: the height of the cell
        look.lfWeight = metrics.tmWeight;
        look.lfCharSet = DEFAULT_CHARSET;
        look.lfOutPrecision = OUT_TT_ONLY_PRECIS;
        std::wcsncpy(look.lfFaceName, L"MS Shell Dlg 2", LF_FACESIZE - 1);
        return CreateFontIndirectW(&look);
    }();
    return font;
}

}  // namespace

BOOL DrawTextOfScripts(HDC dc, int x, int y, const std::wstring& text) {
    if (text.empty()) {
        return TRUE;
    }
    const HFONT font = InterfaceFont(dc);
    const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    // The string laid out by the system's script support: items in the bidirectional order of a
    // left-to-right line, shaped, with a fallback font for a script the face lacks (SSA_FALLBACK)
    // and the fonts linked to the face for the characters it lacks (SSA_LINK).
    const int length = static_cast<int>(text.size());
    // The glyph buffer the documentation suggests, 1.5 glyphs a character and 16 more, short of
    // overflowing.
    const int glyphs = static_cast<int>(std::min<long long>(3LL * length / 2 + 16, INT_MAX));
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    BOOL drawn = FALSE;
    if (SUCCEEDED(ScriptStringAnalyse(dc, text.c_str(), length, glyphs, -1,
                                      SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, &analysis))) {
        drawn = SUCCEEDED(ScriptStringOut(analysis, x, y, 0, nullptr, 0, 0, FALSE));
        ScriptStringFree(&analysis);
    } else {
        drawn = TextOutW(dc, x, y, text.c_str(), length);
    }
    if (previous != nullptr) {
        SelectObject(dc, previous);
    }
    return drawn;
}

}  // namespace winplat::entry
