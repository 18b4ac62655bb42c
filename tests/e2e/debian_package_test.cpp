// The Debian package as scripts/package makes it, by CPack from the built tree: what it holds and
// depends on, what lintian and the desktop's validators say of it, and the program installed from
// it into a scratch root on two files.
#include <gtest/gtest.h>

#include <sstream>

#include "child_process.h"
#include "linux_program_test.h"
#include "program_scenarios.h"
#include "program_screens.h"

namespace {

namespace ps = program_screens;

// Strips newlines and blanks from the end only: "amd64\n" becomes "amd64". The emptiness check
// comes first because back() on an empty string is undefined, so text made of blanks alone ends as
// "".
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Splits at newlines and keeps empty lines between them: "a\n\nb" gives three lines. A newline at
// the very end adds no empty last line, and a last line without one still counts.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// SetUp runs before every test, so each one builds and unpacks a package of its own; the tests
// share nothing and may run in any order.
class DebianPackageTest : public desktop::LinuxProgramTest {
  protected:
    std::vector<std::string> ExtraTools() const override {
        return {"cpack",   "dpkg-shlibdeps",        "file",        "dpkg", "dpkg-deb", "readelf",
                "lintian", "desktop-file-validate", "appstreamcli"};
    }

    void SetUp() override {
        LinuxProgramTest::SetUp();
        // A skip or a fatal failure in the base's SetUp returns from that function alone, so it
        // has to be looked for here before the scratch folder is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // With -B the package lands in the scratch folder, not in the build tree, so a package
        // left by an earlier build can't be taken for this one.
        std::filesystem::path made = Scratch() / "cpack";
        desktop::CommandResult packed =
            desktop::RunCommand({"cpack", "--config", DUBLOREX_BUILD_DIR "/CPackConfig.cmake", "-G",
                                 "DEB", "-B", made.string()});
        ASSERT_EQ(packed.status, 0) << packed.output;
        // The architecture is part of the file's name, as in "dublorex_<version>_amd64.deb"; the
        // newline dpkg prints after it has to go or the path would match no file.
        std::string arch = Trimmed(desktop::RunCommand({"dpkg", "--print-architecture"}).output);
        package_ = made / ("dublorex_" DUBLOREX_VERSION "_" + arch + ".deb");
        ASSERT_TRUE(std::filesystem::exists(package_)) << package_ << "\n" << packed.output;
        // -x only unpacks the files: no maintainer script runs, dpkg's database stays as it is and
        // no root rights are needed.
        root_ = Scratch() / "root";
        desktop::CommandResult unpacked =
            desktop::RunCommand({"dpkg-deb", "-x", package_.string(), root_.string()});
        ASSERT_EQ(unpacked.status, 0) << unpacked.output;
    }

    // Valid once SetUp has set root_; before that it would be the relative path
    // "usr/bin/dublorex".
    std::string Program() const override { return (root_ / "usr/bin/dublorex").string(); }

