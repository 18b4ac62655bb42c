// Where the default font lives: the face that fontconfig picks for it.
#pragma once

#include <optional>
#include <string>

namespace winplat::text {

// The family that the default font asks fontconfig for; any other is a stand-in.
inline constexpr const char* kDefaultFamily = "DejaVu Sans";

struct FontFile {
    std::string path;
    int index = 0;       // the face within the file
    std::string family;  // as fontconfig names the face it chose
    std::string style;
};

// The bold, upright, normal-width face of kDefaultFamily, or fontconfig's nearest sans face with
// Cyrillic if that family is missing. Nothing if fontconfig has no font at all.
std::optional<FontFile> FindDefaultFontFile();

}  // namespace winplat::text
