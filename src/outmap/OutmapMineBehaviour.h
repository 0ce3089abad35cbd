#pragma once

#include <optional>

#include "engine/data/JSONNode.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

// The mine (outer map); answers neutrally until that subsystem is built.
class OutmapMineBehaviour {
public:
    // The mine's state read from a profile: "mine_ts".
    struct Data {
        double mine_ts = 0;

        Data() = default;
        explicit Data(const engine::JSONNode& profile) : mine_ts(profile["mine_ts"].AsDouble()) {}
    };

    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The mine's animation, waiting flags and stage follow its unlock state again.
    static void ResetMapObjectState();

    // --- the mine's cool-down -------------------------------------------------
    // Ends the cool-down now (a request to the server).
    static void SpeedupMineTimer();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        int lastMineTime = 0;
    };
    static State state;

public:
    // Server seconds at which the mine may be used again; 0 before it is known.
    static inline int& lastMineTime = state.lastMineTime;
    static void ResetStaticParams() { state = State{}; }
};
inline OutmapMineBehaviour::State OutmapMineBehaviour::state;
