// The fixture of the X11 backend's own tests: a private Xvfb at the depth a test asks for and a
// connection of the test's own to it, closed before the server ends.
#pragma once

#include <gtest/gtest.h>
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "x_session.h"

class XConnectionTest : public testing::Test {
  protected:
    // Starts the server with a screen of `size` and connects; skips the test where Xvfb cannot
    // run.
    void Connect(int depth = 24, const std::string& size = "1024x768") {
        std::string whyNot;
        server = XvfbSession::Start(whyNot, depth, size);
        if (!server) {
            GTEST_SKIP() << whyNot;
        }
        connection = XOpenDisplay(server->Display().c_str());
        ASSERT_NE(connection, nullptr);
    }

    void TearDown() override {
        if (connection != nullptr) {
            XCloseDisplay(connection);
        }
        server.reset();
    }

    std::unique_ptr<XvfbSession> server;
    ::Display* connection = nullptr;
};
