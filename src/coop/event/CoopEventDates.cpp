#include "src/coop/event/CoopEventDates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "src/core/NotInClient.h"
#include "src/services/CompositeFormat.h"

namespace {

CoopEventDates::Day FromTm(const std::tm& tm) {
    return CoopEventDates::Day{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

std::time_t Whole(double unixSeconds) {
    // An infinite or huge value from an answer must not overflow the cast.
    if (!std::isfinite(unixSeconds)) {
        return 0;
    }
    return static_cast<std::time_t>(std::clamp(std::floor(unixSeconds), -1.0e12, 1.0e12));
}

}  // namespace

CoopEventDates::Day CoopEventDates::UTCDay(double unixSeconds) {
    const std::time_t t = Whole(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm);
}

CoopEventDates::Day CoopEventDates::LocalDay(double unixSeconds) {
    const std::time_t t = Whole(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm);
}

bool CoopEventDates::SameWeekdayLocallyAndInUTC(double unixSeconds) {
    return UTCDay(unixSeconds).weekday == LocalDay(unixSeconds).weekday;
}

std::string CoopEventDates::FormatLocal(double /*unixSeconds*/, std::string_view /*pattern*/) {
    NotInClient::Reached("CoopEventDates::FormatLocal");
    return std::string();
}

std::string CoopEventDates::FormatUTC(double /*unixSeconds*/, std::string_view /*pattern*/) {
    NotInClient::Reached("CoopEventDates::FormatUTC");
    return std::string();
}

std::string CoopEventDates::Compose(std::string_view format, const std::string& first, const std::string& second) {
    const std::array<CompositeFormat::Arg, 2> args{CompositeFormat::Arg(first), CompositeFormat::Arg(second)};
    return CompositeFormat::Format(format, args).value_or(std::string(format));
}
