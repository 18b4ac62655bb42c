#include "text/font_file.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace winplat::text {

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string StringOf(const FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::optional<FontFile> FindDefaultFontFile() {
    Config config(FcInitLoadConfigAndFonts());
    Pattern wanted(FcPatternCreate());
    if (!config || !wanted) {
        return std::nullopt;
    }
    // The family first, then a generic sans-serif as the fallback; the language keeps a stand-in
    // to one that has Cyrillic.
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kDefaultFamily));
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddString(wanted.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(wanted.get(), FC_WIDTH, FC_WIDTH_NORMAL);
    FcPatternAddBool(wanted.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(config.get(), wanted.get(), &result));
    if (!found) {
        return std::nullopt;
    }
    FontFile file;
    file.path = StringOf(found.get(), FC_FILE);
    if (file.path.empty()) {
        return std::nullopt;
    }
    if (FcPatternGetInteger(found.get(), FC_INDEX, 0, &file.index) != FcResultMatch) {
        file.index = 0;
    }
    file.family = StringOf(found.get(), FC_FAMILY);
    file.style = StringOf(found.get(), FC_STYLE);
    return file;
}

}  // namespace winplat::text
