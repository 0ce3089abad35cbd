#include "src/farm/production/MapObjectSpeedupByAdData.h"

#include <cstdlib>
#include <string>

#include "src/core/TimeManager.h"
#include "src/farm/production/MapObjectSpeedupByAdInfo.h"
#include "src/net/api/WWWManager.h"

namespace {

// A number, or a text that is one whole; anything else keeps the fallback.
double ReadSeconds(const engine::JSONNode& value, double fallback) {
    if (value.IsNumber()) {
        return value.AsDouble();
    }
    if (value.IsString()) {
        const std::string text = value.Value();
        char* end = nullptr;
        const double parsed = std::strtod(text.c_str(), &end);
        if (!text.empty() && end == text.c_str() + text.size()) {
            return parsed;
        }
    }
    return fallback;
}

}  // namespace

double MapObjectSpeedupByAdData::GetLeftTime() {
    const double left = lastVideoShowTime + MapObjectSpeedupByAdInfo::showInterval - TimeManager::time();
    return left > 0 ? left : 0;
}

void MapObjectSpeedupByAdData::UpdateShowTime() {
    const double now = TimeManager::time();
    lastVideoShowTime = now;
    lastVideoShowTimeClient = now;
}

void MapObjectSpeedupByAdData::OnResponseSpeedup(const engine::JSONNode& answer) {
    lastVideoShowTimeClient = 0;
    WWWManager::CallbackBase(answer);
}

void MapObjectSpeedupByAdData::UpdateFromProfile(const engine::JSONNode& answer) {
    const engine::JSONNode profile = answer["profile"];
    if (profile.IsNull() || !profile.HasKey("mapobject_video")) {
        return;
    }
    const double server = ReadSeconds(profile["mapobject_video"], lastVideoShowTime);
    // An answer that left before this client's own video cannot move the
    // cool-down back; once the pause after a video is over, the server wins.
    if (lastVideoShowTimeClient <= server ||
        TimeManager::time() > lastVideoShowTimeClient + MapObjectSpeedupByAdInfo::videoAndSpeedupInterval) {
        lastVideoShowTime = server;
    }
}
