#pragma once

#include <memory>

#include "src/bank/OfferWithTimerManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"

// The HUD's offer pack icon (bank, offers and ads): an event icon holding
// the pack it shows. The packs and their window come with the offers; until
// then the pack is what was handed to the icon.
class HUDOfferPackIconUIBehaviour : public BaseEventIconUIBehaviour {
public:
    // The pack shown, or null.
    std::shared_ptr<OfferWithTimerManager::PackData> offerPackData;
    // Sets the icon up as every event icon; reading the current pack is the
    // offers' and reached before they are built.
    void Initialize() override;
};
