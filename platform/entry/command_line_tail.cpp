/*
 * Finds where the arguments start by moving one pointer over leading blanks, the program path and
 * the blanks behind it. From "my app" a b, quotes included, it returns a b.
 */
#include "entry/command_line_tail.h"

namespace winplat::entry {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

const char* CommandLineTail(const char* commandLine) {
    const char* p = commandLine;
    while (IsBlank(*p)) {
        ++p;
    }
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"' && *p != '\t') {
            ++p;
        }
        if (*p == '"') {
            ++p;
        }
    } else {
        while (*p != '\0' && !IsBlank(*p)) {
            ++p;
        }
    }
    // The closing NUL is no blank, so a line without arguments yields an empty string.
    while (IsBlank(*p)) {
        ++p;
    }
    return p;
}

}  // namespace winplat::entry
