#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Animation;
class Button;
class GameObject;
}  // namespace engine
class FlyingTextBehaviour;

// The two-tap confirmation of a ruby-spending button. With the player's
// "ruby_approve" setting on, the first tap arms it: a confirmation text rises
// over the button, the button plays its attention pulse and the first-tap
// action runs; the second tap acts. With the setting off, or when the skip
// test holds, one tap acts. It disarms when its object goes off screen, so a
// window shown again never spends on a single tap.
class RubyApproveBehaviour : public engine::Component {
public:
    // The maker of the rising confirmation text: (the object it rises from,
    // its offset in pixels).
    using FlyingTextMaker = std::function<FlyingTextBehaviour*(engine::GameObject* pivot, float pixelOffset)>;
    static FlyingTextMaker CreateFlyingText;
    // Installs the HUD's maker once the farm scene has loaded.
    static void BindCreateFlyingText();

    // The name of the pulse clip given to a button that has none of its own.
    static constexpr const char* kAttentionClip = "ruby_approve_attention";

    // Wires the confirmation: the second tap acts; when the skip test
    // returns true one tap acts; the first tap may run its own action.
    void Initialize(std::function<void()> onSecondClick, std::function<bool()> skipTest = {},
                    std::function<void()> onFirstClick = {});
    // Back to the first-tap state at once: the pulse stopped and rewound,
    // the rising text gone.
    void ResetState();

    // The confirmation's button, shown and hidden by the elements using it.
    engine::Ref<engine::Button> button;
    // Shown while armed (the "tap again" look); optional.
    engine::Ref<engine::GameObject> approveObject;
    // The button's attention animation; the button's own, else a pulse.
    engine::Ref<engine::Animation> animation;
    // How far above the button the confirmation text starts, in pixels.
    float flyingTextOffset = 0.0f;

    std::function<void()> onSecondClick;
    std::function<bool()> skipTest;
    std::function<void()> onFirstClick;

    // What a tap on the button does.
    void OnClick();
    // The first tap was taken; the next one acts.
    bool isApproving() const { return m_Approving; }
    // The rising text of the first tap while it is on screen.
    FlyingTextBehaviour* flyingText() const { return m_FlyingText.Get(); }
    // Whether a tap needs confirming: the player's stored setting, asked
    // while no record of his is known yet too.
    static bool ApproveWanted();

protected:
    void OnDisable() override;

private:
    void SetApproving(bool value);
    engine::Animation* AttentionAnimation();
    void StopAttention();

    bool m_Approving = false;
    engine::Ref<FlyingTextBehaviour> m_FlyingText;
    engine::Subscription m_Click;
};
