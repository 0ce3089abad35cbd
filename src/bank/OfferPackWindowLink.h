#pragma once

#include <memory>

#include "src/bank/OfferWithTimerManager.h"

// Where the timed offer packs meet the pack window in its two hosts: the
// farm's registered window (UIManager::offerPackWithTimerUI) and the
// island's host (Adventures::AdventureUIManager::offerPackWithTimerUI and
// its innerWindow). Each function is one call of the pack window part,
// OfferPackWithTimerUIBehaviour (Set, Show, PerSecondUpdate, IsVisible,
// OnPurchaseSuccess), made when the host and its part exist.
namespace OfferPackWindowLink {

// The farm's pack window.
bool FarmExists();
bool FarmActive();
bool FarmVisible();
// Set(pack, look), then Show(true).
void FarmSetAndShow(const std::shared_ptr<OfferWithTimerManager::PackData>& pack,
                    const OfferWithTimerManager::WindowConfig& look);
void FarmPerSecondUpdate();
bool FarmOnPurchaseSuccess(OfferWithTimerManager::SubPackData& subPack);

// The island's host and its inner pack window.
bool AdventureExists();
bool AdventureActive();
bool AdventureVisible();
void AdventureSetAndShow(const std::shared_ptr<OfferWithTimerManager::PackData>& pack,
                         const OfferWithTimerManager::WindowConfig& look);
void AdventurePerSecondUpdate();
bool AdventureOnPurchaseSuccess(OfferWithTimerManager::SubPackData& subPack);

}  // namespace OfferPackWindowLink
