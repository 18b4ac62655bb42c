// The manual page read against what the program does: the switches it lists under OPTIONS are the
// program's own (and the entry's two for the terminal), each described by what it changes, and the
// number of words it says the command line gives is the number the tokenizer stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "args/arg_slots.h"
#include "args/options.h"
#include "fresh_program_state.h"

#ifndef DUBLOREX_MANUAL_PAGE
#error "DUBLOREX_MANUAL_PAGE names the manual page's source"
#endif

namespace {

// The page's text lines, with the roff escapes of a minus and of quotes undone.
std::vector<std::string> PageLines() {
    std::ifstream page(DUBLOREX_MANUAL_PAGE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(page, line);) {
        for (const auto& [escape, text] : {std::pair{"\\-", "-"}, std::pair{"\\(dq", "\""},
                                           std::pair{"\\(lq", "\""}, std::pair{"\\(rq", "\""}}) {
            for (std::size_t at; (at = line.find(escape)) != std::string::npos;) {
                line.replace(at, std::string(escape).size(), text);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// The words of a line with its macro (".B", ".BR") left out.
std::string WithoutMacro(const std::string& line) {
    if (line.empty() || line[0] != '.') {
        return line;
    }
    const std::size_t blank = line.find(' ');
    return blank == std::string::npos ? "" : line.substr(blank + 1);
}

// Each switch under OPTIONS with its description, its lines joined by blanks.
std::map<std::string, std::string> PageSwitches() {
    std::map<std::string, std::string> switches;
    const std::vector<std::string> lines = PageLines();
    bool inOptions = false;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind(".SH", 0) == 0) {
            inOptions = line == ".SH OPTIONS";
            names.clear();
        } else if (inOptions && line == ".TP" && i + 1 < lines.size()) {
            // The tag: the switches, separated by a quoted ", ".
            std::string tag = WithoutMacro(lines[++i]);
            for (std::size_t at; (at = tag.find("\", \"")) != std::string::npos;) {
                tag.replace(at, 4, " ");
            }
            std::istringstream words(tag);
            names.assign(std::istream_iterator<std::string>(words), {});
            for (const std::string& name : names) {
                switches[name];
            }
        } else if (inOptions) {
            for (const std::string& name : names) {
                std::string& description = switches[name];
                description += (description.empty() ? "" : " ") + WithoutMacro(line);
            }
        }
    }
    return switches;
}

// The program's state after the tokens of `commandLine` are stored and classified.
void Classify(const std::string& commandLine) {
    ResetProgramState();
    AllocArgSlots();
    InitOptionTable();
    SplitCommandLine(commandLine.c_str());
    ClassifyArguments();
}

// What a switch changes, as the page must say it.
std::string EffectOf(const std::string& name) {
    Classify(name + " a b");
    std::string effect;
    if (!programState.showResult) {
        effect += "Do not show the result message.";
    }
    if (!programState.showNames) {
        effect += "Do not show the names of the compared files.";
    }
    if (!programState.showVersion) {
        effect += "Do not show the version line.";
    }
    if (programState.showHelp) {
        effect += "Show the help text in the window";
    }
    FreeArgSlots();
    return effect;
}

TEST(ManualPage, ListsTheProgramsSwitchesEachWithWhatItDoes) {
    const std::map<std::string, std::string> page = PageSwitches();
    ResetProgramState();
    InitOptionTable();
    std::set<std::string> expected = {"--help", "--version"};
    for (const char* name : programState.optionTable) {
        expected.insert(name);
    }
    std::set<std::string> listed;
    for (const auto& [name, description] : page) {
        listed.insert(name);
    }
    EXPECT_EQ(listed, expected);
    for (const char* name : programState.optionTable) {
        const std::string effect = EffectOf(name);
        ASSERT_FALSE(effect.empty()) << name << " changes nothing";
        const auto found = page.find(name);
        if (found != page.end()) {
            EXPECT_EQ(found->second.rfind(effect, 0), 0u)
                << name << " is described as \"" << found->second << "\"";
        }
    }
}

TEST(ManualPage, SaysHowManyWordsTheCommandLineGives) {
    std::string text;
    for (const std::string& line : PageLines()) {
        text += line + " ";
    }
    std::smatch limit;
    ASSERT_TRUE(std::regex_search(text, limit, std::regex("At most (\\w+) words")));
    const std::vector<std::string> numbers = {"one",   "two",   "three", "four", "five",  "six",
                                              "seven", "eight", "nine",  "ten",  "eleven"};
    const auto number = std::find(numbers.begin(), numbers.end(), limit[1].str());
    ASSERT_NE(number, numbers.end()) << limit[1];
    Classify("w1 w2 w3 w4 w5 w6 w7 w8 w9 w10 w11 w12");
    EXPECT_EQ(programState.argCount - 1, number - numbers.begin() + 1);
    FreeArgSlots();

    // "with three or more names the first file is compared with the last"
    ASSERT_NE(text.find("with three or more names the first file is compared with the last"),
              std::string::npos);
    Classify("one two three");
    EXPECT_STREQ(programState.firstFileName, "one");
    EXPECT_STREQ(programState.secondFileName, "three");
    FreeArgSlots();
}

}  // namespace
