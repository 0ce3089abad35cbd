/*
 * Holds the one shared time source, a SystemTimeSource until another is installed.
 */
#include "engine/core/TimeSource.h"

#include "engine/core/SystemTimeSource.h"

namespace engine {
namespace {
std::shared_ptr<TimeSource>& Installed() {
    static std::shared_ptr<TimeSource> source = std::make_shared<SystemTimeSource>();
    return source;
}
}  // namespace

void TimeSource::Install(std::shared_ptr<TimeSource> source) {
    Installed() = source ? std::move(source) : std::make_shared<SystemTimeSource>();
}

// Keep the reference no longer than the call at hand: the next Install drops this holder of the
// source.
const TimeSource& TimeSource::Current() {
    return *Installed();
}

void TimeSource::ResetStaticParams() {
    Install(nullptr);
}

}  // namespace engine
