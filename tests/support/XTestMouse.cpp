#include "tests/support/XTestMouse.h"

#ifdef FARM_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif

namespace testsupport {

#ifdef FARM_HAVE_XTEST
struct XTestMouse::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

bool XTestMouse::Built() { return true; }

bool XTestMouse::Open() {
    auto connection = std::make_unique<Connection>();
    connection->display = XOpenDisplay(nullptr);
    if (connection->display == nullptr) {
        return false;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(connection->display, &event, &error, &major, &minor) == 0) {
        // The local connection still owns the display here, so returning closes it and leaves
        // connection_ as it was.
        return false;
    }
    connection_ = std::move(connection);
    return true;
}

void XTestMouse::MoveTo(int x, int y) {
    if (connection_) {
        // Screen -1 means the screen the pointer is on now.
        XTestFakeMotionEvent(connection_->display, -1, x, y, CurrentTime);
        Sync();
    }
}

void XTestMouse::Press(int button) {
    if (connection_) {
        XTestFakeButtonEvent(connection_->display, static_cast<unsigned>(button), True, CurrentTime);
        Sync();
    }
}

void XTestMouse::Release(int button) {
    if (connection_) {
        XTestFakeButtonEvent(connection_->display, static_cast<unsigned>(button), False, CurrentTime);
        Sync();
    }
}

void XTestMouse::TapKey(const char* keyName) {
    if (!connection_) {
        return;
    }
    const KeySym symbol = XStringToKeysym(keyName);
    // Code 0 stands for both an unknown name and a symbol no key carries.
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(connection_->display, symbol);
    if (code == 0) {
        return;
    }
    XTestFakeKeyEvent(connection_->display, code, True, CurrentTime);
    XTestFakeKeyEvent(connection_->display, code, False, CurrentTime);
    Sync();
}

void XTestMouse::Sync() {
    if (connection_) {
        XSync(connection_->display, False);
    }
}
#else
struct XTestMouse::Connection {};

bool XTestMouse::Built() { return false; }
bool XTestMouse::Open() { return false; }
void XTestMouse::MoveTo(int, int) {}
void XTestMouse::Press(int) {}
void XTestMouse::Release(int) {}
void XTestMouse::TapKey(const char*) {}
void XTestMouse::Sync() {}
#endif

// Defined here because unique_ptr can delete Connection only where its type is complete.
XTestMouse::XTestMouse() = default;
XTestMouse::~XTestMouse() = default;

}  // namespace testsupport
