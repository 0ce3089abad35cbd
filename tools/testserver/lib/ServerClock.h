#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace testserver {

// Seconds a day of the server's clock, for the rules that count days. Kept here
// once: the folder's sources compile in batches, where two files' constants of
// one name clash.
inline constexpr long long kDay = 86400;

// The server's time. It follows the machine's clock until a test sets it;
// from then on it stands still except when the test moves it on, so waits
// that end at a server time end exactly when the test says.
//
// A test that drives the client on a clock of its own can make the server
// follow that clock instead: both peers then see the same seconds pass, so
// frames stepped while an answer is awaited never put the client ahead.
class ServerClock {
public:
    // Seconds on the followed clock; any origin, only its steps count.
    using Source = std::function<double()>;

    long long NowMs() const;
    long long NowS() const { return NowMs() / 1000; }
    // Whether the clock still follows the machine's (nothing set or followed).
    bool FollowsTheMachine() const;

    void Set(long long seconds);
    // Moves the clock on; a clock that follows the machine is set first.
    void Advance(long long seconds);
    // Follows the machine's clock again.
    void Follow();
    // Follows `source` from `fromMs` (the time shown now when not given):
    // each second it moves on moves the server on by a second, and Set and
    // Advance still apply.
    void Follow(Source source, std::optional<long long> fromMs = std::nullopt);

    // The civil date (UTC) of Unix seconds as "yyyy-MM-dd", and back: the
    // day number (days since 1970-01-01) of such a text, none when it is not one.
    static std::string CivilDate(long long seconds);
    static std::optional<long long> DayOfDate(const std::string& text);

private:
    long long NowMsLocked() const;

    mutable std::mutex mutex_;
    std::optional<long long> setMs_;
    Source source_;
    // The source's reading when setMs_ was last the time shown.
    double sourceAtSet_ = 0.0;
};

}  // namespace testserver
