#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
}  // namespace engine

// The two-tap confirmation of a ruby-spending button (bank, offers and ads):
// the first tap arms it (and runs its own action), the second acts; when the
// skip test holds, one tap acts. Its look between the taps comes with the bank.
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

    std::function<void()> onSecondClick;
    std::function<bool()> skipTest;
    std::function<void()> onFirstClick;

    // What a tap on the button does.
    void OnClick();
    // The first tap was taken; the next one acts.
    bool isApproving() const { return m_Approving; }

private:
    bool m_Approving = false;
    engine::Subscription m_Click;
};
