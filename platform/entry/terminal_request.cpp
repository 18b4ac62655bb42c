/*
 * Answers a lone help or version switch on standard output; TerminalAnswer picks the text and
 * AnswerTerminalRequest prints it.
 */
#include "entry/terminal_request.h"

#include <cstdio>
#include <cstring>

namespace winplat::entry {

const char* TerminalAnswer(int argc, const char* const* argv, const TerminalTexts& texts) {
    // A further argument makes it an ordinary command line, even if the first is one of the
    // switches.
    if (argc != 2 || argv[1] == nullptr) {
        return nullptr;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        return texts.usage;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        return texts.version;
    }
    return nullptr;
}

bool AnswerTerminalRequest(int argc, const char* const* argv, const TerminalTexts& texts,
                           int& status) {
    const char* answer = TerminalAnswer(argc, argv, texts);
    if (answer == nullptr) {
        return false;
    }
    bool written = std::fputs(answer, stdout) >= 0;
    // The flush runs even after a failed write, and it can be the first to report one, since the
    // text may only have reached the buffer.
    written = std::fflush(stdout) == 0 && written;
    if (!written) {
        std::perror("standard output");
    }
    status = written ? 0 : 1;
    return true;
}

}  // namespace winplat::entry
