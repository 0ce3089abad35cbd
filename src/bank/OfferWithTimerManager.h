#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/bank/BankManager.h"
#include "src/bank/OfferWindowLook.h"
#include "src/core/Item.h"

class HUDOfferPackIconUIBehaviour;

// The timed offer packs: at most one pack the server hands the player, with
// up to three store products (sub-packs) and a bonus paid once all of them
// are bought. The manager reads the pack from the player data and its look
// from a text asset, decides at start-up whether to announce it with the
// pack window and the HUD icon, and keeps both ticking once a second in the
// farm and the adventure scene.
//
// A scene component whose whole state is class-level: it survives scene
// changes and the travel to and from the adventure scene. The instance is
// only the scene's anchor for the waiting routine and for "is the manager
// here" questions.
class OfferWithTimerManager : public engine::Component {
public:
    // The pause after a finished countdown before a pack may start again,
    // from the game settings' "offer_with_timers".
    struct Info {
        int defaultInterval = 172800;
        std::map<std::string, int, std::less<>> offerIntervalDict;
        bool restartInQueue = false;

        Info() = default;
        // A missing section leaves every default.
        explicit Info(const engine::JSONNode& node);
        // The pack's own entry, else defaultInterval (also for an empty id).
        int GetInterval(std::string_view offerId) const;
    };

    // One store product of a pack. The bank holds it as an element it sells.
    struct SubPackData : public IBankElement {
        std::string id;
        std::string storeId;
        std::vector<MainManager::Item> items;
        int discount = 0;
        bool isPurchased = false;

        SubPackData() = default;
        // From a sub-pack object {"offer_id", "items", "discount"}; its bought
        // flag from the profile's "offers"."collected" when given.
        SubPackData(const engine::JSONNode& node, const engine::JSONNode& profile);
        // Re-reads isPurchased from the profile's "offers"."collected"[storeId]
        // when the entry is present.
        void ReadPurchased(const engine::JSONNode& profile);

        std::string GetOfferId() override;
        // Handed to the open pack window; without one only marked bought.
        void OnPurchaseSuccess() override;
        // While the player sees the pack window of the current scene.
        bool IsVisible() override;
    };

    // One timed pack, from the player data's "timerOffers".
    struct PackData {
        std::string id;
        std::string offerId;
        std::string skinId;
        // Countdown length, seconds.
        double ts = 0;
        std::vector<std::shared_ptr<SubPackData>> subPacks;
        std::vector<MainManager::Item> bonusItems;
        bool isBonusCollected = false;
        // Unix seconds the countdown started; below 1: never.
        double lastStartTs = 0;
        int showInterval = 0;
        // Offered only after this time.
        double startShowTime = 0;
        // A never-started pack is offered only before this time.
        double expireTime = 0;

        PackData() = default;
        // Reads "info", "date" and "history", then the profile's "offers"
        // and "collected"; enters every sub-pack into the bank's products.
        PackData(const engine::JSONNode& node, const engine::JSONNode& profile);

        // The packs of "timerOffers" (zero or one): kept only with ts > 1.
        static std::vector<std::shared_ptr<PackData>> ParserArray(const engine::JSONNode& node,
                                                                  const engine::JSONNode& profile);

        // Still on offer, on the server clock.
        bool IsActiveAndEnabled() const;
        bool IsActiveAndEnabled(double now) const;
        // The countdown started and ran out.
        bool IsTimeOver(double now) const;
        bool AllSubPacksPurchased() const;
    };

    // One window look of the text asset: the shared keys plus the bonus texts.
    struct WindowConfig : public OfferWindowLook {
        std::string bonusDescText;   // "locale"."desc_for_bonus"
        std::string bonusTitleText;  // "locale"."bonus_title"

        WindowConfig() = default;
        WindowConfig(const engine::JSONNode& node, const std::string& name);
    };

    static constexpr std::array<std::string_view, 3> offerKeyList{"offer_1", "offer_2", "offer_3"};
    static constexpr const char* CONFIG_ASSET = "TextAssets/offer_with_timer_config";

    // The scene's instance, found by type on first use; forgotten when the
    // active scene changes.
    static OfferWithTimerManager* Singleton();
    ~OfferWithTimerManager() override;

