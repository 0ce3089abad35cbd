#pragma once

#include <mutex>
#include <optional>

namespace testserver {

// The server's time. It follows the machine's clock until a test sets it;
// from then on it stands still except when the test moves it on, so waits
// that end at a server time end exactly when the test says.
class ServerClock {
public:
    long long NowMs() const;
    long long NowS() const { return NowMs() / 1000; }

    void Set(long long seconds);
    // Moves a set clock on; a clock that follows the machine is set first.
    void Advance(long long seconds);
    // Follows the machine's clock again.
    void Follow();

private:
    mutable std::mutex mutex_;
    std::optional<long long> setMs_;
};

}  // namespace testserver
