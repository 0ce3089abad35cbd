#pragma once

// A range of offsets from UTC in minutes: minValue included, maxValue excluded.
struct TimezoneInterval {
    int minValue = 0;
    int maxValue = 0;

    bool Contains(double offsetMinutes) const { return minValue <= offsetMinutes && offsetMinutes < maxValue; }
};
