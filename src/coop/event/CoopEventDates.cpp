/*
 * Answers calendar questions about event times by passing them to the engine's DateFormatter with
 * either the UTC or the device zone. Times come in as Unix seconds, and no state is kept between
 * calls. Compose stands apart: it fills two finished texts into a format.
 */
#include "src/coop/event/CoopEventDates.h"

#include <array>

#include "engine/text/DateFormatter.h"
#include "src/services/CompositeFormat.h"

namespace {

CoopEventDates::Day FromParts(const engine::DateFormatter::Parts& parts) {
    return CoopEventDates::Day{parts.year, parts.month, parts.day, parts.weekday};
}

}  // namespace

// The device's days come from the same clock as its written times.
CoopEventDates::Day CoopEventDates::UTCDay(double unixSeconds) {
    return FromParts(engine::DateFormatter::PartsOf(unixSeconds, engine::DateFormatter::Zone::UTC));
}

CoopEventDates::Day CoopEventDates::LocalDay(double unixSeconds) {
    return FromParts(engine::DateFormatter::PartsOf(unixSeconds, engine::DateFormatter::Zone::Device));
}

bool CoopEventDates::SameWeekdayLocallyAndInUTC(double unixSeconds) {
    return engine::DateFormatter::SameWeekdayOnDeviceAndInUTC(unixSeconds);
}

std::string CoopEventDates::FormatLocal(double unixSeconds, std::string_view pattern) {
    return engine::DateFormatter::Format(unixSeconds, pattern, engine::DateFormatter::Zone::Device);
}

std::string CoopEventDates::FormatUTC(double unixSeconds, std::string_view pattern) {
    return engine::DateFormatter::Format(unixSeconds, pattern, engine::DateFormatter::Zone::UTC);
}

std::string CoopEventDates::Compose(std::string_view format, const std::string& first, const std::string& second) {
    // The order of the array decides the placeholder: "{0} - {1}" with "Mon" and "Fri" gives "Mon
    // - Fri".
    const std::array<CompositeFormat::Arg, 2> args{CompositeFormat::Arg(first), CompositeFormat::Arg(second)};
    return CompositeFormat::Format(format, args).value_or(std::string(format));
}
