// The version block of Dublorex.exe, read under Wine through the system's version functions, as the
// file properties show it: the fixed part and every string of the Russian table.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "wine_test.h"

namespace {

class VersionBlockTest : public WineTest {
  protected:
    // Runs version_reader on the built executable and turns its "name=value" lines into a map. A
    // timeout or a non-zero exit is recorded as a failure, but the test goes on with the fields
    // that could be read, perhaps none.
    std::map<std::string, std::string> ReadBlock() {
        std::filesystem::path output = Scratch() / "version.txt";
        auto reader = StartWindowsProgram(VERSION_READER_EXE,
                                          {WindowsPath(DUBLOREX_WINDOWS_EXE), WindowsPath(output)});
        // The file is opened only after this wait, so that a reader that ended in time has written
        // and closed it.
        std::optional<desktop::ExitStatus> status = reader->WaitFor(std::chrono::seconds(60));
        EXPECT_EQ(status, std::optional<desktop::ExitStatus>(0)) << "see " << LogPath("wine");
        std::map<std::string, std::string> fields;
        std::ifstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            // Splits at the first '=', so a value may hold more of them; a line without one is
            // passed over.
            std::size_t equals = line.find('=');
            if (equals != std::string::npos)
                fields[line.substr(0, equals)] = line.substr(equals + 1);
        }
        return fields;
    }
};

// Only the names listed here are checked; a further field in the block does not fail the test. The
// version stands in the block twice, as numbers and as strings, and both must agree.
TEST_F(VersionBlockTest, FixedPartAndStringsAreThoseOfVersion0200) {
    std::map<std::string, std::string> block = ReadBlock();
    const std::string description =
        "Dublorex, \xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xBC\xD0\xBC\xD0\xB0 "
        "\xD1\x81\xD1\x80\xD0\xB0\xD0\xB2\xD0\xBD\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x8F "
        "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB\xD0\xBE\xD0\xB2";  // "Dublorex, программа сравнения
                                                             // файлов"
    const std::map<std::string, std::string> expected = {
        {"Signature", "0xFEEF04BD"},
        {"StrucVersion", "0x00010000"},
        {"FileVersion", "0.2.0.0"},
        {"ProductVersion", "0.2.0.0"},
        {"FileFlagsMask", "0x0000003F"},
        {"FileFlags", "0x00000000"},
        {"FileOS", "0x00000004"},
        {"FileType", "0x00000001"},
        {"FileSubtype", "0x00000000"},
        {"FileDate", "0x00000000:0x00000000"},
        {"Translation", "041904E3"},
        {"String.FileDescription", description},
        {"String.FileVersion", "0.2.0.0"},
        {"String.InternalName", "Dublorex.exe"},
        {"String.OriginalFilename", "Dublorex"},
        {"String.ProductName", description},
        {"String.ProductVersion", "0.2.0.0"},
    };
    // Indexing the map gives an empty string for a name the reader did not write, so a missing
    // field fails as a wrong value, under its name, and the other fields are still compared.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(block[name], value) << name;
    // The maker's texts are the maker's choice; they must be there.
    for (const char* name :
         {"String.CompanyName", "String.LegalCopyright", "String.Comments", "String.Internet"})
        EXPECT_FALSE(block[name].empty()) << name;
}

}  // namespace
