#include "src/bank/RubyApproveBehaviour.h"

#include <memory>
#include <utility>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"

namespace {

// A short swell and back, over and over while the button waits.
std::shared_ptr<const engine::AnimationClip> AttentionClip() {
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

RubyApproveBehaviour::FlyingTextMaker RubyApproveBehaviour::CreateFlyingText;

void RubyApproveBehaviour::BindCreateFlyingText() {
    CreateFlyingText = [](engine::GameObject* pivot, float pixelOffset) -> FlyingTextBehaviour* {
        UIManager* ui = UIManager::Singleton();
        return ui != nullptr ? ui->CreateRubyApproveFlyingText(pivot, pixelOffset) : nullptr;
    };
}

bool RubyApproveBehaviour::ApproveWanted() {
    const auto& info = MainManager::myUserInfo;
    return !info || !info->isInited || info->ruby_approve;
}

void RubyApproveBehaviour::Initialize(std::function<void()> onSecond, std::function<bool()> skip,
                                      std::function<void()> onFirst) {
    onSecondClick = std::move(onSecond);
    skipTest = std::move(skip);
    onFirstClick = std::move(onFirst);
    SetApproving(false);
    if (engine::Button* control = button.Get()) {
        const engine::Ref<RubyApproveBehaviour> self(this);
        m_Click = control->onClick().Subscribe([self] {
            if (RubyApproveBehaviour* approve = self.Get()) {
                approve->OnClick();
            }
        });
    }
}

void RubyApproveBehaviour::OnClick() {
    // Copied: the action may wire the button again.
    const std::function<void()> act = onSecondClick;
    if (m_Approving || !ApproveWanted() || (skipTest && skipTest())) {
        ResetState();
        if (act) {
            act();
        }
        return;
    }
    SetApproving(true);
    engine::Button* control = button.Get();
    if (CreateFlyingText && control != nullptr) {
        m_FlyingText = CreateFlyingText(&control->gameObject(), flyingTextOffset);
    }
    if (engine::Animation* pulse = AttentionAnimation()) {
        pulse->Play(kAttentionClip);
    }
    if (onFirstClick) {
        onFirstClick();
    }
}

void RubyApproveBehaviour::ResetState() {
    SetApproving(false);
    StopAttention();
    if (FlyingTextBehaviour* text = m_FlyingText.Get()) {
        text->OnEndMove();
    }
    m_FlyingText = nullptr;
}

void RubyApproveBehaviour::OnDisable() { ResetState(); }

void RubyApproveBehaviour::SetApproving(bool value) {
    m_Approving = value;
    if (engine::GameObject* look = approveObject.Get()) {
        look->SetActive(value);
    }
}

engine::Animation* RubyApproveBehaviour::AttentionAnimation() {
    if (engine::Animation* own = animation.Get()) {
        if (!own->HasClip(kAttentionClip)) {
            own->AddClip(kAttentionClip, AttentionClip(), engine::Animation::WrapMode::Loop);
        }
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
    animation = pulse;
    return pulse;
}

void RubyApproveBehaviour::StopAttention() {
    engine::Animation* pulse = animation.Get();
    // Another clip of the button's (an unlock's pulse) is left to its owner.
    if (pulse == nullptr || !pulse->IsPlaying(kAttentionClip)) {
        return;
    }
    pulse->Stop();
    pulse->Rewind();
    // Back to the first pose, so the button stands at its own size.
    pulse->Sample();
}
