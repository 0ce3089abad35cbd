#pragma once

#include "engine/data/JSONNode.h"

// The random offer window (bank, offers and ads); answers neutrally until that subsystem is built.
class OfferRandomUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();
    // Whether the start-up check of its window is done; until the feature
    // is built nothing waits to be decided.
    static bool isWindowChecked();
};
