#pragma once

#include "engine/data/JSONNode.h"

// The random offer window (bank, offers and ads); answers neutrally until that subsystem is built.
class OfferRandomUIBehaviour {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();
};
