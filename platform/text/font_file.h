// Where the default font lives: the face that fontconfig picks for it, and the faces it falls back
// on for characters that face lacks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct _FcConfig;
struct _FcFontSet;

namespace winplat::text {

// The family that the default font asks fontconfig for; any other is a stand-in.
inline constexpr const char* kDefaultFamily = "DejaVu Sans";
// Where the package of that family (Debian: fonts-dejavu-core, a dependency of the program) puts
// its bold face: the last resort when fontconfig offers nothing with Cyrillic.
inline constexpr const char* kPackagedFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FontFile {
    std::string path;
    int index = 0;       // the face within the file
    std::string family;  // as fontconfig names the face it chose
    std::string style;
};

// The fonts that fontconfig knows, its configuration loaded once for both lookups.
class FontCatalogue {
  public:
    FontCatalogue();

    // The bold, upright, normal-width face of kDefaultFamily, or fontconfig's nearest sans face
    // with Cyrillic if that family is missing. Nothing if fontconfig has no font at all.
    std::optional<FontFile> DefaultFontFile() const;

    // Other faces for the default font, best first: those of fontconfig's fonts, nearest to the
    // default font first, whose characters include the Russian alphabet; then the packaged face, if
    // it is there.
    std::vector<FontFile> CyrillicFontFiles() const;

    // The faces that have `character`, nearest to the default font first (fontconfig's order,
    // sorted once per catalogue). Not safe from two threads at once.
    std::vector<FontFile> FontFilesWith(char32_t character) const;

  private:
    struct ConfigDeleter {
        void operator()(_FcConfig* config) const;
    };
    struct FontSetDeleter {
        void operator()(_FcFontSet* fonts) const;
    };
    using FontSet = std::unique_ptr<_FcFontSet, FontSetDeleter>;
    FontSet Sorted() const;

    std::unique_ptr<_FcConfig, ConfigDeleter> config_;  // null when fontconfig cannot load one
    mutable FontSet sorted_;  // every font, nearest to the default font first, once asked for
};

}  // namespace winplat::text
