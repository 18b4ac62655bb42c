// Arbitrary bytes as a command line: through the tail rules of the entry, the tokenizer and the
// classification, checked against a plain tail rule and tokenizer of this file's own. No crash, no
// leak, and every stored token whole, however long.
//
// The first input byte steers the run:
//   bits 0-2  which slot growth fails (counted from 0), when bit 3 is set: the path of a slot that
//             cannot grow is fuzzed as well;
//   bits 4-5  what the rest of the input is: 0 the command-line tail itself; 1 a whole command
//             line, program path first; 2 and 3 the arguments of a process (program path first,
//             NUL-separated, any bytes), in a locale of Windows-1251 or of UTF-8, made into a
//             command line as the entry does; then each token must be its argument in ANSI text,
//             and the file name that CreateFileA opens for it the argument's bytes exactly.
// In the first two routes the text ends at the first NUL.
//
// scripts/test runs it for a fixed number of inputs (scripts/lib/sanitize, stage fuzz). A longer
// run by hand, from the fuzz build made by that stage, writing what it finds to a scratch folder:
//     build-fuzz/tests/fuzz/command_line_fuzz -max_total_time=1800 -max_len=8192 \
//         <scratch folder> tests/fuzz/corpus
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "args/arg_slots.h"
#include "args/options.h"
#include "entry/command_line.h"
#include "entry/command_line_tail.h"
#include "state/program_state.h"
#include "text/codepage_1251.h"

namespace {

int growthsBeforeFailure = -1;

void* GrowUntilTold(void* block, std::size_t size) {
    if (growthsBeforeFailure == 0) {
        growthsBeforeFailure = -1;
        return nullptr;
    }
    if (growthsBeforeFailure > 0) {
        --growthsBeforeFailure;
    }
    return std::realloc(block, size);
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "command line fuzz: %s\n", what);
        std::abort();
    }
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The tail: leading blanks and tabs, the program path (quoted: to the next quote, tab or end, the
// closing quote dropped; else to the next blank, tab or end) and the blanks and tabs after it go.
std::string_view ReferenceTail(std::string_view line) {
    std::size_t at = 0;
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    if (at < line.size() && line[at] == '"') {
        const std::size_t end = line.find_first_of("\"\t", at + 1);
        at = end == std::string_view::npos ? line.size() : line[end] == '"' ? end + 1 : end;
    } else {
        while (at < line.size() && !IsBlank(line[at])) {
            ++at;
        }
    }
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    return line.substr(at);
}

// The tokenizer's rules written as three modes instead of the flags: between words, in a word that
// began at `start`, in quotes that opened before `start`. A text begins inside a word at 0, which
// is why a leading blank gives an empty token; an unclosed quote stores nothing of its own.
std::vector<std::string_view> ReferenceTokens(std::string_view text) {
    enum class Mode { Between, Word, Quoted };
    std::vector<std::string_view> tokens;
    if (text.empty()) {
        return tokens;
    }
    Mode mode = Mode::Word;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= text.size() && tokens.size() < 8; ++at) {
        const bool end = at == text.size();
        const char c = end ? '\0' : text[at];
        switch (mode) {
            case Mode::Between:
                if (c == '"') {
                    mode = Mode::Quoted;
                    start = at + 1;
                } else if (!end && c != ' ') {
                    mode = Mode::Word;
                    start = at;
                }
                break;
            case Mode::Word:
                if (end || c == ' ') {
                    tokens.push_back(text.substr(start, at - start));
                    mode = Mode::Between;
                } else if (c == '"') {
                    mode = Mode::Quoted;
                    start = at + 1;
                }
                break;
            case Mode::Quoted:
                if (c == '"') {
                    tokens.push_back(text.substr(start, at - start));
                    mode = Mode::Between;
                }
                break;
        }
    }
    return tokens;
}

bool IsSwitch(std::string_view token) {
    return token == "/?" || token == "-?" || token == "-ns" || token == "-ni" || token == "-nn";
}

