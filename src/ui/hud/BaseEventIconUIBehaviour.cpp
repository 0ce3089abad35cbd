/*
 * Drives one HUD icon: loads its sprite, shows its badge, fades it, and replays an attention clip.
 * Initialize has to run before the first fade, since it gathers the graphics that alpha(float)
 * writes. Sprite requests go through LoadIcon, where a request number shared with the callbacks
 * decides whose result counts. Show and Hide start a Transition routine that drives alpha(float)
 * frame by frame, and the lastAlpha left there tells the next Show, Hide or clock tick how visible
 * the icon is.
 */
#include "src/ui/hud/BaseEventIconUIBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/core/TimeManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

constexpr const char* kAppearClip = "hud_appear";
constexpr const char* kFallbackBundle = "sanctuary_island";
constexpr const char* kIconType = "Icons";

// A null image or a placeholder sprite counts as no picture, which is what sends LoadIcon to its
// fallback bundle.
bool HasRealSprite(const engine::Image* image) {
    return image != nullptr && MainManagerSprites::IsRealSprite(image->sprite());
}

}  // namespace

// Both lists are rebuilt from the children, so a second call leaves no duplicates. Graphics driven
// by a TargetUIBehaviour, and the target itself, are kept out of m_CanvasRenderers, because
// alpha(float) reaches them through SetAlpha and would otherwise also write their canvas alpha
// directly.
void BaseEventIconUIBehaviour::Initialize() {
    m_TargetsUI.clear();
    std::vector<const engine::Graphic*> fadedByTargets;
    for (TargetUIBehaviour* target : gameObject().GetComponentsInChildren<TargetUIBehaviour>(true)) {
        m_TargetsUI.emplace_back(target);
        fadedByTargets.push_back(target);
        for (const TargetUIBehaviour::Target& driven : target->targets) {
            if (const engine::Graphic* graphic = driven.graphic.Get()) {
                fadedByTargets.push_back(graphic);
            }
        }
    }
    m_CanvasRenderers.clear();
    for (engine::Graphic* graphic : gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        if (std::find(fadedByTargets.begin(), fadedByTargets.end(), graphic) == fadedByTargets.end()) {
            m_CanvasRenderers.emplace_back(graphic);
        }
    }
    // Without a clip the length stays at its default 0, and PerSecondUpdate plays nothing at that
    // length.
    if (animationClip) {
        animationClipLength = animationClip->length;
        animationClipName = animationClip->name;
    }
}

// --- the icon sprite --------------------------------------------------------------------

void BaseEventIconUIBehaviour::Set(const std::string& iconName) {
    spriteName = iconName;
    // The number goes up before the empty check, so clearing the icon also cancels a load still on
    // its way. If load 4 is pending and an empty name arrives, the counter becomes 5 and the late
    // sprite of load 4 is dropped.
    const std::uint64_t load = ++m_IconLoad;
    if (iconName.empty()) {
        if (engine::Image* image = iconImage.Get()) {
            image->SetSprite(MainManagerSprites::nullSprite());
        }
        return;
    }
    LoadIcon(iconName, kIconType, std::string(), load, {}, {}, false);
}

void BaseEventIconUIBehaviour::SetIconWithSize(const std::string& iconName, const std::string& iconType,
                                               engine::Vector2 size, engine::Vector2 pos) {
    spriteName = iconName;
    const std::uint64_t load = ++m_IconLoad;
    if (iconName.empty()) {
        if (engine::Image* image = iconImage.Get()) {
            image->SetSprite(MainManagerSprites::nullSprite());
        }
        // With no sprite to wait for, the placement is applied at once.
        PlaceIcon(size, pos);
        return;
    }
    LoadIcon(iconName, iconType, std::string(), load, size, pos, true);
}

