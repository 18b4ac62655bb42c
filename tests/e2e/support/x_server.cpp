/*
 * Runs Xvfb as a child process and learns its display number through a pipe; the display name
 * stays empty when the pipe, the start or the 20 second wait fails, which is what Started()
 * reports.
 */
#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace desktop {

XServer::XServer(const std::string& logPath, int depth, int width, int height) {
    // Xvfb writes the display number it chose to the descriptor given with -displayfd once it
    // accepts connections.
    int fds[2];
    if (pipe(fds) != 0)
        return;
    // Xvfb must inherit the write end, so just the read end is closed on exec.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{
            "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
            std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth),
            "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, logPath);
    // With the parent's copy closed, an Xvfb that exits early gives end of file, and the loop
    // below ends at once instead of at the deadline.
    close(fds[1]);
    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1)
            break;
        if (c == '\n')
            break;
        number += c;
    }
    close(fds[0]);
    if (!number.empty() && server_->Running())
        display_ = ":" + number;
}

XServer::~XServer() {
    if (server_)
        server_->Stop(std::chrono::seconds(2));
}

}  // namespace desktop
