/*
 * Reads elapsed time from the steady clock, which system clock changes do not affect, and calendar
 * time and time-zone offsets from the system.
 */
#include "engine/core/SystemTimeSource.h"

#include <cmath>
#include <ctime>

namespace engine {

SystemTimeSource::SystemTimeSource() : start_(std::chrono::steady_clock::now()) {}

double SystemTimeSource::SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SystemTimeSource::UnixSeconds() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SystemTimeSource::LocalOffsetSeconds() const {
    return LocalOffsetSecondsAt(static_cast<double>(std::time(nullptr)));
}

double SystemTimeSource::LocalOffsetSecondsAt(double unixSeconds) const {
    // Moments beyond what the C library's calendar holds have no offset of their own.
    if (!std::isfinite(unixSeconds) || std::fabs(unixSeconds) > 1.0e12) {
        return 0.0;
    }
    // Rounds down, not toward zero, so -0.5 belongs to second -1.
    const std::time_t moment = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr) {
        return 0.0;
    }
    // Seconds east of UTC at that moment, daylight saving included: two hours ahead gives 7200.
    return static_cast<double>(local.tm_gmtoff);
}

}  // namespace engine
