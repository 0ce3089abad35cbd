#include "tools/testserver/lib/ListenPort.h"

#include <fstream>
#include <random>

namespace testserver {

namespace {

// The lowest port the kernel hands to outgoing connections.
int EphemeralLow() {
    std::ifstream in("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 0;
    int high = 0;
    if (in >> low >> high && low > 0) return low;
    return 32768;
}

}  // namespace

int BindListenPort(const std::function<int(int port)>& tryBind) {
    const int low = EphemeralLow();
    // Half the ports under the range: well clear of the fixed ones at the bottom.
    const int first = low / 2;
    if (first >= 1024) {
        static thread_local std::mt19937 random{std::random_device{}()};
        std::uniform_int_distribution<int> pick(first, low - 1);
        for (int attempt = 0; attempt < 32; ++attempt) {
            if (const int port = tryBind(pick(random)); port > 0) return port;
        }
    }
    return tryBind(0);
}

}  // namespace testserver
