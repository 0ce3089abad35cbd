#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
}  // namespace engine
class MarketStandLeftElementUIBehaviour;
class MarketStandBehaviour;

// The player's own market stand window: one row per slot the stand can ever
// have, each free, on sale, sold, or locked (the next one with its unlock
// price). A sold row collects its coins; a free row opens the goods chooser,
// a row on sale the slot editor. Where the player may visit neighbours, the
// paging buttons lead through the neighbours' stands (shown in the friend's
// stand window in this window's place) and back to the own one.
class MarketStandLeftUIBehaviour : public engine::Component,
                                   public BaseUIBehaviour::IPreInitialize,
                                   public BaseUIBehaviour::IInitialize {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool startUpdatingStorageData = false;
    };
    static State state;

public:
    // True from the tap on the stand until the window shows.
    static inline bool& startUpdatingStorageData = state.startUpdatingStorageData;
    static void ResetStaticParams() { state = State{}; }

    // The component on the stand window, or null.
    static MarketStandLeftUIBehaviour* Current();
    // The stand on the map, or null.
    static MarketStandBehaviour* Stand();

    // --- shared by the goods chooser and the slot editor ------------------------------
    // The newspaper's level opens promotions.
    static bool PromotionsOpen();
    // No wait stands before the next promotion (nor a stand to wait on).
    static bool PromotionFree();
    // The promotion's line: advertised, the wait left, or free; the ruby
    // price shows only while ending the wait costs rubies.
    static void ShowPromoText(engine::Text* description, engine::GameObject* rubyImage, engine::Text* price,
                              bool promoted);
    // Closes the window towards the stand window, keeping the curtain up.
    static void Back(BaseUIBehaviour* window);
    // Runs the owner's method on each event while the owner lives.
    template <typename T>
    static void Wire(std::vector<engine::Subscription>& subscriptions, engine::Event<>& event, engine::Ref<T> self,
                     void (T::*action)()) {
        subscriptions.push_back(event.Subscribe([self, action] {
            if (T* owner = self.Get()) {
                (owner->*action)();
            }
        }));
    }

    using UserDataPtr = MainManager::UserData::Ptr;

    engine::Ref<engine::Text> Title;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Button> prevNeighborButton, nextNeighborButton;
    engine::Ref<engine::RawImage> prevNeighborAvatarImage, nextNeighborAvatarImage;
    engine::Ref<engine::Text> prevNeighborNameText, nextNeighborNameText;
    // Shown while a stand loads.
    engine::Ref<engine::GameObject> loadingAnimation;
    // Where the built-in look keeps its rows; a scene's own art brings its rows.
    engine::Ref<engine::GameObject> slotsRoot;
    // The window is closing towards another window; row taps are ignored.
    bool isHiding = false;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Rebinds every row to the stand's slots.
    void OnOrdersChanged();
    // Takes the rows made since the last call, in their order as slots.
    void TakeRows();
    // Among the unlocked, empty, unsold rows shown, the one furthest left
    // (of equals, the higher one); null when none.
    MarketStandLeftElementUIBehaviour* unlockedAndEmptyElement() const;
    const std::vector<engine::Ref<MarketStandLeftElementUIBehaviour>>& rows() const { return m_Rows; }
    // Hides the window towards another one, keeping the curtain up.
    void HandOver();

    // --- paging through the neighbours' stands ---------------------------------------
    // The own record first, then the neighbours'; rebuilt each time the window shows.
    const std::vector<UserDataPtr>& neighborList() const { return m_NeighborList; }
    int currentNeigborIndex() const { return m_CurrentNeigborIndex; }
    const UserDataPtr& currentNeigborData() const { return m_CurrentNeigborData; }
    bool isNeighborMarketDataLoaded() const { return m_IsNeighborMarketDataLoaded; }
    // Each ignored while a stand loads.
    void PrevNeighborButtonClick();
    void NextNeighborButtonClick();
    // Shows the stand of the list's entry: the own one here, another
    // player's in the friend's stand window.
    void LoadNeighborMarket(int index);
    // The answer of the stand asked for by paging.
    void LoadNeighborMarketHandler(const engine::JSONNode& answer);
    // Where the previous and the next button lead from the entry.
    int PrevIndex(int index) const;
    int NextIndex(int index) const;
    // A paging button shown or hidden, with the name and avatar of the stand
    // it leads to; `bound` is the record shown before, let go of its widgets.
    static void SetPagingTarget(engine::Button* button, engine::Text* nameText, engine::RawImage* avatar, bool shown,
                                const UserDataPtr& target, UserDataPtr& bound);

private:
    void OnShow();
    void OnHide();
    void SetLoading(bool value);
    void ShowPaging(bool shown);
    void RebuildNeighborList();
    void OnShowPaging();
    // The player's own stand is shown once the storages are reloaded.
    void OnOwnStandLoaded(int load);

    std::vector<engine::Ref<MarketStandLeftElementUIBehaviour>> m_Rows;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_StandSubscription;
    bool m_Bound = false;
    std::vector<UserDataPtr> m_NeighborList;
    int m_CurrentNeigborIndex = 0;
    UserDataPtr m_CurrentNeigborData;
    bool m_IsNeighborMarketDataLoaded = true;
    // Each paging load counts: an answer for a stand no longer asked for is dropped.
    int m_LoadNumber = 0;
    // The records whose name and avatar the paging buttons show.
    UserDataPtr m_PrevTarget, m_NextTarget;
    std::vector<engine::Subscription> m_PagingClicks;
};
inline MarketStandLeftUIBehaviour::State MarketStandLeftUIBehaviour::state;
