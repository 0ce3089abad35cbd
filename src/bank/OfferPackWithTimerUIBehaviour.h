#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/math/Vector.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class RectTransform;
}  // namespace engine
namespace Adventures::UIComponents {
class AdventureUIOfferWithTimer;
}  // namespace Adventures::UIComponents
class OfferPackAnimatedItemUIBehaviour;
class OfferPackPrefabBehaviour;
class OfferSubPackPrefabBehaviour;

// The timed offer pack's window: the pack's title, its countdown, one tile
// per sub-pack (items, discount, price, bought mark) and the gift whose press
// shows the bonus. A purchase made while it is open lifts the tile's items to
// the middle and flies them to the HUD; the purchase that completes the pack
// brings the gift in, opens it into the bonus items and closes the window.
//
// One part, two hosts: on the farm it sits on the registry's window
// "default_offer_pack_with_timer" (UIManager::offerPackWithTimerUI); on an
// island it is the inner window of AdventureUIOfferWithTimer. Its body is
// not in the scene: it is the template the pack's look names (prefabName),
// found through the bundles' manifests, and carries OfferPackPrefabBehaviour.
// Buying is the bank's: a tile's buy button hands its sub-pack to
// BankManager::Purchase, and the bank reports back through the sub-pack.
class OfferPackWithTimerUIBehaviour : public engine::Component,
                                      public BaseUIBehaviour::IInitialize,
                                      public BaseUIBehaviour::IPreInitialize {
public:
    // The farm's pack window, or null (no registry, no window).
    static OfferPackWithTimerUIBehaviour* Current();

    // --- hosts ---------------------------------------------------------------------------
    // The farm window: kept, its show action heard once.
    void Initialize(BaseUIBehaviour& baseUI) override;
    void PreInitialize(BaseUIBehaviour& baseUI) override;
    // The island's host: kept, its show action heard once.
    void InitializeFromAdventure(Adventures::UIComponents::AdventureUIOfferWithTimer& host);

    // --- what the offers ask -------------------------------------------------------------
    // Builds the window for the pack with its look; the body loads over
    // frames and callers go on at once. The same pack and look again only
    // renew the price subscription.
    void Set(std::shared_ptr<OfferWithTimerManager::PackData> pack, const OfferWithTimerManager::WindowConfig& look);
    // Queues the window in its host; from the start-up announcement and the
    // HUD icon (isFromStart) it also starts the pack's countdown when due and
    // records the announcement in the player's settings.
    void Show(bool isFromStart);
    // The offers' one-second tick while the window is active: the countdown,
    // and the window closes once it has run out.
    void PerSecondUpdate();
    // Every tile shows its sub-pack's state again.
    void OnStartShow();
    void UpdateOffers();
    void Close() { Hide(false); }
    void Hide(bool isDelay);
    // The player sees the window: its host active and not hiding.
    bool IsVisible() const;
    // The bank's prices on the tiles, once its catalogue is in; written once.
    void UpdatePrice();
    // A sub-pack was bought while the window was visible.
    void OnPurchaseSuccess(OfferWithTimerManager::SubPackData& subPack);
    // The gift's particles: their base scale times k.
    void ParticleIteration(float k);
    // The gift was pressed: the bonus hint opens five frames later.
    void OnBonusImagePointerDown();
    // A press on the map closes an open bonus hint.
    void OnScreenPointerDown();
    void OnScreenPointerDownAdventure();

    // A purchase animation runs: the delivery window waits for it, so the
    // window's items are not flown twice at once nor the gift cut short.
    bool IsAnimating() const { return m_Animations > 0; }
    // Whether the bonus hint is open.
    bool IsBonusHintShown() const;
    // The loaded body, or null.
    OfferPackPrefabBehaviour* body() const { return offerWindowFromPrefab.Get(); }

    // Frames between the press on the gift and the hint.
    static constexpr int kBonusHintWaitFrames = 5;

    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<engine::RectTransform> offerContainerPanel;
    engine::Ref<BaseUIBehaviour> m_BaseUI;
    engine::Ref<Adventures::UIComponents::AdventureUIOfferWithTimer> m_AdventureBaseUI;
    std::shared_ptr<OfferWithTimerManager::PackData> offerPackData;
    std::optional<OfferWithTimerManager::WindowConfig> windowConfig;
    engine::Ref<OfferPackPrefabBehaviour> offerWindowFromPrefab;
    bool isPriceInited = false;
    double bonusHintStartTime = 0.0;
    int bonusHintWaitFrame = 0;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The loaded body under offerContainerPanel, set up for the pack.
    static engine::Task<void> LoadBody(engine::Ref<OfferPackWithTimerUIBehaviour> self,
                                       OfferWithTimerManager::WindowConfig look, int generation);
    void EnsureHost();
    void SetUpBody(OfferPackPrefabBehaviour& body);
    void DropBody();
    engine::RectTransform* Container();
    // The canvas's height in the farm canvas's units.
    float CanvasHeight() const;
    // Farm canvas units to the current canvas's: 1 on the farm.
    float CanvasUnit() const;
    static engine::Routine AnimateGetOffer(engine::Ref<OfferPackWithTimerUIBehaviour> self,
                                           engine::Ref<OfferSubPackPrefabBehaviour> tile,
                                           std::vector<MainManager::Item> items, bool needBonusCollect);
    // An item flown from an animated element to the HUD's counter; the
    // delivery's window is the flight that moves the counters.
    void FlyToHud(OfferPackAnimatedItemUIBehaviour& element, const MainManager::Item& item) const;
    void UpdateTopPanels() const;
    bool HostActive() const;

    engine::Ref<engine::GameObject> m_BodyRoot;
    engine::Subscription m_ShowAction;
    engine::Subscription m_AdventureShowAction;
    engine::Subscription m_PriceSubscription;
    engine::Subscription m_CloseClick;
    engine::Subscription m_FarmPointerDown;
    engine::Subscription m_AdventurePointerDown;
    // Loads are counted: a body asked for before a later Set is not used.
    int m_Generation = 0;
    bool m_Loading = false;
    int m_Animations = 0;
};
