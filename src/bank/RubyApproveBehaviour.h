#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}  // namespace engine

// The two-tap confirmation of a ruby-spending button (bank, offers and ads);
// answers neutrally until that subsystem is built: it keeps what it was
// wired with and confirms nothing by itself.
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
};
