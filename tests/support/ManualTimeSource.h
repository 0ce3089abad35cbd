#pragma once

#include <atomic>

#include "engine/core/TimeSource.h"

namespace testsupport {

// A clock that moves only when told. Real time and the wall clock advance
// together (as they do on a device); each can also be set on its own.
class ManualTimeSource final : public engine::TimeSource {
public:
    double SecondsSinceStart() const override { return realtime_; }
    double UnixSeconds() const override { return unix_; }
    double LocalOffsetSeconds() const override { return localOffset_; }

    void Advance(double seconds) {
        realtime_.store(realtime_.load() + seconds);
        unix_ += seconds;
    }
    void SetRealtime(double seconds) { realtime_ = seconds; }
    void SetUnixTime(double seconds) { unix_ = seconds; }
    void SetLocalOffset(double seconds) { localOffset_ = seconds; }

private:
    // Atomic: a stand-in server following this clock reads it from its own threads.
    std::atomic<double> realtime_ = 0.0;
    // 2024-01-01T00:00:00Z: a fixed, recognisable default.
    double unix_ = 1704067200.0;
    double localOffset_ = 0.0;
};

}  // namespace testsupport
