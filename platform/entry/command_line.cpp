#include "entry/command_line.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "text/codepage_1251.h"

namespace winplat::entry {

namespace {

// The Unicode characters of `text`; -1 (no character) for each byte that `codeset` does not
// accept.
std::vector<char32_t> Decode(std::string_view text, const char* codeset) {
    std::vector<char32_t> characters;
    iconv_t converter = iconv_open("UTF-32LE", codeset);
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        // An encoding iconv does not know: only the ASCII that every encoding shares survives.
        for (unsigned char byte : text) {
            characters.push_back(byte < 0x80 ? byte : text::kNoCharacter);
        }
        return characters;
    }
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        unsigned char out[64];
        char* outPointer = reinterpret_cast<char*>(out);
        std::size_t outLeft = sizeof out;
        std::size_t result = iconv(converter, &in, &inLeft, &outPointer, &outLeft);
        for (std::size_t i = 0; i + 4 <= sizeof out - outLeft; i += 4) {
            characters.push_back(out[i] | (out[i + 1] << 8) | (out[i + 2] << 16) |
                                 (static_cast<char32_t>(out[i + 3]) << 24));
        }
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: one byte is lost, the rest goes on.
            characters.push_back(text::kNoCharacter);
            ++in;
            --inLeft;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
    return characters;
}

const std::unordered_map<char32_t, char>& BytesOf1251() {
    static const auto* bytes = [] {
        auto* map = new std::unordered_map<char32_t, char>;
        auto unicode = text::UnicodeOf1251();
        for (int byte = 1; byte < 256; ++byte) {
            if (unicode[byte] != text::kNoCharacter) {
                map->emplace(unicode[byte], static_cast<char>(byte));
            }
        }
        return map;
    }();
    return *bytes;
}

bool NeedsQuotes(std::string_view argument) {
    return argument.empty() || argument.find_first_of(" \t") != std::string_view::npos;
}

}  // namespace

std::string To1251(std::string_view text, const char* codeset) {
    const auto& bytes = BytesOf1251();
    std::string result;
    for (char32_t character : Decode(text, codeset)) {
        auto found = bytes.find(character);
        result.push_back(found != bytes.end() ? found->second : '?');
    }
    return result;
}

std::string BuildCommandLine(int argc, const char* const* argv, const char* codeset) {
    std::string path = argc > 0 && argv[0] != nullptr ? To1251(argv[0], codeset) : "";
    for (char& c : path) {
        if (c == '"' || c == '\t') {
            c = '?';
        }
    }
    std::string line = NeedsQuotes(path) ? "\"" + path + "\"" : path;
    for (int i = 1; i < argc; ++i) {
        std::string argument = To1251(argv[i], codeset);
        line += ' ';
        line += NeedsQuotes(argument) && argument.find('"') == std::string::npos
                    ? "\"" + argument + "\""
                    : argument;
    }
    return line;
}

}  // namespace winplat::entry
