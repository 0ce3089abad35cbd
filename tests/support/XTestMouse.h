#pragma once

#include <memory>

namespace testsupport {

// The real mouse (and keyboard) of an X server (a test's Xvfb), driven
// through the X test extension: the server itself moves the pointer and
// presses its buttons and keys, so a window sees exactly the events a
// person's mouse and keyboard give it. Positions are
// the screen's (root window) pixels, top-left origin.
class XTestMouse {
public:
    XTestMouse();
    ~XTestMouse();
    XTestMouse(const XTestMouse&) = delete;
    XTestMouse& operator=(const XTestMouse&) = delete;

    // Whether the driver was built with the extension's library.
    static bool Built();
    // Connects to the display DISPLAY names; false when there is none or
    // the server lacks the extension.
    bool Open();

    void MoveTo(int x, int y);
    void Press(int button = 1);
    void Release(int button = 1);
    // A key of the server's keyboard pressed and let go, by its X name
    // ("Escape", "BackSpace"); it goes where the keyboard's focus is (with no
    // window manager, the window under the pointer).
    void TapKey(const char* keyName);
    // Returns once the server has handled every request sent so far.
    void Sync();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace testsupport
