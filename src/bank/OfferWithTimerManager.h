#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// The timed offers (bank, offers and ads); answers neutrally until that subsystem is built.
class OfferWithTimerManager {
public:
    static void InitializeOffers(const engine::JSONNode& data);
    static void SetInfo(const engine::JSONNode& offerWithTimers);
    static void InitConfig();
    static void InitByStaticParams();
    // The timed offers' set-up in the adventure scene.
    static void InitOnAdventureScene();

    // One store product of a pack.
    struct SubPackData {
        std::string storeId;
        std::vector<MainManager::Item> items;
        bool isPurchased = false;
    };

    // One offer pack of the timed offers, as the HUD's pack icon holds it.
    struct PackData {
        bool isActive = false;
        bool isEnabled = false;
        bool IsActiveAndEnabled() const { return isActive && isEnabled; }
        std::string offerId;
        // The pack's sub-packs, each one store product.
        std::vector<std::shared_ptr<SubPackData>> subPacks;
        // Paid once every sub-pack is bought.
        std::vector<MainManager::Item> bonusItems;
        bool isBonusCollected = false;
    };

    // Registers a pack read from the player data: its sub-packs by store id.
    static void AddPack(const std::shared_ptr<PackData>& pack);
    // A bought sub-pack of `storeId` is marked bought; returns its pack when
    // that completes it (known, bonus not collected, every sub-pack bought),
    // none otherwise and for an unknown id.
    static std::shared_ptr<PackData> DelayedPurchase(std::string_view storeId);
    static void ResetStaticParams() { state = State{}; }
    // The pack the HUD icon announces, or none; whether its window is to
    // open at start-up.
    static const std::shared_ptr<PackData>& currentOffer();
    static bool isWindowWaitToShow();

private:
    struct State {
        std::map<std::string, std::shared_ptr<SubPackData>, std::less<>> subPackDict;
        std::map<const SubPackData*, std::shared_ptr<PackData>> subPackToPackDict;
        std::shared_ptr<PackData> currentOffer;
        // False in a State{} (value-initialised) and in the static state.
        bool isWindowWaitToShow;
    };
    static inline State state;
};
