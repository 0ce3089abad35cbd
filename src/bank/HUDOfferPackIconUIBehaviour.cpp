#include "src/bank/HUDOfferPackIconUIBehaviour.h"

#include "src/core/NotInClient.h"

void HUDOfferPackIconUIBehaviour::Initialize() {
    BaseEventIconUIBehaviour::Initialize();
    NotInClient::Reached("HUDOfferPackIconUIBehaviour::Initialize");
}

void HUDOfferPackIconUIBehaviour::Set(const std::string& /*iconName*/,
                                      const std::shared_ptr<OfferWithTimerManager::PackData>& pack) {
    offerPackData = pack;
}

void HUDOfferPackIconUIBehaviour::PerSecondUpdate() {}

void HUDOfferPackIconUIBehaviour::IconClick() {}

void HUDOfferPackIconUIBehaviour::TryAnimate() {}
