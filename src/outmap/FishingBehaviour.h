#pragma once

#include "engine/data/JSONNode.h"

// The fishing pier (outer map); answers neutrally until that subsystem is built.
class FishingBehaviour {
public:
    static void InitializeFromServer(const engine::JSONNode& config);
    // The farm's pier reads its configuration text once a loaded bundle holds it.
    static void InitializeFromBundleLoad();
    // The pier shows its unlocked or locked look.
    static void isUnlocked(bool value);
};
