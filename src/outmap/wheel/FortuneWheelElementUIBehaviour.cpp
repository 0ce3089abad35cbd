/*
 * Binds a slot's particles and animation by part name, passes the base class's item requests on to
 * the window in `parentWheel`, and turns the highlight on or off. The answer to the last request
 * stays in `m_Answer`, and UpdateElement asks the window whether that stack waits to be collected.
 * Binding can start from Awake, Initialize or UpdateElement, whichever comes first, and runs once.
 */
#include "src/outmap/wheel/FortuneWheelElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

FortuneWheelElementUIBehaviour::FortuneWheelElementUIBehaviour() {
    m_PartNames = {"itemCountUI", "prevItemCountUI", "itemImageRT"};
}

void FortuneWheelElementUIBehaviour::Awake() {
    CompetitionWheelElementUIBehaviour::Awake();
    BindHighlight();
}

void FortuneWheelElementUIBehaviour::BindHighlight() {
    // The flag is set before the search, so parts absent at the first call are not looked for
    // again.
    if (m_HighlightBound) {
        return;
    }
    m_HighlightBound = true;
    using Parts = BaseWindowPrefabUIBehaviour;
    engine::GameObject& root = gameObject();
    if (!animatedBonusParticles) {
        animatedBonusParticles = Parts::PartOf<engine::CanvasParticleSystem>(root, "animatedBonusParticles");
    }
    // A list filled beforehand is kept; otherwise the single particle system goes first and the
    // numbered ones follow, up to the first missing number.
    if (animatedBonusParticlesList.empty()) {
        if (animatedBonusParticles) {
            animatedBonusParticlesList.push_back(animatedBonusParticles);
        }
        for (int i = 0;; ++i) {
            auto* part = Parts::PartOf<engine::CanvasParticleSystem>(
                root, "animatedBonusParticlesList" + std::to_string(i));
            if (part == nullptr) {
                break;
            }
            animatedBonusParticlesList.emplace_back(part);
        }
    }
    if (!bonusAnimation) {
        bonusAnimation = Parts::PartOf<engine::Animation>(root, "bonusAnimation");
    }
}

void FortuneWheelElementUIBehaviour::Initialize(IWheelUI* wheel, int index) {
    // A slot of a wheel not shown yet has had no Awake.
    BindHighlight();
    // Set before the base call, so a GetItem made from inside it already reaches the window.
    parentWheel = wheel;
    CompetitionWheelElementUIBehaviour::Initialize(this, this, index);
}

const MainManager::Item* FortuneWheelElementUIBehaviour::GetItem(int index) {
    m_Answer = parentWheel != nullptr ? parentWheel->GetItem(index) : nullptr;
    return m_Answer.get();
}

CompetitionWheelElementUIBehaviour::FadeTimes FortuneWheelElementUIBehaviour::ChangeTimes() const {
    const OutmapFortuneWheelBehaviour::Info& times = OutmapFortuneWheelBehaviour::info();
    return {times.wheelElementsChangeTimeOn, times.wheelElementsChangeTimeOff,
            times.wheelElementsChangeDelayOn};
}

void FortuneWheelElementUIBehaviour::UpdateElement(bool immediate) {
    BindHighlight();
    CompetitionWheelElementUIBehaviour::UpdateElement(immediate);
    // Slots with neither particles nor animation skip the question to the window, and their
    // `m_Highlighted` stays as it was.
    if (!animatedBonusParticlesList.empty() || bonusAnimation) {
        SetHighlight(parentWheel != nullptr && m_Answer != nullptr && parentWheel->IsWaitToCollect(m_Answer));
    }
}

// Repeated calls with the same value are harmless: activation changes only on a difference and
// Play is called only on what is not playing. Particles are switched off through their object, the
// animation is also stopped.
void FortuneWheelElementUIBehaviour::SetHighlight(bool on) {
    m_Highlighted = on;
    for (const auto& ref : animatedBonusParticlesList) {
        if (engine::CanvasParticleSystem* particles = ref.Get()) {
            if (particles->gameObject().activeSelf() != on) {
                particles->gameObject().SetActive(on);
            }
            if (on && !particles->isPlaying()) {
                particles->Play();
            }
        }
    }
    if (engine::Animation* animation = bonusAnimation.Get()) {
        if (animation->gameObject().activeSelf() != on) {
            animation->gameObject().SetActive(on);
        }
        if (on && !animation->isPlaying()) {
            animation->Play();
        } else if (!on && animation->isPlaying()) {
            animation->Stop();
        }
    }
}

void FortuneWheelElementUIBehaviour::UpdateParticleScale(float k) {
    particleMultiplier = k;
    // The factor applies to the default, not to the current scale, so calls do not accumulate: 130
    // with k = 0.5 gives 65 every time.
    const float scale = defaultParticleScale * k;
    for (const auto& ref : animatedBonusParticlesList) {
        if (engine::CanvasParticleSystem* particles = ref.Get()) {
            if (engine::Transform* transform = engine::Transform::Of(particles->gameObject())) {
                transform->SetLocalScale(engine::Vector3{scale, scale, scale});
            }
        }
    }
}
