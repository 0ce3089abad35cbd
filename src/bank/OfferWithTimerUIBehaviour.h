#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "src/bank/BankManager.h"
#include "src/bank/OfferWindowLook.h"
#include "src/ui/BaseWindowUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class OfferPrefabBehaviour;

// The timed bank offer pop-up (UIManager::offerWithTimerUI carries it): one
// of the bank's timed offers announced at start-up in the look the game
// settings' "offer_prefabs_config" gives its product, with its countdown,
// its bonus and its price; the farm HUD's timed-offer button shows the
// offer's icon and time left and opens it again. The first announcement
// starts the offer's countdown on the server ("save_PromoTimer"). Buying is
// the bank's: the body's buy button hands this part over as the element.
//
// The looks, the start-up decision and the offer announced are class-level:
// the farm rebuilt after an adventure sets its new window and button up
// again from them (InitByStaticParams).
class OfferWithTimerUIBehaviour : public BaseWindowUIBehaviour, public IBankElement {
public:
    // One look, the keys every offer look shares and its own texts.
    struct WindowConfig : OfferWindowLook {
        std::string descText;                  // "locale"."bonus_desc"
        std::string productsText;              // "locale"."produce_desc"
        std::vector<std::string> simpleTexts;  // "locale"."simple_texts"

        void Read(const engine::JSONNode& node, const std::string& name);
    };

    // The registry's pop-up part, or null.
    static OfferWithTimerUIBehaviour* Current();

    // The looks from the game settings, then the start-up choice.
    static void InitConfig(const engine::JSONNode& config);
    static void ResetStaticParams();
    // The start-up decision about the pop-up is taken: the later pop-ups
    // wait for it.
    static bool isWindowChecked();
    // The pop-up opens at start-up once the farm is free (and stays set
    // after it opened).
    static bool isWindowWaitToShow();
    // The start-up is done with the pop-up: nothing announced, or its wait
    // has shown it or given up. The pack window comes after it.
    static bool isStartUpDone();
    // The farm rebuilt after an adventure: its window and HUD button take the
    // offer announced at start-up again.
    static void InitByStaticParams();
    // Opens the pop-up of the registry; from the start-up it also starts the
    // offer's countdown when due and records the announcement.
    static void Show(bool isFromStart);
    // The offer's button belongs on the HUD: an offer is announced, not
    // bought, and its countdown runs.
    static bool IsButtonShown();
    static const std::optional<std::map<std::string, WindowConfig>>& windowConfigDict() {
        return state.windowConfigDict;
    }
    // The offer announced this run, or null.
    static std::shared_ptr<const BankManager::OfferData> announcedOffer() { return state.offer; }

    void Initialize(BaseUIBehaviour& baseUI) override;

    // The start-up choice on this window.
    void CheckShowWindow();
    // Loads the look's body and fills it; completes with whether a body shows.
    engine::Task<bool> Set(std::shared_ptr<BankManager::OfferData> offer, WindowConfig look);
    void ShowWindow(bool isFromStart);
    void PerSecondUpdate();
    void Hide(bool isDelay);
    void Hide() { Hide(false); }
    void UpdatePrice();

    std::string GetOfferId() override;
    void OnPurchaseSuccess() override;
    bool IsVisible() override;

    OfferPrefabBehaviour* offerPrefab() const;

    engine::Ref<engine::Text> m_HUDIconTimerText;
    std::shared_ptr<BankManager::OfferData> offerServerData;
    WindowConfig windowConfig;
    bool isPriceInited = false;

private:
    // Button icon, tick and price on this farm's HUD and window for the offer.
    void Attach(const std::shared_ptr<BankManager::OfferData>& offer, const WindowConfig& look);
    void SubscribeTick();
    void WireBody();
    static engine::Routine StartShowWindow(engine::Ref<OfferWithTimerUIBehaviour> self);

    engine::Subscription m_Tick;
    engine::Subscription m_CatalogueIn;
    engine::Subscription m_BuyClick;

    struct State {
        std::optional<std::map<std::string, WindowConfig>> windowConfigDict;
        bool isWindowChecked = false;
        bool isWindowWaitToShow = false;
        // The start-up's wait for the announced pop-up has ended.
        bool isStartUpWaitOver = false;
        // The offer announced and its look, kept for the farm's rebuild.
        std::shared_ptr<BankManager::OfferData> offer;
        WindowConfig look;
    };
    static State state;
};
