#pragma once

#include "engine/data/JSONNode.h"

// Whether a map object may be finished by watching a video, and the waits
// around it: one set for the whole game, read from the ad settings.
class MapObjectSpeedupByAdInfo {
public:
    // Reads the "map_object_speedup" object of the ad settings; a missing
    // object or key keeps what is there.
    static void Init(const engine::JSONNode& adManager);
    // The offer is on and the player has reached its level.
    static bool IsActive();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isActive = true;
        int startLevel = 5;
        // Least seconds between two video speed-ups.
        float showInterval = 300;
        // Seconds between the end of the video and the speed-up; also how
        // long the client's own note of a video outranks the server's.
        float videoAndSpeedupInterval = 0.25f;
    };
    static State state;

public:
    static inline bool& isActive = state.isActive;
    static inline int& startLevel = state.startLevel;
    static inline float& showInterval = state.showInterval;
    static inline float& videoAndSpeedupInterval = state.videoAndSpeedupInterval;

    static void ResetStaticParams() { state = State{}; }
};
inline MapObjectSpeedupByAdInfo::State MapObjectSpeedupByAdInfo::state;
