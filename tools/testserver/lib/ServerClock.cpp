/*
 * Computes the server's time from an optional set time and an optional source. With no set time it
 * is the machine's clock, with a set time alone it stands still, and with both it is the set time
 * plus what the source has moved on since. Every change of the set time therefore takes a new
 * source reading as well. The source is called with the mutex held, so it must not call back into
 * this clock.
 */
#include "tools/testserver/lib/ServerClock.h"


#include <chrono>
#include <cmath>
#include <utility>

#include "engine/core/CivilDate.h"

namespace testserver {

namespace {

long long MachineMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace

// The caller must hold the mutex. With setMs_ at 1000000 and a source that went from 5.0 to 7.5,
// the result is 1002500.
long long ServerClock::NowMsLocked() const {
    if (!setMs_) {
        return MachineMs();
    }
    if (!source_) {
        return *setMs_;
    }
    return *setMs_ + std::llround((source_() - sourceAtSet_) * 1000.0);
}

long long ServerClock::NowMs() const {
    std::lock_guard lock(mutex_);
    return NowMsLocked();
}

bool ServerClock::FollowsTheMachine() const {
    std::lock_guard lock(mutex_);
    return !setMs_;
}

void ServerClock::Set(long long seconds) {
    std::lock_guard lock(mutex_);
    setMs_ = seconds * 1000;
    if (source_) {
        // The new time counts from this reading; with the old one, seconds that passed before the
        // call would be added to it.
        sourceAtSet_ = source_();
    }
}

void ServerClock::Advance(long long seconds) {
    std::lock_guard lock(mutex_);
    // Read before setMs_ changes, so the time the source has already added is kept.
    const long long now = NowMsLocked();
    setMs_ = now + seconds * 1000;
    if (source_) {
        sourceAtSet_ = source_();
    }
}

void ServerClock::Follow() {
    std::lock_guard lock(mutex_);
    setMs_.reset();
    source_ = nullptr;
}

void ServerClock::Follow(Source source, std::optional<long long> fromMs) {
    std::lock_guard lock(mutex_);
    // Taken while the old source is still in place, since the new one may have a different origin
    // and cannot be compared with the old reading.
    const long long now = fromMs.value_or(NowMsLocked());
    source_ = std::move(source);
    if (source_) {
        setMs_ = now;
        sourceAtSet_ = source_();
    } else {
        // An empty source means the machine's clock again, and `fromMs` is then ignored.
        setMs_.reset();
    }
}

std::string ServerClock::CivilDate(long long seconds) {
    // Integer division rounds towards zero, so negative seconds are shifted first to round down.
    // Second -1 becomes -86400 / 86400 = -1, the day before 1970-01-01, and not day 0.
    return engine::CivilDate::Format((seconds >= 0 ? seconds : seconds - 86399) / 86400);
}

std::optional<long long> ServerClock::DayOfDate(const std::string& text) { return engine::CivilDate::Parse(text); }

}  // namespace testserver
