// Saving surfaces as PNG files and reading them back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/surface.h"
#include "winplat/png.h"

namespace {

// Each test works in a directory of its own. Names must come from File, which records them,
// because TearDown deletes just the recorded files and the directory itself can go only once it is
// empty.
class PngFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable array rather
        // than a pointer to a literal.
        char pattern[] = "/tmp/png_file_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override {
        for (const std::string& file : files_) {
            // Some recorded names never become files, such as the refused empty.png; remove then
            // just fails and its result is ignored.
            std::remove(file.c_str());
        }
        rmdir(directory_.c_str());
    }
    std::string File(const char* name) {
        files_.push_back(directory_ + "/" + name);
        return files_.back();
    }

    std::string directory_;
    std::vector<std::string> files_;
};

TEST_F(PngFile, SavedSurfacesReadBackPixelForPixel) {
    winplat::Surface surface(7, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Each term stays within its own colour byte, so a swapped channel or a shifted row
            // shows up. The last pixel, x 6 and y 2, is 0xDE0000 + 0x8200 + 0x6C = 0xDE826C.
            surface.Row(y)[x] = static_cast<std::uint32_t>(x * 0x250000 + y * 0x004100 + x * y * 9);
        }
    }
    const std::string path = File("surface.png");
    ASSERT_TRUE(winplat::SaveSurfacePng(surface, path.c_str()));
    auto loaded = winplat::LoadSurfacePng(path.c_str());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Width(), 7);
    ASSERT_EQ(loaded->Height(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 7; ++x) {
            EXPECT_EQ(loaded->Pixel(x, y), surface.Pixel(x, y)) << x << "," << y;
        }
    }
}

TEST_F(PngFile, FailuresAreReported) {
    winplat::Surface surface(2, 2);
    EXPECT_FALSE(winplat::SaveSurfacePng(surface, (directory_ + "/missing/dir/x.png").c_str()));
    EXPECT_FALSE(winplat::SaveSurfacePng(winplat::Surface(0, 0), File("empty.png").c_str()));
    EXPECT_FALSE(winplat::SaveSurfacePng(surface, nullptr));

    EXPECT_FALSE(winplat::LoadSurfacePng((directory_ + "/none.png").c_str()));
    EXPECT_FALSE(winplat::LoadSurfacePng(nullptr));
    const std::string text = File("text.png");
    std::ofstream(text) << "not a picture";
    EXPECT_FALSE(winplat::LoadSurfacePng(text.c_str()));

    // A PNG cut short in its pixel data.
    const std::string whole = File("whole.png");
    winplat::Surface big(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Neighbouring pixels differ widely and compress poorly, so pixel data fills most of
            // the file and half its length ends inside that data.
            big.Row(y)[x] = static_cast<std::uint32_t>((x * 7919 + y * 104729) & 0xFFFFFF);
        }
    }
    ASSERT_TRUE(winplat::SaveSurfacePng(big, whole.c_str()));
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = File("cut.png");
    // The temporary stream closes at the end of the statement, so the half file is fully written
    // before it is loaded.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    EXPECT_FALSE(winplat::LoadSurfacePng(cut.c_str()));
}

}  // namespace
