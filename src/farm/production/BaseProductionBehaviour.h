#pragma once

#include "engine/data/JSONNode.h"

// A production building (production); answers neutrally until that subsystem
// is built. The map reader hands it the profile's helicopter upgrades.
class BaseProductionBehaviour {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        engine::JSONNode jsonUpgradedList;
    };
    static State state;

public:
    // The profile's "helicopter_upgrades" of the farm last read.
    static inline engine::JSONNode& jsonUpgradedList = state.jsonUpgradedList;

    static void InitStaticValues(const engine::JSONNode& settings);
    static void ResetStaticParams() { state = State{}; }
};
inline BaseProductionBehaviour::State BaseProductionBehaviour::state;
