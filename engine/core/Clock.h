#pragma once

namespace engine {

// Wall-clock time of the device, read through the installed TimeSource.
class Clock {
public:
    // Seconds since the Unix epoch, UTC, with a fractional part.
    static double UnixNow();
    // Local time minus UTC, in seconds, daylight saving included.
    static double LocalOffsetSeconds();
    // The local offset in force at that moment (seconds since the epoch).
    static double LocalOffsetSecondsAt(double unixSeconds);
};

}  // namespace engine
