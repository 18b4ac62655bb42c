#include "entry/windows_text_calls.h"

#include <string>
#include <string_view>

#include "entry/windows_long_path.h"
#include "entry/windows_script_text.h"
#include "entry/windows_text.h"
#include "text/codepage_1251.h"

namespace winplat::entry {

namespace {

// UTF-16 is wchar_t on Windows.
std::wstring Wide(const std::u16string& text) {
    return std::wstring(text.begin(), text.end());
}

// The System font, the default font of device contexts and of controls, with the Cyrillic character
// set, bold: the same face and height. The system's System font is a raster font of the character
// set of the system's ANSI code page, with the characters of that code page only, and a raster font
// takes no part in font linking; so on a system whose code page is not 1251 it has no Cyrillic
// letters, and the Russian texts would be drawn with the default character. Asked for with the
// Cyrillic character set, the font mapper gives the System face's Cyrillic version where the system
// has it, else the nearest font that has the Cyrillic characters. On a system whose code page is
// 1251 it is the default font itself, which is bold there; under other code pages the System font
// can be of normal weight (Wine's under 949 and 932), and asked for bold the texts have the weight
// they have under 1251 everywhere. Made once and kept for the life of the process.
HFONT CyrillicSystemFont() {
    static const HFONT font = [] {
        LOGFONTW look = {};
        if (GetObjectW(GetStockObject(SYSTEM_FONT), sizeof look, &look) != sizeof look) {
            return HFONT{};
        }
        look.lfCharSet = RUSSIAN_CHARSET;
        look.lfWeight = FW_BOLD;
        return CreateFontIndirectW(&look);
    }();
    return font;
}

// The text of the A argument `text` (NUL-ended), or the number it holds in its low word (a class
// atom or a resource's number; null among them).
LPCWSTR WideArgument(LPCSTR text, std::wstring& wide) {
    if (IS_INTRESOURCE(text)) {
        return reinterpret_cast<LPCWSTR>(text);
    }
    wide = Wide(WideTextOfAnsi(text));
    return wide.c_str();
}

}  // namespace

HANDLE OpenFileOfAnsiName(LPCSTR name, DWORD access, DWORD sharing, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flags, HANDLE templateFile) {
    std::u16string wide;
    if (name == nullptr || !WideNameOfAnsi(name, wide)) {
        SetLastError(ERROR_INVALID_NAME);
        return INVALID_HANDLE_VALUE;
    }
    const std::wstring path = PathForOpening(Wide(wide));
    return CreateFileW(path.c_str(), access, sharing, security, disposition, flags, templateFile);
}

BOOL DrawAnsiText(HDC dc, int x, int y, LPCSTR text, int length) {
    const HFONT font = CyrillicSystemFont();
    if (font != nullptr && GetCurrentObject(dc, OBJ_FONT) == GetStockObject(SYSTEM_FONT)) {
        SelectObject(dc, font);
    }
    const std::string_view ansi = length > 0 ? std::string_view(text, length) : std::string_view();
    const std::wstring wide = Wide(WideTextOfAnsi(ansi));
    if (!text::InCodePage(text::CharactersOfAnsi(ansi))) {
        return DrawTextOfScripts(dc, x, y, wide);
    }
    return TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

HWND CreateWindowOfAnsiTexts(DWORD extendedStyle, LPCSTR className, LPCSTR title, DWORD style,
                             int x, int y, int width, int height, HWND parent, HMENU menu,
                             HINSTANCE instance, LPVOID parameter) {
    std::wstring wideClass, wideTitle;
    HWND window = CreateWindowExW(extendedStyle, WideArgument(className, wideClass),
                                  WideArgument(title, wideTitle), style, x, y, width, height,
                                  parent, menu, instance, parameter);
    const HFONT font = CyrillicSystemFont();
    if (window != nullptr && (style & WS_CHILD) != 0 && font != nullptr) {
        SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return window;
}

}  // namespace winplat::entry
