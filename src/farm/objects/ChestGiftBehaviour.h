#pragma once

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"

// A chest gift on the map (map objects); answers neutrally until that subsystem is built.
class ChestGiftBehaviour : public engine::Component {
public:
    static void InitConfig(const engine::JSONNode& chestGifts);

    // --- the tap router's hand-over -------------------------------------------
    // A tap on the gift chest on the own farm opens it.
    void Open();
};
