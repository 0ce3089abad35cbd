#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "src/bank/OfferWithTimerManager.h"

// The HUD's offer pack icon (bank, offers and ads): the pack it shows. The
// packs and their window come with the offers; until then the pack is what
// was handed to the icon.
class HUDOfferPackIconUIBehaviour : public engine::Component {
public:
    // The pack shown, or null.
    std::shared_ptr<OfferWithTimerManager::PackData> offerPackData;
    // Reads the current pack; reached before the offers are built.
    void Initialize();
};
