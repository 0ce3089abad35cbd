/*
 * Turns a button's click into a two-step confirmation kept in m_IsSecondClick: OnClick either arms
 * it or runs the stored spend and falls back through ResetState. The rising text comes from a
 * static maker that a scene binds beforehand, so the same component works under either interface
 * manager. The pulse runs on an animation picked at the first tap, and m_AttentionClip remembers
 * which clip was played so that StopAttention halts that one and no other. Initialize has to run
 * before a tap can do anything, since it stores the callbacks and subscribes to the button.
 */
#include "src/bank/RubyApproveBehaviour.h"

#include <memory>
#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"

namespace {

// A short swell and back, over and over while the button waits.
std::shared_ptr<const engine::AnimationClip> AttentionClip() {
    // Built on the first call and shared by every button after that, hence const. The scale goes
    // 1.0, 1.08 at 0.3 s and back to 1.0 at 0.6 s, so a looping play joins without a jump; a
    // button 300 wide swells to 324.
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto made = std::make_shared<engine::AnimationClip>(RubyApproveBehaviour::kAttentionClip);
        made->length = 0.6f;
        const engine::AnimationCurve scale{{0.0f, 1.0f, 0.0f, 0.0f}, {0.3f, 1.08f, 0.0f, 0.0f}, {0.6f, 1.0f, 0.0f, 0.0f}};
        for (const auto property :
             {engine::AnimationClip::Property::LocalScaleX, engine::AnimationClip::Property::LocalScaleY}) {
            made->curves.push_back(engine::AnimationClip::Curve{"", property, scale});
        }
        return made;
    }();
    return clip;
}

}  // namespace

RubyApproveBehaviour::RubyApproveCreateFlyingTextDelegate RubyApproveBehaviour::CreateFlyingText;

void RubyApproveBehaviour::BindCreateFlyingText() {
    // The manager is looked up at each call, not when binding, so the binding may come before the
    // manager exists. Both Bind methods write the same static, so the last one called decides.
    CreateFlyingText = [](engine::GameObject* at, float pixelsOffset) -> FlyingTextBehaviour* {
        UIManager* ui = UIManager::Singleton();
        return ui != nullptr ? ui->CreateRubyApproveFlyingText(at, pixelsOffset) : nullptr;
    };
}

void RubyApproveBehaviour::BindAdventureCreateFlyingText() {
    CreateFlyingText = [](engine::GameObject* at, float pixelsOffset) -> FlyingTextBehaviour* {
        Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
        return ui != nullptr ? ui->CreateRubyApproveFlyingText(at, pixelsOffset) : nullptr;
    };
}

FlyingTextBehaviour* RubyApproveBehaviour::SetUpRisingText(FlyingTextBehaviour* made,
                                                           const std::function<std::string(const char* key)>& localise,
                                                           engine::GameObject& pivot, float pixelsOffset,
                                                           float canvasScale, const RisingTextLook& look) {
    if (made == nullptr) {
        return nullptr;
    }
    std::string text = localise("RUBY_APPROVE_TEXT");
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    // The offset and the extra rise are added before scaling: with pixelsOffset 85, riseOver 150
    // and a canvas scale of 0.5 the text rises by (85 + 150) x 0.5 = 117.5.
    made->Set(text, pivot, engine::Vector2{0.0f, (pixelsOffset + look.riseOver) * canvasScale},
              FlyingTextBehaviour::defaultOutlineColor(), FlyingTextBehaviour::defaultTextColor(),
              engine::Vector2{look.outlineX, look.outlineY}, 0.0f, look.fontSize, look.time, nullptr);
    return made;
}

bool RubyApproveBehaviour::ApproveWanted() {
    const auto& info = MainManager::myUserInfo;
    // A missing or not yet initialised record counts as wanting the confirmation, so rubies are
    // not spent on one tap merely because the setting has not loaded.
    return !info || !info->isInited || info->ruby_approve;
}

float RubyApproveBehaviour::PixelsOffsetOf(engine::GameObject* at) {
    if (at == nullptr) {
        return 25.0f;
    }
    const engine::RectTransform* rect = at->GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        rect = at->GetComponentInChildren<engine::RectTransform>(true);
    }
    // A rectangle 120 high gives 25 + 60 = 85; with no rectangle at all the plain 25 remains.
    return 25.0f + (rect != nullptr ? rect->rect().height * 0.5f : 0.0f);
}

engine::GameObject* RubyApproveBehaviour::PivotObject() const {
    if (engine::GameObject* own = pivot.Get()) {
        return own;
    }
    engine::Button* control = button.Get();
    return control != nullptr ? &control->gameObject() : nullptr;
}

