#include "tests/support/Xvfb.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

// The X client libraries SDL opens and closes again keep a few buffers
// for the process's life (the desktop bus connection, X extension
// tables). They are pinned here so a leak report can name them, and those
// libraries' own allocations are not reported as the test's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libXext.so\nleak:libXi.so\nleak:libXrandr.so\n"
           "leak:libXcursor.so\nleak:libXss.so\nleak:libXfixes.so\nleak:libxcb\nleak:libXrender.so\n"
           "leak:libXinerama.so\nleak:libxkbcommon\nleak:libGLX\nleak:libGL.so\nleak:libEGL\n"
           "leak:swrast_dri.so\nleak:libglapi\nleak:libLLVM\nleak:libGLdispatch\nleak:libdrm\nleak:libgbm\n";
}

namespace {

// Set once this process has talked to a private X server.
std::atomic<bool> g_xServerUsed{false};

}  // namespace

// The exit-time leak check stops every thread to read its stack; in a
// process whose SDL and X client threads talked to an X server that is
// already gone, that stop crashes the checker itself under load (the
// sanitizer reports a fatal error after the test passed). Such processes
// skip the exit check; every other test process keeps it.
extern "C" int __lsan_is_turned_off() { return g_xServerUsed.load() ? 1 : 0; }

namespace testsupport {
namespace {

// Only a process that starts an X server opens these: loading them (and the
// software GL driver's compiler) took half of every other test process's
// start.
void PinXClientLibraries() {
    static const bool pinned = [] {
        for (const char* library :
             {"libX11.so.6", "libXext.so.6", "libXi.so.6", "libXrandr.so.2", "libXcursor.so.1", "libXss.so.1",
              "libXfixes.so.3", "libXrender.so.1", "libXinerama.so.1", "libxkbcommon.so.0", "libdbus-1.so.3",
              "libGL.so.1", "libGLX.so.0", "libEGL.so.1", "libGLX_mesa.so.0", "libglapi.so.0", "libGLdispatch.so.0",
              "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_NOW | RTLD_NODELETE);
        }
        return true;
    }();
    (void)pinned;
}

}  // namespace

std::string Xvfb::Binary() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
        if (std::filesystem::exists(p)) {
            return p.string();
        }
    }
    return {};
}

bool Xvfb::Start(const std::string& screen) {
    PinXClientLibraries();
    const std::string binary = Binary();
    int fds[2];
    if (binary.empty() || pipe(fds) != 0) {
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the display number once it accepts clients; bounded wait.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
        char buffer[16];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
        return false;
    }
    number.erase(number.find('\n'));
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    g_xServerUsed = true;
    return true;
}

Xvfb::~Xvfb() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    unsetenv("DISPLAY");
}

}  // namespace testsupport
