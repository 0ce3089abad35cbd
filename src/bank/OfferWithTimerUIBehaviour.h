#pragma once

#include "engine/data/JSONNode.h"

// The timed offer window (bank, offers and ads); answers neutrally until that subsystem is built.
class OfferWithTimerUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();
};
