/*
 * Builds the names of a program's variables and reads scales out of their values.
 */
#include "display/program_variable.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace winplat::display {

std::string ProgramVariable(const std::string& programName, const char* what) {
    std::string name;
    for (char c : programName) {
        // With "SCALE", "my-app" gives MY_APP_SCALE; the casts matter because isalnum and toupper
        // are undefined for negative chars.
        name += std::isalnum(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                    : '_';
    }
    return name + "_" + what;
}

std::optional<Scale> ScaleFrom(const char* text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    double value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value, std::chars_format::fixed);
    // Trailing text leaves `stop` short of `end`, and the negated range also turns away NaN, which
    // from_chars can parse.
    if (error != std::errc{} || stop != end || !(value >= 1 && value <= kMaxScale)) {
        return std::nullopt;
    }
    return Scale::OfUnits(static_cast<int>(std::lround(value * Scale::kUnit)));
}

}  // namespace winplat::display
