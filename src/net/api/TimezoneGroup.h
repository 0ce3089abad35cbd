#pragma once

#include <vector>

#include "engine/data/JSONNode.h"
#include "src/net/api/TimezoneInterval.h"

// One time-zone group of the competitions: an id and its ranges of offsets.
class TimezoneGroup {
public:
    // Reads one "timezone_groups" entry; a null entry gives id 0 and no ranges,
    // missing numbers read as 0.
    explicit TimezoneGroup(const engine::JSONNode& entry);

    int groupId = 0;
    std::vector<TimezoneInterval> intervals;

    bool IsTimezoneInGroup(double offsetMinutes) const;
};
