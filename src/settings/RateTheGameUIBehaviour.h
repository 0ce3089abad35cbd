#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class RateTheGameElementUIBehaviour;

// The rating window: one to five stars, asked at chosen moments (after a
// chest, after an update reward) while the player has not rated this build.
// A star rates at once: five stars open the store page, fewer the thanks
// window; every rating is stored in the player's record (with this build's
// number, which keeps the window away until a later build) and sent to the
// server. "Later" and the back control only close it.
class RateTheGameUIBehaviour : public engine::Component,
                               public BaseUIBehaviour::IPreInitialize,
                               public BaseUIBehaviour::IInitialize {
public:
    // What asks the window whether it should show.
    enum class TriggerType { None = 0, AfterFirstChest = 1, AfterUpdate = 2, AfterChest = 3 };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        bool isShown = false;
    };
    static State state;

public:
    // The window has shown since the last cold start; the chest and reward
    // callers stay quiet while it is set.
    static inline bool& isShown = state.isShown;

    // Opens the window when the player has not rated this build and the
    // game settings enable the trigger; the callers look at isShown.
    static void CheckToShow(TriggerType type);
    // Opens the window by name, whatever the rule says.
    static void startShow();
    static void ResetStaticParams();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // The star at `index` (0-based) gives the rating and saves it at once.
    void StarClick(int index);
    // Saves the chosen rating: thanks window or store page, the record and
    // the server told, the window hidden. Nothing before a star is chosen.
    void SaveRatingClick();

    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> saveRateButton, dontSaveRateButton;
    // First star first.
    std::vector<engine::Ref<RateTheGameElementUIBehaviour>> starButtons;
    engine::Ref<engine::Image> mainImage;
    engine::Ref<BaseUIBehaviour> baseUI;
    int rating = 0;

private:
    void BuildLook(BaseUIBehaviour& window);
    void ApplyTexts();
    void OnStartShow();

    engine::Ref<engine::Text> m_SaveRateButtonText, m_DontSaveRateButtonText;
    engine::Ref<engine::Button> m_CloseButton;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
