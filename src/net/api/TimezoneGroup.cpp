/*
 * Fills a group's id and minute ranges from JSON at construction and later tests offsets against
 * those ranges.
 */
#include "src/net/api/TimezoneGroup.h"

#include "src/services/JSONUtilities.h"

TimezoneGroup::TimezoneGroup(const engine::JSONNode& entry) {
    groupId = JSONUtilities::GetIntFromJson(entry, "id", 0);
    const engine::JSONNode ranges = entry["minuteOffset"];
    for (const auto& [unused, range] : ranges.Children()) {
        // An entry lacking both numbers becomes the range 0 to 0, which holds no offset.
        intervals.push_back({JSONUtilities::GetIntFromJson(range, "min", 0), JSONUtilities::GetIntFromJson(range, "max", 0)});
    }
}

bool TimezoneGroup::IsTimezoneInGroup(double offsetMinutes) const {
    for (const TimezoneInterval& interval : intervals) {
        if (interval.Contains(offsetMinutes)) {
            return true;
        }
    }
    return false;
}
