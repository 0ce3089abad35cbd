#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class MarketStandLeftElementUIBehaviour;
class MarketStandBehaviour;

// The player's own market stand window: one row per slot the stand can ever
// have, each free, on sale, sold, or locked (the next one with its unlock
// price). A sold row collects its coins; a free row opens the goods chooser,
// a row on sale the slot editor.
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

    engine::Ref<engine::Text> Title;
    engine::Ref<BaseUIBehaviour> baseUI;
    // The window is closing towards another window; row taps are ignored.
    bool isHiding = false;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Rebinds every row to the stand's slots.
    void OnOrdersChanged();
    // Among the unlocked, empty, unsold rows shown, the one furthest left
    // (of equals, the higher one); null when none.
    MarketStandLeftElementUIBehaviour* unlockedAndEmptyElement() const;
    const std::vector<engine::Ref<MarketStandLeftElementUIBehaviour>>& rows() const { return m_Rows; }
    // Hides the window towards another one, keeping the curtain up.
    void HandOver();

private:
    void OnShow();
    void OnHide();

    std::vector<engine::Ref<MarketStandLeftElementUIBehaviour>> m_Rows;
    std::vector<engine::Subscription> m_Subscriptions;
    engine::Subscription m_StandSubscription;
    bool m_Bound = false;
};
inline MarketStandLeftUIBehaviour::State MarketStandLeftUIBehaviour::state;
