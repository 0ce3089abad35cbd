/*
 * Passes calls for the timed offer window on to whichever host it sits in, the farm's registered
 * window or the island's host. The window is looked up afresh on each call and nothing is kept
 * here, so a scene change leaves no stale pointer. When the window is missing, queries answer
 * false and commands do nothing.
 */
#include "src/bank/OfferPackWindowLink.h"

#include "engine/core/GameObject.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace OfferPackWindowLink {

namespace {

OfferPackWithTimerUIBehaviour* FarmWindow() { return OfferPackWithTimerUIBehaviour::Current(); }

Adventures::UIComponents::AdventureUIOfferWithTimer* IslandHost() {
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    return island != nullptr ? island->offerPackWithTimerUI.Get() : nullptr;
}

// The host can exist while its inner window is still unset, so both steps are checked.
OfferPackWithTimerUIBehaviour* IslandWindow() {
    Adventures::UIComponents::AdventureUIOfferWithTimer* host = IslandHost();
    return host != nullptr ? host->innerWindow.Get() : nullptr;
}

}  // namespace

bool FarmExists() { return FarmWindow() != nullptr; }

bool FarmActive() {
    const OfferPackWithTimerUIBehaviour* window = FarmWindow();
    // A window that has not met its host yet has no m_BaseUI and counts as inactive.
    return window != nullptr && window->m_BaseUI && window->m_BaseUI->isActive();
}

bool FarmVisible() {
    const OfferPackWithTimerUIBehaviour* window = FarmWindow();
    return window != nullptr && window->IsVisible();
}

void FarmSetAndShow(const std::shared_ptr<OfferWithTimerManager::PackData>& pack,
                    const OfferWithTimerManager::WindowConfig& look) {
    if (OfferPackWithTimerUIBehaviour* window = FarmWindow()) {
        // Set comes first because Show starts the countdown of the pack the window holds at that
        // moment.
        window->Set(pack, look);
        window->Show(true);
    }
}

void FarmPerSecondUpdate() {
    if (OfferPackWithTimerUIBehaviour* window = FarmWindow()) {
        window->PerSecondUpdate();
    }
}

bool FarmOnPurchaseSuccess(OfferWithTimerManager::SubPackData& subPack) {
    OfferPackWithTimerUIBehaviour* window = FarmWindow();
    if (window == nullptr) {
        // False tells the caller that no window took the purchase, so nothing was marked or
        // animated here.
        return false;
    }
    window->OnPurchaseSuccess(subPack);
    return true;
}

bool AdventureExists() { return IslandHost() != nullptr && IslandWindow() != nullptr; }

bool AdventureActive() {
    const OfferPackWithTimerUIBehaviour* window = IslandWindow();
    // Asks the inner window's own object, unlike the farm, which asks the base window.
    return window != nullptr && window->gameObject().activeInHierarchy();
}

bool AdventureVisible() {
    const OfferPackWithTimerUIBehaviour* window = IslandWindow();
    return window != nullptr && window->IsVisible();
}

void AdventureSetAndShow(const std::shared_ptr<OfferWithTimerManager::PackData>& pack,
                         const OfferWithTimerManager::WindowConfig& look) {
    if (OfferPackWithTimerUIBehaviour* window = IslandWindow()) {
        window->Set(pack, look);
        window->Show(true);
    }
}

void AdventurePerSecondUpdate() {
    if (OfferPackWithTimerUIBehaviour* window = IslandWindow()) {
        window->PerSecondUpdate();
    }
}

bool AdventureOnPurchaseSuccess(OfferWithTimerManager::SubPackData& subPack) {
    OfferPackWithTimerUIBehaviour* window = IslandWindow();
    if (window == nullptr) {
        return false;
    }
    window->OnPurchaseSuccess(subPack);
    return true;
}

}  // namespace OfferPackWindowLink
