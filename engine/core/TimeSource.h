#pragma once

#include <memory>

namespace engine {

// Where Time and Clock read the outside world's time. The running client uses
// SystemTimeSource; tests install a manual source and move it by hand.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    // Monotonic seconds since the source started; keeps counting while the
    // application is paused.
    virtual double SecondsSinceStart() const = 0;
    // Wall clock, seconds since the Unix epoch (UTC).
    virtual double UnixSeconds() const = 0;
    // Offset of local time from UTC at this moment, daylight saving included.
    virtual double LocalOffsetSeconds() const = 0;
    // The same offset at another moment, which may fall on the other side of
    // a daylight-saving change. A source without time-zone rules keeps one
    // offset for every moment.
    virtual double LocalOffsetSecondsAt(double /*unixSeconds*/) const { return LocalOffsetSeconds(); }

    // Null installs the system source again.
    static void Install(std::shared_ptr<TimeSource> source);
    static const TimeSource& Current();

    static void ResetStaticParams();
};

}  // namespace engine
