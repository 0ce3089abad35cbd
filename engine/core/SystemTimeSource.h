#pragma once

#include <chrono>

#include "engine/core/TimeSource.h"

namespace engine {

// The machine's clocks: a steady clock for real time, the system clock for
// Unix time and the C library's time-zone rules for the local offset.
class SystemTimeSource final : public TimeSource {
public:
    SystemTimeSource();

    double SecondsSinceStart() const override;
    double UnixSeconds() const override;
    double LocalOffsetSeconds() const override;
    double LocalOffsetSecondsAt(double unixSeconds) const override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