void RubyApproveBehaviour::Initialize(std::function<void()> onSecond, std::function<bool()> skip,
                                      std::function<void()> onFirst) {
    m_PixelsOffset = PixelsOffsetOf(PivotObject());
    OnSecondClick = std::move(onSecond);
    SkipCheck = std::move(skip);
    OnFirstClick = std::move(onFirst);
    SetSecondClick(false);
    if (engine::Button* control = button.Get()) {
        // The handler holds a Ref instead of a bare this, so a click that arrives after the
        // component is gone does nothing.
        const engine::Ref<RubyApproveBehaviour> self(this);
        m_Click = control->onClick().Subscribe([self] {
            if (RubyApproveBehaviour* approve = self.Get()) {
                approve->OnClick();
            }
        });
    }
}

void RubyApproveBehaviour::OnClick() {
    // The order matters: once armed, neither the setting nor the skip check is asked again, so the
    // second tap spends even if they have changed since. The skip check is asked only when the
    // setting wants a confirmation.
    if (!m_IsSecondClick && ApproveWanted() && !(SkipCheck && SkipCheck())) {
        if (CreateFlyingText) {
            if (engine::GameObject* at = PivotObject()) {
                m_FlyingTextBehaviour = CreateFlyingText(at, m_PixelsOffset);
            }
        }
        // AttentionAnimation also sets m_AttentionClip, so it has to be called before Play reads
        // that name.
        if (engine::Animation* pulse = AttentionAnimation()) {
            pulse->Play(m_AttentionClip);
        }
        SetSecondClick(true);
        if (OnFirstClick) {
            OnFirstClick();
        }
        return;
    }
    // Copied: the spend may wire the button again.
    const std::function<void()> spend = OnSecondClick;
    if (spend) {
        spend();
    }
    // Runs after a single-tap spend too, where there is nothing to undo. If the spend has already
    // hidden the object, OnDisable has reset everything and this second pass finds no text left to
    // end.
    ResetState();
}

void RubyApproveBehaviour::ResetState() {
    SetSecondClick(false);
    StopAttention();
    if (FlyingTextBehaviour* text = m_FlyingTextBehaviour.Get()) {
        text->OnEndMove();
    }
    m_FlyingTextBehaviour = nullptr;
}

void RubyApproveBehaviour::OnDisable() { ResetState(); }

void RubyApproveBehaviour::SetSecondClick(bool value) {
    m_IsSecondClick = value;
    if (engine::GameObject* look = approveObject.Get()) {
        look->SetActive(value);
    }
}

engine::Animation* RubyApproveBehaviour::AttentionAnimation() {
    if (engine::Animation* own = animation.Get()) {
        // A button animation of the window's own plays its default clip;
        // one without a clip (or the pulse we gave the button) plays ours.
        if (!m_PulseAdded && !own->clip().empty() && own->HasClip(own->clip())) {
            m_AttentionClip = own->clip();
            return own;
        }
        if (!own->HasClip(kAttentionClip)) {
            own->AddClip(kAttentionClip, AttentionClip(), engine::Animation::WrapMode::Loop);
        }
        m_AttentionClip = kAttentionClip;
        return own;
    }
    engine::Button* control = button.Get();
    if (control == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = control->gameObject();
    engine::Animation* pulse = object.GetComponent<engine::Animation>();
    if (pulse == nullptr) {
        pulse = object.AddComponent<engine::Animation>();
    }
    pulse->AddClip(kAttentionClip, AttentionClip(), engine::Animation::WrapMode::Loop);
    // Kept in `animation` so that later taps take the branch above and StopAttention can find the
    // component.
    animation = pulse;
    m_PulseAdded = true;
    m_AttentionClip = kAttentionClip;
    return pulse;
}

void RubyApproveBehaviour::StopAttention() {
    engine::Animation* pulse = animation.Get();
    // An empty clip name means no first tap has played anything yet, so hiding an untouched button
    // leaves its animation alone.
    if (pulse == nullptr || m_AttentionClip.empty()) {
        return;
    }
    if (m_AttentionClip == kAttentionClip) {
        // Another clip of the button's (an unlock's pulse) is left to its owner.
        if (!pulse->IsPlaying(kAttentionClip)) {
            return;
        }
    } else if (pulse->currentClip() != m_AttentionClip) {
        // The window's own animation has moved on to a clip of its own.
        return;
    }
    pulse->Stop();
    pulse->Rewind();
    // Back to the first pose, so the button stands at its own size.
    pulse->Sample();
}
