/*
 * Makes the private folder a compositor process puts its socket in, then looks every 10
 * milliseconds until that socket exists, the process has ended or the time is up.
 */
#include "compositor_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace wayland_testing {

std::filesystem::path MakeRuntimeFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> folder(pattern.begin(), pattern.end());
    // mkdtemp writes the folder's name over the X's, so it needs a writable array that ends in a
    // zero.
    folder.push_back('\0');
    if (mkdtemp(folder.data()) == nullptr)
        return {};
    chmod(folder.data(), 0700);
    return folder.data();
}

bool WaitForSocket(desktop::ChildProcess& compositor, const std::filesystem::path& socket,
                   std::chrono::seconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline && compositor.Running()) {
        if (std::filesystem::exists(socket))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace wayland_testing