void CheckClassification(const std::vector<std::string_view>& tokens) {
    int names = 0;
    const char* first = nullptr;
    const char* last = nullptr;
    bool help = false;
    bool noResult = false;
    bool noVersion = false;
    bool noNames = false;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const std::string_view token = tokens[index];
        help = help || token == "/?" || token == "-?";
        noResult = noResult || token == "-ns";
        noVersion = noVersion || token == "-ni";
        noNames = noNames || token == "-nn";
        if (!IsSwitch(token)) {
            ++names;
            (names == 1 ? first : last) = programState.argSlots[index + 1];
        }
    }
    Check(programState.fileCount == (names < 2 ? names : 2), "file count");
    Check(programState.firstFileName == first, "first file name");
    Check(programState.secondFileName == last, "second file name");
    Check(programState.showHelp == help, "help flag");
    Check(programState.showResult == !noResult, "result flag");
    Check(programState.showVersion == !noVersion, "version flag");
    Check(programState.showNames == !noNames, "names flag");
}

// The process arguments in `bytes`, NUL-separated, in `codeset`; the command line the entry makes
// of them; and the arguments that the tokens must stand for.
struct ProcessArguments {
    std::string line;
    std::vector<std::string> arguments;
};

ProcessArguments FromArguments(std::string_view bytes, const char* codeset) {
    std::vector<std::string> arguments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = bytes.find('\0', start);
        arguments.emplace_back(bytes.substr(start, end - start));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    ProcessArguments process;
    process.line =
        winplat::entry::BuildCommandLine(static_cast<int>(argv.size()), argv.data(), codeset);
    process.arguments.assign(arguments.begin() + 1,
                             arguments.begin() + std::min<std::size_t>(arguments.size(), 9));
    return process;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::destroy_at(&programState);
    std::construct_at(&programState);
    const std::uint8_t control = data[0];
    const int failingGrowth = (control & 0x08) != 0 ? control & 0x07 : -1;
    growthsBeforeFailure = failingGrowth;
    argSlotReallocate = GrowUntilTold;

    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view upToNul = rest.substr(0, rest.find('\0'));
    std::string line;
    std::string tail;
    // Only a line made of process arguments has arguments that its tokens must stand for.
    std::optional<ProcessArguments> process;
    switch ((control >> 4) & 3) {
        case 0:
            tail = upToNul;
            break;
        case 1:
            line = upToNul;
            break;
        default:
            process = FromArguments(rest, (control & 0x10) != 0 ? "UTF-8" : "WINDOWS-1251");
            line = process->line;
            break;
    }
    if ((control & 0x30) != 0) {
        const char* entryTail = winplat::entry::CommandLineTail(line.c_str());
        Check(entryTail >= line.c_str() && entryTail <= line.c_str() + line.size(),
              "the tail lies in the command line");
        Check(std::string_view(entryTail) == ReferenceTail(line), "tail");
        Check(!IsBlank(entryTail[0]), "the tail starts with no blank or tab");
        tail = entryTail;
    }

    AllocArgSlots();
    SplitCommandLine(tail.c_str());
    InitOptionTable();

    const std::vector<std::string_view> tokens = ReferenceTokens(tail);
    Check(programState.argCount == static_cast<int>(tokens.size()) + 1, "token count");
    int growth = 0;
    std::vector<std::string_view> stored;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        stored.push_back(programState.argSlots[index + 1]);
        if (tokens[index].size() >= static_cast<std::size_t>(kArgSlotSize) &&
            growth++ == failingGrowth) {
            Check(stored.back().empty(), "a slot that could not grow holds the empty token");
        } else {
            Check(stored.back() == tokens[index], "token stored whole");
        }
    }
    if (process && failingGrowth < 0) {
        Check(process->arguments.size() == stored.size(), "one token for each argument");
        for (std::size_t index = 0; index < stored.size(); ++index) {
            std::string name;
            Check(winplat::text::FileNameOfAnsi(stored[index], name),
                  "each token stands for a file name");
            Check(name == process->arguments[index], "each token names its argument's bytes");
        }
    }
    if (programState.argCount > 1) {
        ClassifyArguments();
        CheckClassification(stored);
    }
    FreeArgSlots();
    return 0;
}
