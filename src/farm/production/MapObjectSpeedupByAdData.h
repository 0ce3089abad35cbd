#pragma once

#include "engine/data/JSONNode.h"

// Map object speed-ups by rewarded video (production and farming). The video
// interval and its offers come with production and farming; the answer of a
// video speed-up is applied here.
class MapObjectSpeedupByAdData {
public:
    // The answer of a speed-up by video: the client's own record of the last
    // video is dropped (the answer's profile brings the server's), then the
    // answer goes to the common handler.
    static void OnResponseSpeedup(const engine::JSONNode& answer);
    static void UpdateFromProfile(const engine::JSONNode& answer);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        double lastVideoShowTimeClient = 0;
    };
    static State state;

public:
    // Server time of the last video speed-up as the client noted it; 0 for none.
    static inline double& lastVideoShowTimeClient = state.lastVideoShowTimeClient;

    static void ResetStaticParams() { state = State{}; }
};
inline MapObjectSpeedupByAdData::State MapObjectSpeedupByAdData::state;
