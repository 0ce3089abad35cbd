#pragma once

#include <string>

// A map object that a rewarded video can finish at once.
class IMapObjectSpeedupByAd {
public:
    virtual ~IMapObjectSpeedupByAd() = default;
    // Ends the object's wait now, tells the server
    // (WWWManager::Speedup_MapObjectByVideo) and notes the video
    // (MapObjectSpeedupByAdData::UpdateShowTime).
    virtual void SpeedupByVideo() = 0;
    // The object's name id; the ad's placement is named after it.
    virtual std::string GetMapObjectNameId() = 0;
};
