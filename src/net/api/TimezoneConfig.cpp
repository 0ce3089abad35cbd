/*
 * Rebuilds the group list from the settings, then tests the device's offset against it in list
 * order, so overlapping groups resolve to the earlier one.
 */
#include "src/net/api/TimezoneConfig.h"

#include "engine/core/Clock.h"

TimezoneConfig::State TimezoneConfig::state;

void TimezoneConfig::InitParams(const engine::JSONNode& section) {
    timezoneGroups.clear();
    for (const auto& [unused, entry] : section.Children()) {
        timezoneGroups.emplace_back(entry);
    }
    const double offset = DeviceOffsetMinutes();
    for (const TimezoneGroup& group : timezoneGroups) {
        if (group.IsTimezoneInGroup(offset)) {
            // Stored as a copy, so the selection survives the next clearing of the list.
            currentGroup = group;
            return;
        }
    }
}

double TimezoneConfig::DeviceOffsetMinutes() { return engine::Clock::LocalOffsetSeconds() / 60.0; }

void TimezoneConfig::ResetStaticParams() { state = State{}; }