    // The game settings' "offer_with_timers" arrived.
    static void SetInfo(const engine::JSONNode& offerWithTimers);
    // The player data arrived (root of the answer: "timerOffers", "profile").
    static void InitializeOffers(const engine::JSONNode& data);
    // Reads the looks and takes the start-up decision.
    static void InitConfig();
    // Reads the looks from the asset's text; false when it is not JSON.
    static bool ReadConfig(const engine::JSONNode& asset);
    static void CheckShowWindow();
    static void PerSecondUpdate();
    static void ShowWindow(const std::shared_ptr<PackData>& pack);
    // Back on the farm from an adventure.
    static void InitByStaticParams();
    // The adventure scene's start-up.
    static void InitOnAdventureScene();
    static bool OnPurchaseSuccess(SubPackData& subPack);
    // A bought sub-pack of `storeId` is marked bought; returns its pack when
    // that completes it (known, bonus not collected, every sub-pack bought),
    // none otherwise and for an unknown id.
    static std::shared_ptr<PackData> DelayedPurchase(std::string_view storeId);
    // Registers a pack: its sub-packs by store id.
    static void AddPack(const std::shared_ptr<PackData>& pack);
    static std::optional<WindowConfig> GetWindowConfig(const std::shared_ptr<PackData>& pack);
    static std::vector<std::shared_ptr<PackData>> offersVisible();
    static void ResetStaticParams();
    // The top panels of the farm's and the island's HUDs, where they are up,
    // follow whether the pack's icon shows.
    static void UpdateHudsVisibility();

    // The class state as the offers' other readers see it.
    static const std::optional<Info>& info() { return state.info; }
    static const std::shared_ptr<PackData>& currentOffer() { return state.currentOffer; }
    static bool isWindowChecked() { return state.isWindowChecked; }
    static bool isWindowWaitToShow() { return state.isWindowWaitToShow; }
    static bool isWindowShown() { return state.isWindowShown; }
    static void SetWindowShown() { state.isWindowShown = true; }
    static const std::vector<std::shared_ptr<PackData>>& m_Offers() { return state.m_Offers; }
    static const std::vector<std::string>& offersStoreIds() { return state.offersStoreIds; }
    static std::shared_ptr<SubPackData> FindSubPack(std::string_view storeId);
    static std::shared_ptr<PackData> PackOf(const SubPackData& subPack);
    // Whether the one-second tick reaches PerSecondUpdate.
    static bool IsSubscribed();

protected:
    void OnDestroy() override;

private:
    // The start-up window's wait for a quiet moment, then its last checks.
    static engine::Routine StartShowWindow(std::shared_ptr<PackData> pack, WindowConfig look);
    static void StartWaiting(const std::shared_ptr<PackData>& pack, const WindowConfig& look);
    // Removes an earlier subscription and subscribes to the scene clock's tick.
    static void Subscribe();
    static void Unsubscribe();
    static HUDOfferPackIconUIBehaviour* FarmIcon();
    static HUDOfferPackIconUIBehaviour* AdventureIcon();
    static void SetIcons(const std::shared_ptr<PackData>& pack, const WindowConfig& look, bool farm, bool adventure);

    struct State {
        std::optional<Info> info;
        std::optional<std::map<std::string, WindowConfig, std::less<>>> windowConfigDict;
        std::optional<std::map<std::string, std::string, std::less<>>> offerToPrefabDict;
        std::vector<std::shared_ptr<PackData>> m_Offers;
        std::vector<std::string> m_OffersVisibleIds;
        std::vector<std::string> offersStoreIds;
        std::map<std::string, std::shared_ptr<SubPackData>, std::less<>> subPackDict;
        std::map<const SubPackData*, std::shared_ptr<PackData>> subPackToPackDict;
        std::shared_ptr<PackData> currentOffer;
        bool isWindowChecked = false;
        bool isWindowWaitToShow = false;
        bool isWindowShown = false;
        // The tick subscription; it reads as disconnected once the clock
        // that raised it is gone with its scene.
        engine::Subscription tick;
    };
    static State state;
    static inline OfferWithTimerManager* m_Singleton = nullptr;
};
