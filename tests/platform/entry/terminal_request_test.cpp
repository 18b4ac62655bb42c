// Which command lines the entry answers on the terminal instead of handing them to the program:
// "--help" or "--version" as the one argument, and nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "entry/terminal_request.h"

namespace {

using winplat::entry::TerminalAnswer;
using winplat::entry::TerminalTexts;

constexpr TerminalTexts kTexts{"usage\n", "version\n"};

struct RequestCase {
    const char* name;
    std::vector<const char*> arguments;  // after the program path
    const char* answer;                  // null: the program gets the command line
};

void PrintTo(const RequestCase& c, std::ostream* out) {
    *out << c.name;
}

class TerminalRequestTest : public testing::TestWithParam<RequestCase> {};

TEST_P(TerminalRequestTest, AnswersOnlyTheTwoSwitchesAlone) {
    std::vector<const char*> argv = {"dublorex"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    argv.push_back(nullptr);
    const char* answer = TerminalAnswer(static_cast<int>(argv.size()) - 1, argv.data(), kTexts);
    if (GetParam().answer == nullptr) {
        EXPECT_EQ(answer, nullptr) << answer;
    } else {
        EXPECT_STREQ(answer, GetParam().answer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, TerminalRequestTest,
    testing::Values(RequestCase{"Help", {"--help"}, "usage\n"},
                    RequestCase{"Version", {"--version"}, "version\n"},
                    // Names that merely start like a switch, and the switches among others.
                    RequestCase{"LongerThanHelp", {"--helpx"}, nullptr},
                    RequestCase{"DoubleDash", {"--"}, nullptr},
                    RequestCase{"HelpInCapitals", {"--HELP"}, nullptr},
                    RequestCase{"HelpWithOneDash", {"-help"}, nullptr},
                    RequestCase{"VersionAndBlank", {"--version "}, nullptr},
                    RequestCase{"EmptyArgument", {""}, nullptr},
                    RequestCase{"HelpAndAName", {"--help", "b"}, nullptr},
                    RequestCase{"NameAndVersion", {"a", "--version"}, nullptr},
                    RequestCase{"HelpAndVersion", {"--help", "--version"}, nullptr},
                    RequestCase{"ProgramsOwnHelpSwitch", {"/?"}, nullptr},
                    RequestCase{"NoArguments", {}, nullptr}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(TerminalRequest, NoProgramPathIsNoRequest) {
    const char* argv[] = {nullptr};
    EXPECT_EQ(TerminalAnswer(0, argv, kTexts), nullptr);
}

}  // namespace
