// The Windows build's A calls that hand the system a text: opening a file, drawing a text, creating
// a window with a title or a caption. The program's texts and names are the layer's ANSI text
// (Windows-1251 with its escape, text/codepage_1251.h), and the A functions would read them in the
// system's ANSI code page instead (through best fit, where ł is l and most characters are ?). So
// these calls decode the text with the layer's one codec and call the W functions.
//
// How the program reaches them: the Windows build compiles every file of the program with this
// header included first (-include, src/CMakeLists.txt). It includes <windows.h> and then names the
// three A functions after the procedures below, so that the program's calls, unchanged, compile to
// calls of these; the later includes of <windows.h> in the program add nothing, as the header is
// already read. Macros, because the toolchain's headers declare the A functions as imports from the
// system's DLLs (dllimport): a call compiles to a jump through the import table, which a function
// of the same name of our own could never take the place of, and defining one would clash with the
// import libraries (or, with the linker's --wrap, depend on the decorated names of the imports).
// Nothing else of the program changes, and the Linux build, whose layer reads the ANSI text itself,
// never sees this header.
#pragma once

#include <windows.h>

namespace winplat::entry {

// CreateFileA: opens the file that `name` stands for with CreateFileW, through the \\?\ form of its
// full path when that is longer than MAX_PATH. A name with a byte that names no file fails with
// ERROR_INVALID_NAME.
HANDLE OpenFileOfAnsiName(LPCSTR name, DWORD access, DWORD sharing, LPSECURITY_ATTRIBUTES security,
                          DWORD disposition, DWORD flags, HANDLE templateFile);

// TextOutA: draws the characters of `text` with TextOutW, in the Cyrillic System font when the
// device context has the default one; a text with characters beyond Windows-1251 in the interface
// face of its height (windows_script_text.h).
BOOL DrawAnsiText(HDC dc, int x, int y, LPCSTR text, int length);

// CreateWindowExA: creates the window with CreateWindowExW and the class name and title decoded; a
// child window (a button) is given the Cyrillic System font for its caption. (A window of a class
// registered with RegisterClassA is handed its title in the ANSI code page while it is created, as
// its window procedure is an A one: the program's own title is ASCII, which every code page holds.)
HWND CreateWindowOfAnsiTexts(DWORD extendedStyle, LPCSTR className, LPCSTR title, DWORD style,
                             int x, int y, int width, int height, HWND parent, HMENU menu,
                             HINSTANCE instance, LPVOID parameter);

}  // namespace winplat::entry

#define CreateFileA ::winplat::entry::OpenFileOfAnsiName
#define TextOutA ::winplat::entry::DrawAnsiText
#define CreateWindowExA ::winplat::entry::CreateWindowOfAnsiTexts
