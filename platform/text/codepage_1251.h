// The layer's ANSI text: Windows-1251, the single-byte code page of the program's texts, extended
// with an escape for whatever the code page cannot hold, so that every file name a user gives
// reaches the file system byte for byte and is drawn with its real characters.
//
// The escape. Windows-1251 leaves the byte 0x98 unassigned; here it starts an escape of 5 + 2n
// bytes, every one after the 0x98 being 0x80 or above:
//
//     0x98  c2 c1 c0  n  (h l) repeated n times
//
//   c2 c1 c0  the character shown, 21 bits in three groups of 7, most significant first, each
//             group in a byte 0x80 | group; 0 when the escape shows no character
//   n         0x80 | the number of file-name bytes that follow, 0 to 8
//   h l       one file-name byte b as 0x80 | (b >> 7), 0x80 | (b & 0x7F)
//
// With n = 0 the escape stands in a file name for the UTF-8 form of its character (which is then
// not 0). Otherwise it stands for its n bytes exactly: a character that came from another code
// set, or, with the character 0, a byte that is no character at all. For example U+65E5 is
// 98 81 CB E5 80, and the byte 0xFF that is no character is 98 80 80 80 81 81 FF.
//
// Every byte of an escape past the 0x98 is 0x80 or above, so an escape holds no NUL, blank, tab or
// double quote: the command-line tokenizer keeps it inside its token, and a name holding one never
// equals an ASCII switch. A 0x98 that does not start a well-formed escape (cut short, a byte below
// 0x80 in it, a character above U+10FFFF or a surrogate, n above 8, a file-name byte of 0 or above
// 0xFF, n = 0 with the character 0) is the unassigned byte, as in plain Windows-1251: it shows no
// character and names no file, and the bytes after it are read as text of their own.
//
// Every other byte is its Windows-1251 character, which a file name holds in UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace winplat::text {

// What a byte or escape stands for when it shows no character.
inline constexpr char32_t kNoCharacter = 0xFFFFFFFF;

// The Unicode character of every byte of Windows-1251, or kNoCharacter (0x98). Read from the
// system's own converter (text/codepage_1251_table.h).
const std::array<char32_t, 256>& UnicodeOf1251();

// The Windows-1251 byte of `character`, or -1 when the code page has none.
int ByteOf1251(char32_t character);

// Appends `character`, which a file name holds as `fileBytes`, to `ansi`: as its Windows-1251 byte
// when it has one and `fileBytes` is its UTF-8 form, otherwise as an escape.
void AppendAnsi(char32_t character, std::string_view fileBytes, std::string& ansi);

// Appends an escape for `character` (kNoCharacter for none) that a file name holds as `fileBytes`
// (not empty, no NUL). More bytes than one escape carries, or a character that no escape shows (0,
// a surrogate, above U+10FFFF), go in as one escape per byte showing no character.
void AppendEscape(char32_t character, std::string_view fileBytes, std::string& ansi);

// The character of the byte or escape that `ansi` (not empty) starts with, kNoCharacter for one
// that shows none; `ansi` then starts past it. Needs no memory.
char32_t TakeCharacterOfAnsi(std::string_view& ansi);

// The characters of `ansi`: one for each byte or escape, kNoCharacter for one that shows none.
std::u32string CharactersOfAnsi(std::string_view ansi);

// Whether every one of `characters` is a character of Windows-1251 or kNoCharacter: a text that
// the code page's font draws alone, one cell for each.
bool InCodePage(std::u32string_view characters);

// The characters of `ansi` in UTF-8, for text shown outside the layer (a window's title); a byte or
// escape that shows no character is left out.
std::string Utf8OfAnsi(std::string_view ansi);

// The file name that `ansi` stands for. False when some byte of it names nothing (0x98 outside a
// well-formed escape).
bool FileNameOfAnsi(std::string_view ansi, std::string& name);

}  // namespace winplat::text
