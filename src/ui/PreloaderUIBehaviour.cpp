#include "src/ui/PreloaderUIBehaviour.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"

namespace {

// Long enough for the farm to be seen arriving, short enough not to hold
// the first tap back.
constexpr float kHideSeconds = 0.8f;

}  // namespace

PreloaderUIBehaviour::PreloaderUIBehaviour() {
    // The background is a full-screen picture: it goes once nothing shows it.
    m_ClearBackground = HideCallback.Subscribe([this] { backgroundName.clear(); });
}

BaseUIBehaviour::Effect PreloaderUIBehaviour::DefaultHideEffect() {
    BaseUIBehaviour::Effect effect;
    effect.alpha = true;
    effect.movement = BaseUIBehaviour::Effect::Side::None;
    effect.duration = kHideSeconds;
    // Opaque when the hide starts, clear at its end.
    effect.easying = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    return effect;
}

float PreloaderUIBehaviour::Fraction() const {
    if (maxValue <= 0.f) {
        return 0.f;
    }
    return std::clamp(value / maxValue, 0.f, 1.f);
}

void PreloaderUIBehaviour::Set(float canvasHeight) {
    shown = true;
    logoShown = true;
    backgroundName = BACKGROUND_PREFIX;
    if (engine::StoredSettings::HasKey(KEY_BACKGROUND)) {
        backgroundName += engine::StoredSettings::GetString(KEY_BACKGROUND);
    }
    UpdateBackgroundSize(canvasHeight);
}

void PreloaderUIBehaviour::UpdateBackgroundSize(float h) {
    logoPosition = {0.f, -150.f};
    if (h >= 1240.f) {
        backgroundSize = {h * 1.5528846f, h};
        backgroundPosition = {0.f, 0.f};
    } else if (h >= 955.f) {
        backgroundSize = {1926.f, 1240.f};
        backgroundPosition = {0.f, 0.f};
    } else if (h >= 945.f) {
        backgroundSize = {1926.f, 1240.f};
        backgroundPosition = {0.f, h - 955.f};
    } else {
        backgroundSize = {1926.f, h * 1240.f / 955.f * 1.0104712f};
        backgroundPosition = {0.f, h * -10.f / 955.f};
    }
}

void PreloaderUIBehaviour::UpdateBackgroundImage(const std::string& name) {
    engine::StoredSettings::SetString(KEY_BACKGROUND, name);
    engine::StoredSettings::Save();
}

void PreloaderUIBehaviour::Show(float canvasHeight) {
    ++m_HideGeneration;
    m_Hiding = false;
    alpha = 1.f;
    Set(canvasHeight);
}

void PreloaderUIBehaviour::Hide() {
    logoShown = false;
    if (!shown) {
        return;
    }
    // A hide during a hide starts again with the transition asked for now.
    const std::uint64_t generation = ++m_HideGeneration;
    m_Hiding = true;
    if (!gameObject().activeInHierarchy() || !StartRoutine(HideTransition(generation)).IsValid()) {
        // Nothing can step a fade here: the window goes at once.
        if (m_Hiding && generation == m_HideGeneration) {
            EndHide();
        }
    }
}

engine::Routine PreloaderUIBehaviour::HideTransition(std::uint64_t generation) {
    const engine::Ref<PreloaderUIBehaviour> self(this);
    const BaseUIBehaviour::Effect effect = hideEffect;
    float t = 0.f;
    while (true) {
        // The first step already advances by a frame; no length arrives at once.
        const float step =
            effect.duration > 0.f ? static_cast<float>(engine::Time::deltaTime()) / effect.duration : 1.f;
        t = std::min(t + step, 1.f);
        alpha = std::clamp(effect.easying.Evaluate(t), 0.f, 1.f);
        if (t >= 1.f) {
            break;
        }
        co_await engine::NextFrame();
        if (!self || generation != m_HideGeneration) {
            co_return;
        }
    }
    EndHide();
}

void PreloaderUIBehaviour::EndHide() {
    m_Hiding = false;
    shown = false;
    HideCallback.Emit();
}

void PreloaderUIBehaviour::OnDisable() {
    // Switched off mid-fade (the trip back from an adventure does): the fade
    // cannot go on, and the window is no longer on the screen.
    if (m_Hiding) {
        ++m_HideGeneration;
        EndHide();
    }
}
