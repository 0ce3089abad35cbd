#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The two-tap confirmation of a ruby-spending button: the first tap arms it
// (showing its armed look and running its own action), the second acts; when
// the skip test holds, one tap acts. It disarms when its object goes off
// screen, so a window shown again never spends on a single tap.
class RubyApproveBehaviour : public engine::Component {
public:
    static void BindCreateFlyingText();

    // Wires the confirmation: the second tap acts; when the skip test
    // returns true one tap acts; the first tap may run its own action.
    void Initialize(std::function<void()> onSecondClick, std::function<bool()> skipTest = {},
                    std::function<void()> onFirstClick = {});
    // Back to the first-tap state.
    void ResetState();

    // The confirmation's button, shown and hidden by the elements using it.
    engine::Ref<engine::Button> button;
    // Shown while armed (the "tap again" look); optional.
    engine::Ref<engine::GameObject> approveObject;

    std::function<void()> onSecondClick;
    std::function<bool()> skipTest;
    std::function<void()> onFirstClick;

    // What a tap on the button does.
    void OnClick();
    // The first tap was taken; the next one acts.
    bool isApproving() const { return m_Approving; }

protected:
    void OnDisable() override;

private:
    void SetApproving(bool value);

    bool m_Approving = false;
    engine::Subscription m_Click;
};
