#pragma once

#include <functional>
#include <string>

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
// over the pivot, the button plays its attention pulse and the first-tap
// action runs; the second tap spends. With the setting off, or when the skip
// check holds, one tap spends. It disarms when its object goes off screen, so
// a window shown again never spends on a single tap.
class RubyApproveBehaviour : public engine::Component {
public:
    // The maker of the rising confirmation text: (the object it rises above,
    // its offset in pixels) -> the text it made, or none.
    using RubyApproveCreateFlyingTextDelegate =
        std::function<FlyingTextBehaviour*(engine::GameObject* pivot, float pixelsOffset)>;
    // Set by each scene's start-up: the farm's window system or the island's
    // interface makes the text.
    static RubyApproveCreateFlyingTextDelegate CreateFlyingText;
    // The farm scene's maker (UIManager::CreateRubyApproveFlyingText).
    static void BindCreateFlyingText();
    // The island scene's maker (Adventures::AdventureUIManager::CreateRubyApproveFlyingText).
    static void BindAdventureCreateFlyingText();

    // How a scene's maker lays out the rising text: its rise over the
    // pivot beyond the offset, font size, seconds and outline.
    struct RisingTextLook {
        float riseOver = 150.0f;
        int fontSize = 66;
        float time = 2.0f;
        float outlineX = 3.0f;
        float outlineY = -3.0f;
    };
    // The text as every scene's maker writes it on `made` (the host's new
    // rising text; none makes none): `localise`("RUBY_APPROVE_TEXT") on one
    // line, rising from the pivot by (pixelsOffset + riseOver) x the canvas
    // scale, in the rising texts' default colours swapped.
    static FlyingTextBehaviour* SetUpRisingText(FlyingTextBehaviour* made,
                                                const std::function<std::string(const char* key)>& localise,
                                                engine::GameObject& pivot, float pixelsOffset, float canvasScale,
                                                const RisingTextLook& look);

    // The name of the pulse clip given to a button whose animation has no
    // default clip of its own.
    static constexpr const char* kAttentionClip = "ruby_approve_attention";

    // Wires the confirmation: the second tap spends; when the skip check
    // returns true one tap spends; the first tap may run its own action.
    // Computes the text's offset from the pivot's rectangle as it stands now.
    virtual void Initialize(std::function<void()> OnSecondClick, std::function<bool()> SkipCheck = {},
                            std::function<void()> OnFirstClick = {});
    // Back to the first-tap state at once: the pulse stopped and rewound,
    // the rising text gone.
    void ResetState();

    // The object the text rises above; the button's own object when unset.
    engine::Ref<engine::GameObject> pivot;
    // The confirmation's button, shown and hidden by the elements using it.
    engine::Ref<engine::Button> button;
    // The button's attention animation (its default clip); without one, or
    // without a clip, a pulse of ours.
    engine::Ref<engine::Animation> animation;
    // Shown while armed (the "tap again" look) by windows that have one.
    engine::Ref<engine::GameObject> approveObject;

    std::function<void()> OnSecondClick;
    std::function<bool()> SkipCheck;
    std::function<void()> OnFirstClick;

    // What a tap on the button does.
    void OnClick();
    // The first tap was taken; the next one spends.
    bool isSecondClick() const { return m_IsSecondClick; }
    // The rising text of the first tap while it is on screen.
    FlyingTextBehaviour* flyingTextBehaviour() const { return m_FlyingTextBehaviour.Get(); }
    float pixelsOffset() const { return m_PixelsOffset; }
    // Whether a tap needs confirming: the player's stored setting, asked
    // while no record of his is known yet too.
    static bool ApproveWanted();
    // 25 pixels over half the height of the pivot's first rectangle (its
    // own, else a child's, inactive ones included).
    static float PixelsOffsetOf(engine::GameObject* pivot);

protected:
    void OnDisable() override;

private:
    void SetSecondClick(bool value);
    engine::GameObject* PivotObject() const;
    engine::Animation* AttentionAnimation();
    void StopAttention();

    // The clip the first tap played, and whether the pulse on the button
    // is the one we added (its default clip then is ours, not the window's).
    std::string m_AttentionClip;
    bool m_PulseAdded = false;
    float m_PixelsOffset = 25.0f;
    bool m_IsSecondClick = false;
    engine::Ref<FlyingTextBehaviour> m_FlyingTextBehaviour;
    engine::Subscription m_Click;
};
