#include "src/bank/OfferWithTimerManager.h"

#include "src/core/NotInClient.h"

void OfferWithTimerManager::InitializeOffers(const engine::JSONNode& /*data*/) {
    NotInClient::Reached("OfferWithTimerManager::InitializeOffers");
}

void OfferWithTimerManager::SetInfo(const engine::JSONNode& /*offerWithTimers*/) {
    NotInClient::Reached("OfferWithTimerManager::SetInfo");
}

void OfferWithTimerManager::InitConfig() {
    NotInClient::Reached("OfferWithTimerManager::InitConfig");
}

void OfferWithTimerManager::InitByStaticParams() {
    NotInClient::Reached("OfferWithTimerManager::InitByStaticParams");
}

void OfferWithTimerManager::InitOnAdventureScene() {
    NotInClient::Reached("OfferWithTimerManager::InitOnAdventureScene");
}
