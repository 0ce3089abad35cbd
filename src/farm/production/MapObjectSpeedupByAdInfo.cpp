/*
 * Copies the ad settings into shared static values key by key, so settings that name only some
 * keys leave the other values alone.
 */
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"

#include "src/net/ProfileManager.h"

void MapObjectSpeedupByAdInfo::Init(const engine::JSONNode& adManager) {
    const engine::JSONNode settings = adManager["map_object_speedup"];
    if (!settings.IsObject()) {
        return;
    }
    if (settings.HasKey("active")) {
        isActive = settings["active"].AsBool();
    }
    if (settings.HasKey("start_level")) {
        startLevel = settings["start_level"].AsInt();
    }
    if (settings.HasKey("interval")) {
        showInterval = settings["interval"].AsFloat();
    }
    if (settings.HasKey("speedup_delay")) {
        videoAndSpeedupInterval = settings["speedup_delay"].AsFloat();
    }
}

// With the starting values, a player at level 4 gets false and one at level 5 gets true.
bool MapObjectSpeedupByAdInfo::IsActive() { return isActive && ProfileManager::level() >= startLevel; }
