// The base of the tests that use a real X server: the tools they need (a missing one skips the
// test with its name, except on CI, where everything is installed and a missing tool fails), a
// private Xvfb, a scratch folder, and screenshots kept for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen_image.h"
#include "x_server.h"

namespace desktop {

// The whole of the file at `path`, byte for byte; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

class DesktopTest : public testing::Test {
  protected:
    // Checks the tools, then starts the X server unless `Display()` is given from outside.
    void SetUp() override;
    void TearDown() override;

    // The tools this test runs, besides Xvfb, xdotool and ImageMagick.
    virtual std::vector<std::string> ExtraTools() const { return {}; }
    // A display that someone else runs for this test (the Wine session's), or nothing for a
    // private one. An empty name means that the shared display is not running.
    virtual std::optional<std::string> SharedDisplay() const { return std::nullopt; }
    // The bits a pixel of the private display's screen.
    virtual int ScreenDepth() const { return 24; }

    const std::string& Display() const { return display_; }
    std::string DisplayEntry() const { return "DISPLAY=" + display_; }
    const std::filesystem::path& Scratch() const { return scratch_; }
    // Writes `contents` to the scratch file `name` and returns its path.
    std::filesystem::path WriteFile(const std::string& name, const std::string& contents) const;
    // Keeps `image` as <test>-<what>.png in the screenshot folder.
    void Keep(const ScreenImage& image, const std::string& what) const;
    std::string LogPath(const std::string& what) const;

  private:
    std::unique_ptr<XServer> server_;
    std::string display_;
    std::filesystem::path scratch_;
};

}  // namespace desktop
