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

// The update window: a client older than the release the server announces
// stops here instead of opening the farm. Its close
// button (the device's back presses it too) takes the player to the store
// page; nothing leads back into the game.
class UpdateRewardInfoBehaviour : public engine::Component,
                                  public BaseUIBehaviour::IPreInitialize,
                                  public BaseUIBehaviour::IInitialize {
public:
    // Opens the window at once, past the window queues: nothing else may
    // come after it.
    static void Show();
    // The window is up (or on its way up).
    static bool isActive();
    static UpdateRewardInfoBehaviour* Current();

    // Hands the store address from the server's settings to the device.
    void Download();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Text> headerText, descriptionText, buttonText;
    // The window's close button.
    engine::Ref<engine::Button> button;

private:
    void BuildLook(BaseUIBehaviour& window);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
