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

void OfferWithTimerManager::AddPack(const std::shared_ptr<PackData>& pack) {
    if (!pack) {
        return;
    }
    for (const std::shared_ptr<SubPackData>& subPack : pack->subPacks) {
        if (!subPack || subPack->storeId.empty()) {
            continue;
        }
        state.subPackDict[subPack->storeId] = subPack;
        state.subPackToPackDict[subPack.get()] = pack;
    }
}

std::shared_ptr<OfferWithTimerManager::PackData> OfferWithTimerManager::DelayedPurchase(std::string_view storeId) {
    const auto found = state.subPackDict.find(storeId);
    if (found == state.subPackDict.end() || !found->second) {
        return nullptr;
    }
    SubPackData& subPack = *found->second;
    subPack.isPurchased = true;
    const auto owner = state.subPackToPackDict.find(&subPack);
    if (owner == state.subPackToPackDict.end() || !owner->second) {
        return nullptr;
    }
    const std::shared_ptr<PackData>& pack = owner->second;
    if (pack->isBonusCollected) {
        return nullptr;
    }
    for (const std::shared_ptr<SubPackData>& each : pack->subPacks) {
        if (each && !each->isPurchased) {
            return nullptr;
        }
    }
    return pack;
}

const std::shared_ptr<OfferWithTimerManager::PackData>& OfferWithTimerManager::currentOffer() { return state.currentOffer; }

bool OfferWithTimerManager::isWindowWaitToShow() { return state.isWindowWaitToShow; }
