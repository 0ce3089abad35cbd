#pragma once

#include <optional>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/net/api/TimezoneGroup.h"

// The competitions' time-zone groups from the game settings, and the group
// that holds the device's own offset (sent as "zone"). Class-level; kept
// across cold restarts, rebuilt each time the settings are applied.
class TimezoneConfig {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::vector<TimezoneGroup> timezoneGroups;
        std::optional<TimezoneGroup> currentGroup;
    };
    static State state;

public:
    static inline std::vector<TimezoneGroup>& timezoneGroups = state.timezoneGroups;
    static inline std::optional<TimezoneGroup>& currentGroup = state.currentGroup;

    // Builds the groups from "timezone_groups" (the groups of an earlier
    // application are dropped first, so a restart does not list them twice)
    // and selects the first group that holds the device's offset; with none,
    // the current group keeps its value.
    static void InitParams(const engine::JSONNode& section);
    // The device's offset from UTC in minutes, daylight saving included.
    static double DeviceOffsetMinutes();

    // "zone" values as the requests write them.
    static int ZoneOrZero() { return currentGroup ? currentGroup->groupId : 0; }
    static int ZonePositiveOrZero() { return currentGroup && currentGroup->groupId > 0 ? currentGroup->groupId : 0; }

    static void ResetStaticParams();
};
