#pragma once

#include "engine/data/JSONNode.h"

// The last speed-up of a map object by video: the cool-down before the next
// one, kept from the server's profile and from this client's own videos.
class MapObjectSpeedupByAdData {
public:
    // Seconds until the next video speed-up may start; never below 0.
    static double GetLeftTime();
    // A video speed-up happened now.
    static void UpdateShowTime();
    // The answer of a speed-up by video: the client's own record of the last
    // video is dropped (the answer's profile brings the server's), then the
    // answer goes to the common handler.
    static void OnResponseSpeedup(const engine::JSONNode& answer);
    // Takes the server's "profile"."mapobject_video", unless this client's
    // own video is newer and so recent that the answer may have left before it.
    static void UpdateFromProfile(const engine::JSONNode& answer);

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        double lastVideoShowTime = 0;
        double lastVideoShowTimeClient = 0;
    };
    static State state;

public:
    // Server time of the last video speed-up.
    static inline double& lastVideoShowTime = state.lastVideoShowTime;
    // Server time of the last video speed-up as the client noted it, until
    // the server confirms it; 0 for none.
    static inline double& lastVideoShowTimeClient = state.lastVideoShowTimeClient;

    static void ResetStaticParams() { state = State{}; }
};
inline MapObjectSpeedupByAdData::State MapObjectSpeedupByAdData::state;
