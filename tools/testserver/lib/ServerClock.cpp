#include "tools/testserver/lib/ServerClock.h"

#include <cstdio>

#include <chrono>
#include <cmath>
#include <utility>

namespace testserver {

namespace {

long long MachineMs() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

}  // namespace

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
        sourceAtSet_ = source_();
    }
}

void ServerClock::Advance(long long seconds) {
    std::lock_guard lock(mutex_);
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
    const long long now = fromMs.value_or(NowMsLocked());
    source_ = std::move(source);
    if (source_) {
        setMs_ = now;
        sourceAtSet_ = source_();
    } else {
        setMs_.reset();
    }
}

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date, and back (the
// calendar's own arithmetic, no time zone).
long long DaysFromCivil(long long y, long long m, long long d) {
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

std::string ServerClock::CivilDate(long long seconds) {
    long long z = (seconds >= 0 ? seconds : seconds - 86399) / 86400 + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp + (mp < 10 ? 3 : -9);
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", y, m, d);
    return text;
}

std::optional<long long> ServerClock::DayOfDate(const std::string& text) {
    int y = 0, m = 0, d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    return DaysFromCivil(y, m, d);
}

}  // namespace testserver
