// Arbitrary bytes as a command line: through the tokenizer and the classification, checked against
// a plain tokenizer of this file's own. No crash, no leak, and every stored token whole, however
// long.
//
// The first input byte picks a slot growth that fails (values 0 to 7: that growth, counted from 0;
// any other value: none), so that the path of a slot that cannot grow is fuzzed as well. The rest,
// up to its first NUL, is the command-line tail.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "args/arg_slots.h"
#include "args/options.h"
#include "state/program_state.h"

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
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const char* slot = programState.argSlots[index + 1];
        help = help || tokens[index] == "/?" || tokens[index] == "-?";
        if (!IsSwitch(slot)) {
            ++names;
            (names == 1 ? first : last) = slot;
        }
    }
    auto given = [&](std::string_view option) {
        for (std::string_view token : tokens) {
            if (token == option) {
                return true;
            }
        }
        return false;
    };
    Check(programState.fileCount == (names < 2 ? names : 2), "file count");
    Check(programState.firstFileName == first, "first file name");
    Check(programState.secondFileName == last, "second file name");
    Check(programState.showHelp == help, "help flag");
    Check(programState.showResult == !given("-ns"), "result flag");
    Check(programState.showVersion == !given("-ni"), "version flag");
    Check(programState.showNames == !given("-nn"), "names flag");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::destroy_at(&programState);
    std::construct_at(&programState);
    growthsBeforeFailure = data[0] < 8 ? data[0] : -1;
    const int failingGrowth = growthsBeforeFailure;
    argSlotReallocate = GrowUntilTold;

    const std::string text(reinterpret_cast<const char*>(data + 1),
                           strnlen(reinterpret_cast<const char*>(data + 1), size - 1));
    AllocArgSlots();
    SplitCommandLine(text.c_str());
    InitOptionTable();

    const std::vector<std::string_view> tokens = ReferenceTokens(text);
    Check(programState.argCount == static_cast<int>(tokens.size()) + 1, "token count");
    int growth = 0;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const std::string_view stored = programState.argSlots[index + 1];
        if (tokens[index].size() >= static_cast<std::size_t>(kArgSlotSize) &&
            growth++ == failingGrowth) {
            Check(stored.empty(), "a slot that could not grow holds the empty token");
        } else {
            Check(stored == tokens[index], "token stored whole");
        }
    }
    if (programState.argCount > 1) {
        ClassifyArguments();
        std::vector<std::string_view> stored;
        for (int slot = 1; slot < programState.argCount; ++slot) {
            stored.push_back(programState.argSlots[slot]);
        }
        CheckClassification(stored);
    }
    FreeArgSlots();
    return 0;
}
