// res/dublorex.rc: the numbered resources and the version block, read from the script and, when
// the resource compiler is installed, from what it compiles the script into.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "compiled_resources.h"
#include "resource_files.h"

namespace restest {
namespace {

// An image and its directory are separate resources: a type 14 group refers to images of type 3, a
// type 12 group to images of type 1.
constexpr std::uint16_t kRtCursor = 1, kRtBitmap = 2, kRtIcon = 3, kRtGroupCursor = 12,
                        kRtGroupIcon = 14, kRtVersion = 16, kRtManifest = 24;

struct Numbered {
    int number;
    const char* kind;
    const char* file;
};

// Expected for both the script's text and the compiled bitmaps. The script test compares the count
// too, so a numbered line added to the script needs a row here.
const Numbered kNumbered[] = {
    {100, "ICON", "dublorex.ico"}, {101, "CURSOR", "dublorex.cur"}, {200, "BITMAP", "tile.bmp"},
    {201, "BITMAP", "check.bmp"},  {202, "BITMAP", "cross.bmp"},    {203, "BITMAP", "logo.bmp"},
    {204, "BITMAP", "banner.bmp"},
};

// The numbered lines are what the Linux build embeds, so their exact form matters.
TEST(ResourceScript, NamesEveryResourceByNumberUnderTheNeutralLanguage) {
    std::ifstream in(ResPath("dublorex.rc"));
    ASSERT_TRUE(in);
    // regex_match must cover the whole line, so a second blank or a trailing comment makes the
    // line go uncounted and the size check fail. The raw string needs its own delimiter because
    // the pattern itself contains a parenthesis followed by a quote.
    std::regex numbered(R"re(^(\d+) (ICON|CURSOR|BITMAP) "([^"]+)"$)re");
    std::map<int, std::pair<std::string, std::string>> found;
    bool neutral = false;
    std::string line;
    while (std::getline(in, line)) {
        if (line == "LANGUAGE 0, 0") {
            neutral = true;
        }
        std::smatch m;
        if (std::regex_match(line, m, numbered)) {
            // A LANGUAGE statement governs the lines after it, so it has to come before the first
            // numbered resource.
            EXPECT_TRUE(neutral) << "before the language statement: " << line;
            found[std::stoi(m[1])] = {m[2], m[3]};
        }
    }
    ASSERT_EQ(found.size(), std::size(kNumbered));
    for (const Numbered& want : kNumbered) {
        // Indexing with a number the script lacks inserts an empty pair, which fails the
        // comparison instead of ending the test.
        EXPECT_EQ(found[want.number].first, want.kind) << want.number;
        EXPECT_EQ(found[want.number].second, want.file) << want.number;
        EXPECT_TRUE(std::filesystem::exists(ResPath(want.file))) << want.file;
    }
}

// Runs the program argv[0] with `argv` and no shell between, so that paths with blanks stay whole;
// gives its exit status, or -1 when it did not run or end normally.
int RunTool(const std::vector<std::string>& argv) {
    // The pointers refer to the strings in `argv`, which outlive the call; the list must end in a
    // null pointer.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn does not search PATH, so argv[0] has to be a path to the program. It returns an
    // error number directly, with zero for success.
    if (posix_spawn(&child, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    // Waiting also reaps the child. A child killed by a signal has no exit status and counts as
    // -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// Compiles the script afresh for each test and keeps the parsed entries. A skip or a fatal failure
// in SetUp makes gtest leave out the test body, so the tests can take `entries` as the result of a
// successful compilation and parse.
class CompiledScript : public testing::Test {
  protected:
    void SetUp() override {
        std::string compiler = DUBLOREX_WINDRES;
        if (compiler.empty()) {
            GTEST_SKIP() << "no mingw-w64 resource compiler installed";
        }
        // The process number keeps test processes that run at the same time from overwriting each
        // other's output.
        std::filesystem::path out = std::filesystem::path(testing::TempDir()) /
                                    ("dublorex-" + std::to_string(getpid()) + ".res");
        // The output format is named explicitly: `res` asks for a binary resource file, which
        // ParseResFile reads, rather than an object file. The include paths cover both the
        // resource directory and the generated one.
        const std::vector<std::string> command = {compiler,
                                                  "-I",
                                                  DUBLOREX_RES_DIR,
                                                  "-I",
                                                  DUBLOREX_GENERATED_DIR,
                                                  "-O",
                                                  "res",
                                                  ResPath("dublorex.rc").string(),
                                                  "-o",
                                                  out.string()};
        ASSERT_EQ(RunTool(command), 0) << testing::PrintToString(command);
        Bytes data = ReadBytes(out);
        // Removed as soon as it is in memory, so a parse failure below leaves no file behind.
        std::filesystem::remove(out);
        std::string error;
        auto parsed = ParseResFile(data, error);
        ASSERT_TRUE(parsed) << error;
        entries = std::move(*parsed);
    }

    // Gives the first entry with this type and number, whatever its language, or null. The pointer
    // refers into `entries` and holds only while that vector stays unchanged.
    const ResourceEntry* Find(std::uint16_t type, std::uint16_t name) const {
        for (const ResourceEntry& e : entries) {
            if (e.type == type && e.name == name) {
                return &e;
            }
        }
        return nullptr;
    }

    std::vector<ResourceEntry> entries;
};

TEST_F(CompiledScript, EveryResourceUnderLanguageZero) {
    // Without this an empty list would pass, since the loop would check nothing.
    EXPECT_FALSE(entries.empty());
    for (const ResourceEntry& e : entries) {
        EXPECT_EQ(e.language, 0) << "type " << e.type << " name " << e.name;
    }
}

// Each bitmap resource is its file without the 14-byte file header.
TEST_F(CompiledScript, BitmapsAreTheFilesWithoutTheirFileHeader) {
    for (const Numbered& want : kNumbered) {
        // The conversion to std::string makes this compare the text and not two pointers.
        if (std::string(want.kind) != "BITMAP") {
            continue;
        }
        const ResourceEntry* e = Find(kRtBitmap, want.number);
        ASSERT_TRUE(e) << want.number;
        Bytes file = ReadBytes(ResPath(want.file));
        EXPECT_EQ(e->data, Bytes(file.begin() + 14, file.end())) << want.file;
    }
}

// The icon and cursor groups each list one 32 x 32 image of 4 bits, stored unchanged; the
// cursor image starts with its hotspot, (0, 0).
TEST_F(CompiledScript, IconAndCursorGroupsHoldTheirOneImage) {
    struct Group {
        std::uint16_t groupType, imageType, number;
        const char* file;
    };
    for (Group g : {Group{kRtGroupIcon, kRtIcon, 100, "dublorex.ico"},
                    Group{kRtGroupCursor, kRtCursor, 101, "dublorex.cur"}}) {
        SCOPED_TRACE(g.file);
        const ResourceEntry* group = Find(g.groupType, g.number);
        ASSERT_TRUE(group);
        // A 6-byte header and one 14-byte entry. The entry is two bytes shorter than in the file
        // because it ends in the image's 2-byte resource number instead of a 4-byte file offset.
        ASSERT_EQ(group->data.size(), 6u + 14u);
        EXPECT_EQ(Word(group->data, 0), 0);
        EXPECT_EQ(Word(group->data, 2), g.groupType == kRtGroupIcon ? 1 : 2);
        EXPECT_EQ(Word(group->data, 4), 1);
        const Bytes& d = group->data;
        Bytes file = ReadBytes(ResPath(g.file));
        // Skips the file's own directory, 6 + 16 bytes, to reach the image.
        Bytes image(file.begin() + 22, file.end());
        // The last word of the group, at 6 + 12, is the number of the image resource, so the image
        // is found through its group and not by an assumed number.
        const ResourceEntry* stored = Find(g.imageType, Word(d, 18));
        ASSERT_TRUE(stored);
        if (g.groupType == kRtGroupIcon) {
            EXPECT_EQ(d[6], 32);
            EXPECT_EQ(d[7], 32);
            EXPECT_EQ(d[8], 16);
            EXPECT_EQ(Word(d, 10), 1);
            EXPECT_EQ(Word(d, 12), 4);
            EXPECT_EQ(stored->data, image);
        } else {
            // A cursor entry holds width and height as words where an icon entry has single bytes,
            // hence the different offsets.
            EXPECT_EQ(Word(d, 6), 32);
            // The resource compiler fills in the entry's planes and bit count by its own rule;
            // the image itself carries the 4-bit header that counts.
            EXPECT_EQ(Word(d, 8), 64) << "a cursor group counts the mask rows in the height";
            // The four extra bytes are the hotspot, two words put before the image. In a .cur file
            // they stand in the directory entry instead.
            ASSERT_EQ(stored->data.size(), image.size() + 4);
            EXPECT_EQ(Word(stored->data, 0), 0) << "hotspot x";
            EXPECT_EQ(Word(stored->data, 2), 0) << "hotspot y";
            EXPECT_EQ(Bytes(stored->data.begin() + 4, stored->data.end()), image);
        }
        // The size recorded in the group is that of the stored resource, so for the cursor it
        // includes the four hotspot bytes.
        EXPECT_EQ(Dword(d, 14), stored->data.size());
    }
}

TEST_F(CompiledScript, VersionBlockFixedPart) {
    const ResourceEntry* e = Find(kRtVersion, 1);
    ASSERT_TRUE(e);
    std::string error;
    auto root = ParseVersionBlock(e->data, error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->key, "VS_VERSION_INFO");
    ASSERT_EQ(root->value.size(), 52u);
    const Bytes& f = root->value;
    struct Field {
        const char* name;
        std::size_t at;
        std::uint32_t value;
    };
    const Field fields[] = {
        {"signature", 0, 0xFEEF04BD},
        {"structure version", 4, 0x00010000},
        {"file version high", 8, 0x00000002},
        {"file version low", 12, 0},
        {"product version high", 16, 0x00000002},
        {"product version low", 20, 0},
        {"flags mask", 24, 0x3F},
        {"flags", 28, 0},
        {"os", 32, 4},
        {"type", 36, 1},
        {"subtype", 40, 0},
        {"date high", 44, 0},
        {"date low", 48, 0},
    };
    for (const Field& field : fields) {
        EXPECT_EQ(Dword(f, field.at), field.value) << field.name;
    }
}

TEST_F(CompiledScript, VersionStringsInOrderAndTranslation) {
    const ResourceEntry* e = Find(kRtVersion, 1);
    ASSERT_TRUE(e);
    std::string error;
    auto root = ParseVersionBlock(e->data, error);
    ASSERT_TRUE(root) << error;
    const VersionNode* strings = root->Child("StringFileInfo");
    ASSERT_TRUE(strings);
    ASSERT_EQ(strings->children.size(), 1u);
    // A reference into `root`, as are the nodes found below, so `root` must stay alive until the
    // end of the test.
    const VersionNode& table = strings->children[0];
    // The key spells the language and the code page in hexadecimal: 0419 and 04E3, which is 1251.
    // The Translation value below must hold the same pair as numbers.
    EXPECT_EQ(table.key, "041904E3");

    const std::string description = "Dublorex, программа сравнения файлов";
    const std::pair<const char*, std::string> expected[] = {
        {"CompanyName", "Разработчики Dublorex"},
        {"FileDescription", description},
        {"FileVersion", "0.2.0.0"},
        {"InternalName", "Dublorex.exe"},
        {"LegalCopyright", "© Разработчики Dublorex"},
        {"OriginalFilename", "Dublorex"},
        {"ProductName", description},
        {"ProductVersion", "0.2.0.0"},
        {"Comments", "Сравнивает два файла байт за байтом и показывает, одинаковы ли они"},
        {"Internet", "Связь с разработчиками: через трекер задач проекта Dublorex"},
    };
    // Fatal, because the loop indexes both lists by the same position. Comparing by position also
    // checks the order of the strings.
    ASSERT_EQ(table.children.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const VersionNode& s = table.children[i];
        EXPECT_EQ(s.key, expected[i].first) << "key " << i;
        EXPECT_EQ(s.type, 1) << s.key << " is stored as text";
        EXPECT_EQ(s.Text(), expected[i].second) << s.key;
        // The value counts its characters with the terminating NUL.
        ASSERT_GE(s.value.size(), 2u);
        // Reads the last UTF-16 unit. The size check before it matters: for a shorter value the
        // unsigned subtraction would wrap round.
        EXPECT_EQ(Word(s.value, s.value.size() - 2), 0) << s.key;
    }

    const VersionNode* variable = root->Child("VarFileInfo");
    ASSERT_TRUE(variable);
    const VersionNode* translation = variable->Child("Translation");
    ASSERT_TRUE(translation);
    // Unlike the strings this value is binary: two words, language first and then code page.
    EXPECT_EQ(translation->type, 0);
    ASSERT_EQ(translation->value.size(), 4u);
    EXPECT_EQ(Word(translation->value, 0), 0x0419);
    EXPECT_EQ(Word(translation->value, 2), 1251);
}

// The application manifest is the executable's own (number 1 of type 24), the file as it is.
TEST_F(CompiledScript, ManifestIsTheFileAsItIs) {
    const ResourceEntry* e = Find(kRtManifest, 1);
    ASSERT_TRUE(e);
    // Compared byte for byte, so even a changed line ending in the compiled copy would fail.
    EXPECT_EQ(e->data, ReadBytes(ResPath("dublorex.manifest")));
}

}  // namespace
}  // namespace restest
