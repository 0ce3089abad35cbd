#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;

// The update reward: once the client runs the release the server announced,
// the rubies the settings name for it are offered once. Taking them credits
// them at once, tells the server, and a second later lets the five-day daily
// bonus, which waits while this reward is due, have its turn.
class UpdateRewardCollectBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IPreInitialize,
                                     public BaseUIBehaviour::IInitialize {
public:
    // Seconds after the take before the rating window is offered and the
    // daily bonus is checked again.
    static constexpr float kAfterTakeDelay = 1.0f;

    // Asks the window system for the window.
    static void Show();
    static UpdateRewardCollectBehaviour* Current();

    // Takes the reward; the first take only.
    void Close();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Text> headerText, descriptionText, buttonText;
    engine::Ref<ItemCountElementUIBehaviour> rewardItem;
    engine::Ref<engine::Button> button;
    // Set by the first take and never cleared: a window takes once.
    bool inProgress = false;

private:
    void BuildLook(BaseUIBehaviour& window);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