void BaseEventIconUIBehaviour::LoadIcon(const std::string& iconName, const std::string& iconType,
                                        const std::string& bundle, std::uint64_t load, engine::Vector2 size,
                                        engine::Vector2 pos, bool withSize) {
    const engine::Ref<BaseEventIconUIBehaviour> self(this);
    // Only the latest request may write the image: a slow load of an older
    // name that lands after a newer one would otherwise put it back.
    const auto current = [self, load]() -> BaseEventIconUIBehaviour* {
        BaseEventIconUIBehaviour* icon = self.Get();
        return icon != nullptr && icon->m_IconLoad == load ? icon : nullptr;
    };
    auto task = MainManagerSprites::LoadSpriteBaseAsync(
        iconName, iconType,
        [current](MainManagerSprites::SpritePtr sprite) {
            if (BaseEventIconUIBehaviour* icon = current()) {
                if (engine::Image* image = icon->iconImage.Get()) {
                    // The layout's tint stands in for a missing picture; a
                    // real one shows in its own colours, whether or not the
                    // HUD's layout icons were put on before it.
                    if (MainManagerSprites::IsRealSprite(sprite)) {
                        // The layout's opacity is kept; just the tint turns white.
                        const float alpha = image->color().a;
                        image->SetColor(engine::Color{1.0f, 1.0f, 1.0f, alpha});
                    }
                    image->SetSprite(std::move(sprite));
                }
            }
        },
        bundle, false);
    task.Then([current, iconName, iconType, bundle, load, size, pos, withSize](const MainManagerSprites::SpritePtr&) {
        BaseEventIconUIBehaviour* icon = current();
        if (icon == nullptr) {
            return;
        }
        // The image itself is tested, after the callback above has had its chance to write it. The
        // first attempt has an empty bundle name and the retry a filled one, so there is at most
        // one retry. It reuses the same load number, so a newer request still cancels it.
        if (bundle.empty() && !HasRealSprite(icon->iconImage.Get())) {
            icon->LoadIcon(iconName, iconType, kFallbackBundle, load, size, pos, withSize);
            return;
        }
        // Placement waits for the last attempt and happens even if that one found no picture.
        if (withSize) {
            icon->PlaceIcon(size, pos);
        }
    });
}

void BaseEventIconUIBehaviour::PlaceIcon(engine::Vector2 size, engine::Vector2 pos) {
    engine::Image* image = iconImage.Get();
    if (image == nullptr) {
        return;
    }
    engine::RectTransform& rect = image->rectTransform();
    // A size of practically zero means keep the layout's size: (0, 0) leaves it alone, while (3,
    // 4) gives 25 and is applied. The position is written either way.
    if (size.x * size.x + size.y * size.y >= 1e-10f) {
        rect.SetSizeDelta(size);
    }
    rect.SetLocalPosition(engine::Vector3{pos.x, pos.y, 0.0f});
}

// --- the badge ------------------------------------------------------------------------------

void BaseEventIconUIBehaviour::SetIndicatorText(int count) {
    engine::Text* text = indicatorText.Get();
    if (text == nullptr) {
        return;
    }
    // Counts below 1 write "0" and hide the badge: -2 gives a hidden "0", 3 a visible "3".
    TextUtil::SetText(text, count < 1 ? "0" : std::to_string(count));
    if (engine::GameObject* badge = text->gameObject().parent()) {
        badge->SetActive(count >= 1);
    }
}

void BaseEventIconUIBehaviour::SetIndicatorText(const std::string& value) {
    engine::Text* text = indicatorText.Get();
    if (text == nullptr) {
        return;
    }
    TextUtil::SetText(text, value);
    if (engine::GameObject* badge = text->gameObject().parent()) {
        badge->SetActive(!value.empty());
    }
}

// --- fading ---------------------------------------------------------------------------------

void BaseEventIconUIBehaviour::alpha(float value) {
    // NaN is caught first because clamp would let it through, and lastAlpha would then fail every
    // comparison that Show and Hide make.
    value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    for (const auto& ref : m_CanvasRenderers) {
        if (engine::Graphic* graphic = ref.Get()) {
            graphic->SetCanvasAlpha(value);
        }
    }
    for (const auto& ref : m_TargetsUI) {
        if (TargetUIBehaviour* target = ref.Get()) {
            target->SetAlpha(value);
        }
    }
    for (const auto& ref : m_Toggles) {
        const engine::Toggle* toggle = ref.Get();
        if (toggle != nullptr && toggle->isOn()) {
            if (engine::Graphic* check = toggle->graphic()) {
                check->SetCanvasAlpha(value);
            }
        }
    }
    lastAlpha = value;
}

