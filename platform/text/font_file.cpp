#include "text/font_file.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <memory>

#include "core/address_space.h"

namespace winplat::text {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

std::string StringOf(const FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
        return {};
    }
    // The characters belong to the pattern; the returned string is a copy that can outlive it.
    return reinterpret_cast<const char*>(value);
}

// What the default font asks fontconfig for, with the configuration's substitutions made.
Pattern Wanted(FcConfig* config) {
    Pattern wanted(FcPatternCreate());
    if (!wanted) {
        return wanted;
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
    // Fontconfig expects both substitutions, in this order, before a match or sort: the
    // configuration's rules first, then defaults for what is still unset.
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    return wanted;
}

std::optional<FontFile> FileOf(const FcPattern* font) {
    FontFile file;
    file.path = StringOf(font, FC_FILE);
    // A face without a file cannot be opened, so it counts as not found; a missing index below
    // just means the first face.
    if (file.path.empty()) {
        return std::nullopt;
    }
    if (FcPatternGetInteger(font, FC_INDEX, 0, &file.index) != FcResultMatch) {
        file.index = 0;
    }
    file.family = StringOf(font, FC_FAMILY);
    file.style = StringOf(font, FC_STYLE);
    return file;
}

bool Has(const FcPattern* font, FcChar32 character) {
    FcCharSet* characters = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar(characters, character);
}

bool HasRussianAlphabet(const FcPattern* font) {
    for (FcChar32 letter = 0x0410; letter <= 0x044F; ++letter) {
        if (!Has(font, letter)) {
            return false;
        }
    }
    return Has(font, 0x0401) && Has(font, 0x0451);
}

// The most address space that fontconfig may take to load its configuration and caches: 4.6 MiB
// with the 2 436 faces of a desktop with the Noto fonts, so four times that. Fontconfig does not
// survive running out of memory while it loads (it crashes rescanning the font folders whose
// caches it could not map): with less room it is not asked, and the packaged face serves.
constexpr std::size_t kFontconfigRoom = 16 * 1024 * 1024;

}  // namespace

void FontCatalogue::ConfigDeleter::operator()(FcConfig* config) const {
    FcConfigDestroy(config);
}

void FontCatalogue::FontSetDeleter::operator()(FcFontSet* fonts) const {
    FcFontSetDestroy(fonts);
}

FontCatalogue::FontSet FontCatalogue::Sorted() const {
    Pattern wanted = config_ ? Wanted(config_.get()) : Pattern();
    FcResult result = FcResultNoMatch;
    return FontSet(wanted ? FcFontSort(config_.get(), wanted.get(), FcFalse, nullptr, &result)
                          : nullptr);
}

FontCatalogue::FontCatalogue()
    : config_(AddressSpaceLeaves(kFontconfigRoom) ? FcInitLoadConfigAndFonts() : nullptr) {}

std::optional<FontFile> FontCatalogue::DefaultFontFile() const {
    if (!config_) {
        return std::nullopt;
    }
    Pattern wanted = Wanted(config_.get());
    if (!wanted) {
        return std::nullopt;
    }
    FcResult result = FcResultNoMatch;
    // The match is the nearest font, not necessarily one with Cyrillic, so Font still checks the
    // rendered letters.
    Pattern found(FcFontMatch(config_.get(), wanted.get(), &result));
    return found ? FileOf(found.get()) : std::nullopt;
}

std::vector<FontFile> FontCatalogue::CyrillicFontFiles() const {
    std::vector<FontFile> files;
    const FontSet fonts = Sorted();
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        if (HasRussianAlphabet(fonts->fonts[i])) {
            if (std::optional<FontFile> file = FileOf(fonts->fonts[i])) {
                files.push_back(std::move(*file));
            }
        }
    }
    if (::access(kPackagedFontPath, R_OK) == 0) {
        files.push_back({kPackagedFontPath, 0, kDefaultFamily, "Bold"});
    }
    return files;
}

std::vector<FontFile> FontCatalogue::FontFilesWith(char32_t character) const {
    if (!sorted_) {
        sorted_ = Sorted();
    }
    std::vector<FontFile> files;
    for (int i = 0; sorted_ && i < sorted_->nfont; ++i) {
        if (Has(sorted_->fonts[i], character)) {
            if (std::optional<FontFile> file = FileOf(sorted_->fonts[i])) {
                files.push_back(std::move(*file));
            }
        }
    }
    return files;
}

}  // namespace winplat::text
