/*
 * Forwards each call to the TimeSource current at that moment, so a newly installed source serves
 * the next read.
 */
#include "engine/core/Clock.h"

#include "engine/core/TimeSource.h"

namespace engine {

double Clock::UnixNow() {
    return TimeSource::Current().UnixSeconds();
}

double Clock::LocalOffsetSeconds() {
    return TimeSource::Current().LocalOffsetSeconds();
}

double Clock::LocalOffsetSecondsAt(double unixSeconds) {
    return TimeSource::Current().LocalOffsetSecondsAt(unixSeconds);
}

}  // namespace engine