void BaseEventIconUIBehaviour::Show() {
    // An icon that still has no sprite at all asks for its last name again.
    if (const engine::Image* image = iconImage.Get(); image != nullptr && image->sprite() == nullptr) {
        Set(spriteName);
    }
    // The running fade is stopped before lastAlpha is tested. Otherwise a Hide begun while the
    // icon is still at 1 would carry on after this early return.
    StopFade();
    if (lastAlpha >= 1.0f) {
        return;
    }
    // An inactive icon gets its final alpha directly instead of a fade.
    if (!gameObject().activeInHierarchy()) {
        alpha(1.0f);
        return;
    }
    StartFade(showEffect);
}

void BaseEventIconUIBehaviour::Hide() {
    StopFade();
    if (lastAlpha <= 0.0f) {
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        alpha(0.0f);
        return;
    }
    StartFade(hideEffect);
}

void BaseEventIconUIBehaviour::StopFade() {
    StopRoutine(m_Transition);
    m_Transition = {};
    m_Fading = false;
}

void BaseEventIconUIBehaviour::StartFade(const BaseUIBehaviour::Effect& effect) {
    // Set first: a fade of no duration ends inside StartRoutine.
    m_Fading = true;
    m_Transition = StartRoutine(Transition(effect));
    // No valid handle means no routine is left to clear the flag.
    if (!m_Transition.IsValid()) {
        m_Fading = false;
    }
}

// The effect is taken by value, so the routine keeps its own copy across frames. With a duration
// of 0.5 and frames of 0.1 seconds, t grows by 0.2 a frame; a duration of 0 or less puts t at 1 on
// the first pass and ends without waiting. An effect without alpha sets full opacity at once and
// then just counts out its time.
engine::Routine BaseEventIconUIBehaviour::Transition(BaseUIBehaviour::Effect effect) {
    float t = 0.0f;
    if (!effect.alpha) {
        alpha(1.0f);
    }
    while (true) {
        t = effect.duration > 0.0f ? std::min(t + static_cast<float>(engine::Time::deltaTime()) / effect.duration, 1.0f) : 1.0f;
        if (effect.alpha) {
            alpha(effect.easying.Evaluate(t));
        }
        if (t >= 1.0f) {
            break;
        }
        co_await engine::NextFrame();
    }
    m_Fading = false;
}

// --- the attention animation ------------------------------------------------------------------

void BaseEventIconUIBehaviour::SetAnimate(bool animate) {
    isAnimated = animate;
    // Dropping the old subscription first keeps repeated calls from ticking the icon twice a
    // second.
    m_PerSecond.Unsubscribe();
    if (!animate) {
        return;
    }
    if (TimeManager* clock = TimeManager::Singleton()) {
        const engine::Ref<BaseEventIconUIBehaviour> self(this);
        m_PerSecond = clock->UpdatePerSecondAction.Subscribe([self] {
            if (BaseEventIconUIBehaviour* icon = self.Get()) {
                icon->PerSecondUpdate();
            }
        });
    }
}

void BaseEventIconUIBehaviour::PerSecondUpdate() {
    const double now = TimeManager::currentTime();
    const float interval = animationInterval < 0.5f ? animationIntervalGlobal() : animationInterval;
    // The pause is counted from the clip's end: with the start at 100, an interval of 8 and a clip
    // of 2 seconds, the next turn comes at 110.
    if (!isAnimated || !(animationClipLength > 0.0f) ||
        animationStartTime + interval + animationClipLength > now) {
        return;
    }
    // The turn is used up before the checks below, so an icon that is hidden, fading or still
    // playing its appear clip waits a whole new period instead of playing the moment it is free.
    animationStartTime = now;
    engine::Animation* player = animation.Get();
    if (player == nullptr || player->IsPlaying(kAppearClip) || isFading() || !(lastAlpha > 0.0f) ||
        !gameObject().activeInHierarchy()) {
        return;
    }
    player->Play(animationClipName);
}

void BaseEventIconUIBehaviour::OnDestroy() { m_PerSecond.Unsubscribe(); }
