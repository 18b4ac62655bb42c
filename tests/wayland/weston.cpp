/*
 * Runs one weston process per object, in a runtime folder that holds its configuration, its socket
 * and its screenshots. The constructor chooses the backend by whether an X display is given, and
 * Screenshot makes the same choice again to decide where the pixels come from. Clients reach the
 * compositor through the folder and socket name that ClientEnvironment hands out, so these stay
 * fixed for the object's life.
 */
#include "weston.h"

#include <chrono>
#include <fstream>

#include "compositor_process.h"

namespace wayland_testing {

namespace {

// The shell with no panel, so that the whole output is the desktop's.
constexpr char kConfiguration[] = "[shell]\npanel-position=none\n";

}  // namespace

Weston::Weston(const WestonSetup& setup) : setup_(setup) {
    runtime_ = MakeRuntimeFolder("dublorex-wayland");
    // Without a folder nothing is launched: process_ stays null and started_ false, which the
    // destructor and Kill allow for.
    if (runtime_.empty())
        return;
    // The temporary stream closes at the end of this statement, so the file is complete before
    // weston reads it.
    std::ofstream(runtime_ / "weston.ini") << kConfiguration;
    socket_ = "wayland-test";

    // Width and height are passed undoubled: at scale 2 the nested tests give 620 x 480 for an X
    // screen of 1240 x 960.
    std::vector<std::string> argv = {"weston",
                                     "--config=" + (runtime_ / "weston.ini").string(),
                                     "--socket=" + socket_,
                                     "--use-pixman",
                                     "--scale=" + std::to_string(setup.scale),
                                     "--width=" + std::to_string(setup.width),
                                     "--height=" + std::to_string(setup.height)};
    std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + runtime_.string()};
    if (setup.xDisplay.empty()) {
        // --debug offers the screenshot protocol to any client.
        argv.insert(argv.end(), {"--backend=headless-backend.so", "--debug"});
    } else {
        argv.push_back("--backend=x11-backend.so");
        environment.push_back("DISPLAY=" + setup.xDisplay);
    }
    process_ = std::make_unique<desktop::ChildProcess>(argv, environment, setup.logPath);

    started_ = WaitForSocket(*process_, runtime_ / socket_, std::chrono::seconds(20));
}

Weston::~Weston() {
    // The process goes first, so that its folder is not removed while it is still held here.
    process_.reset();
    std::error_code ignored;
    if (!runtime_.empty())
        std::filesystem::remove_all(runtime_, ignored);
}

std::vector<std::string> Weston::ClientEnvironment() const {
    return {"XDG_RUNTIME_DIR=" + runtime_.string(), "WAYLAND_DISPLAY=" + socket_};
}

desktop::ScreenImage Weston::Screenshot() const {
    if (!setup_.xDisplay.empty())
        return desktop::CaptureScreen(setup_.xDisplay);
    // weston-screenshooter writes its PNG to the folder it runs in.
    const std::filesystem::path shots = runtime_ / "shots";
    std::error_code ignored;
    // Emptied before each shot, since the loop below takes the first image that loads, whatever
    // its name.
    std::filesystem::remove_all(shots, ignored);
    std::filesystem::create_directory(shots);
    std::vector<std::string> environment = ClientEnvironment();
    // The folder arrives as the script's $0, so its path needs no quoting within the script.
    desktop::CommandResult taken =
        desktop::RunCommand({"sh", "-c", "cd \"$0\" && exec weston-screenshooter", shots.string()},
                            environment, std::chrono::seconds(20));
    if (taken.status != 0)
        return {};
    for (const auto& entry : std::filesystem::directory_iterator(shots)) {
        if (std::optional<desktop::ScreenImage> image = desktop::ScreenImage::Load(entry.path()))
            return *image;
    }
    return {};
}

// Leaves started_ and the folder as they are; the destructor still cleans up.
void Weston::Kill() {
    if (process_)
        process_->Kill();
}

}  // namespace wayland_testing