    std::filesystem::path package_;
    std::filesystem::path root_;
};

TEST_F(DebianPackageTest, HoldsTheStrippedProgramItsDesktopFilesAndDocuments) {
    std::vector<std::string> expected = {
        "usr/bin/dublorex",
        "usr/share/applications/dublorex.desktop",
        "usr/share/metainfo/dublorex.metainfo.xml",
        "usr/share/man/man1/dublorex.1.gz",
        "usr/share/doc/dublorex/copyright",
        "usr/share/doc/dublorex/changelog.gz",
    };
    // Size 16, for example, gives "usr/share/icons/hicolor/16x16/apps/dublorex.png".
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        expected.push_back("usr/share/icons/hicolor/" + std::to_string(size) + "x" +
                           std::to_string(size) + "/apps/dublorex.png");
    for (const std::string& path : expected)
        EXPECT_TRUE(std::filesystem::is_regular_file(root_ / path)) << path;
    // The layer's modules, in the private libraries' folder of the architecture.
    for (const char* module : {"winplat-access.so", "winplat-layout.so"}) {
        bool found = false;
        // The search goes through the whole tree because the folder above "dublorex" is named for
        // the architecture. The parent's name is compared too, so a module lying straight in the
        // libraries' folder doesn't count. Without usr/lib the iterator throws, which GoogleTest
        // reports as a failure.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_ / "usr/lib"))
            found = found || (entry.path().filename() == module &&
                              entry.path().parent_path().filename() == "dublorex");
        EXPECT_TRUE(found) << module;
    }

    // -W keeps every section on one line. The dynamic symbols a stripped program still needs are
    // in .dynsym, which the search for ".symtab" doesn't match.
    desktop::CommandResult sections = desktop::RunCommand({"readelf", "-S", "-W", Program()});
    ASSERT_EQ(sections.status, 0);
    EXPECT_EQ(sections.output.find(".symtab"), std::string::npos) << "symbols left in";
    EXPECT_EQ(sections.output.find(".debug_"), std::string::npos) << "debug sections left in";
}

TEST_F(DebianPackageTest, DependsOnTheLibrariesOfTheBinaryAndTheFont) {
    // Asked for a single field, dpkg-deb prints its value without the field's name.
    std::string depends =
        desktop::RunCommand({"dpkg-deb", "-f", package_.string(), "Depends"}).output;
    // These are searched for as parts of the field. An entry ending in "(>= " demands that a least
    // version is given but leaves the number open, since it follows the libraries of the building
    // machine.
    for (const char* package :
         {"fonts-dejavu-core", "libc6 (>= ", "libstdc++6 (>= ", "libx11-6", "libxrender1",
          "libfreetype6 (>= ", "libfontconfig1 (>= ", "libwayland-client0 (>= ",
          "libwayland-cursor0 (>= ", "libxkbcommon0 (>= ", "libatk1.0-0 (>= ",
          "libatk-bridge2.0-0 (>= ", "libatspi2.0-0 (>= ", "libglib2.0-0 (>= ", "libdbus-1-3 (>= ",
          "libharfbuzz0b (>= ", "libfribidi0 (>= "})
        EXPECT_NE(depends.find(package), std::string::npos) << package << " not in " << depends;
    // libdecor is loaded when it is there, never linked.
    EXPECT_EQ(depends.find("libdecor"), std::string::npos) << depends;
    std::string recommends =
        desktop::RunCommand({"dpkg-deb", "-f", package_.string(), "Recommends"}).output;
    // Compared whole, unlike Depends: order, alternatives and the newline dpkg-deb adds must all
    // match, so a package added to the field has to be added here as well.
    EXPECT_EQ(recommends,
              "libdecor-0-0, libdecor-0-plugin-1-cairo | libdecor-0-plugin-1, fonts-noto-core\n");
    EXPECT_EQ(desktop::RunCommand({"dpkg-deb", "-f", package_.string(), "Suggests"}).output,
              "fonts-noto-cjk\n");
}

TEST_F(DebianPackageTest, LintianAndTheValidatorsFindNothingToMend) {
    // Errors, warnings and information: none.
    desktop::CommandResult lintian = desktop::RunCommand(
        {"lintian", "--info", "--fail-on", "error,warning,info", package_.string()}, {},
        std::chrono::seconds(120));
    EXPECT_EQ(lintian.status, 0) << lintian.output;
    // Stricter than the status: a remark of a kind that --fail-on doesn't name would still be
    // printed and fail here.
    EXPECT_EQ(lintian.output, "");

    desktop::CommandResult entry = desktop::RunCommand(
        {"desktop-file-validate", (root_ / "usr/share/applications/dublorex.desktop").string()});
    EXPECT_EQ(entry.status, 0);
    // The validator can print warnings or hints and still end with 0, so the output is checked
    // besides the status.
    EXPECT_EQ(entry.output, "");

    // The one warning: the component's id is not in reverse-DNS form, for want of a domain.
    desktop::CommandResult metainfo =
        desktop::RunCommand({"appstreamcli", "validate", "--no-net", "--pedantic",
                             (root_ / "usr/share/metainfo/dublorex.metainfo.xml").string()});
    std::vector<std::string> tags;
    // Keeps the lines that begin with a severity letter and a colon, such as "W: ", and passes
    // over explanations and the summary. The size is tested first, so line[0] and line[1] exist.
    for (const std::string& line : Lines(metainfo.output))
        if (line.size() > 2 && line[1] == ':' &&
            std::string("EWIP").find(line[0]) != std::string::npos)
            tags.push_back(line);
    // The whole list is compared, so a second remark fails the test, and so does the disappearance
    // of the expected one.
    EXPECT_EQ(tags, std::vector<std::string>{"W: dublorex:4: cid-desktopapp-is-not-rdns dublorex"})
        << metainfo.output;
}

// The names differ and the bytes agree, so the expected verdict rests on the contents alone.
TEST_F(DebianPackageTest, InstalledProgramShowsTheVerdictOfTwoFiles) {
    std::filesystem::path first = WriteFile("one.txt", "the same bytes\n");
    std::filesystem::path second = WriteFile("two.txt", "the same bytes\n");
    program_scenarios::VerdictThenClose(Runner(), {first.string(), second.string()}, ps::kIdentical,
                                        "installed");
}

}  // namespace
