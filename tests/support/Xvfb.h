#pragma once

#include <sys/types.h>

#include <string>

namespace testsupport {

// A real X server without a screen, on a display number it picks itself
// (-displayfd), so window tests running side by side never share one. While
// it runs, DISPLAY names it; stopped (and DISPLAY cleared) when the object
// goes.
//
// Linking this in also names, for the leak check, the X, GL and desktop-bus
// libraries' own lifetime buffers (SDL opens and closes those libraries; they
// are pinned so the report can name them), so it reports only ours.
class Xvfb {
public:
    Xvfb() = default;
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    // The server's executable, empty when it is not installed.
    static std::string Binary();

    // Starts the server and waits (bounded) until it takes clients; the
    // screen is WxHxDEPTH.
    bool Start(const std::string& screen = "640x480x24");

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace testsupport
