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
};
