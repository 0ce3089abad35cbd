#pragma once

#include "engine/data/JSONNode.h"

// The random offer window (bank, offers and ads); answers neutrally until that subsystem is built.
class OfferRandomUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();
    // Whether the start-up check of its window is done. Until the feature
    // is built it has no window to offer, so its check is over as soon as
    // it has read this start's configuration.
    static bool isWindowChecked();

private:
    struct State {
        bool isWindowChecked = false;
    };
    static State state;
};
