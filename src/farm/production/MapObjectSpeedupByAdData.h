#pragma once

#include "engine/data/JSONNode.h"

// Map object speed-ups by rewarded video (production and farming); answers
// neutrally until built.
class MapObjectSpeedupByAdData {
public:
    // The answer of a speed-up by video.
    static void OnResponseSpeedup(const engine::JSONNode& answer);
    static void UpdateFromProfile(const engine::JSONNode& answer);
};
