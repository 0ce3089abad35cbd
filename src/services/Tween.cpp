/*
 * Runs time-based animations as routines that share one driver. Each public operation is a plain
 * function that packs its targets and end values into a step closure and hands that to Base, the
 * one coroutine here, which turns frame time into eased progress and calls the step with it.
 * Whatever the operations read themselves, such as a start size, is therefore read at the call,
 * while the steps look their targets up again on each frame. Delays, the end condition and the
 * callback are handled in Base alone.
 */
#include "src/services/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/TweenIPath.h"

// The parameters are taken by value because a coroutine keeps its own copies of them in its frame;
// references could dangle after the first suspension.
engine::Routine Tween::Base(float time, Iteration iteration, Easing easying, Callback callback, float endDelay,
                            Condition endCondition, float startDelay) {
    if (startDelay > 0.0f) {
        co_await engine::WaitForSeconds(startDelay);
    }
    // Progress in double so many small frames still add up to exactly 1 at the end.
    double progress = 0.0;
    for (;;) {
        // The cap makes the last step land on 1 however long the frame was: with time 0.5 and
        // frames of 0.2 the progress runs 0.4, 0.8, 1.0. A zero or negative time skips the
        // division and finishes in one step.
        if (time > 0.0f) {
            progress = std::min(progress + engine::Time::deltaTime() / static_cast<double>(time), 1.0);
        } else {
            progress = 1.0;
        }
        const float p = static_cast<float>(progress);
        // The loop ends on the raw progress and not on k, so a curve that overshoots or returns to
        // 0 does not change the duration. The final value is whatever the curve gives at 1.
        const float k = easying ? easying->Evaluate(p) : p;
        if (iteration) {
            iteration(k);
        }
        // Tested after the iteration so that the step at 1 is delivered, and before the wait so
        // that no extra frame passes once it has been.
        if (progress >= 1.0) {
            break;
        }
        co_await engine::NextFrame();
    }
    if (endDelay > 0.0f) {
        co_await engine::WaitForSeconds(endDelay);
    }
    // Empty functions are skipped here and below, since calling an empty std::function throws.
    if (endCondition) {
        co_await engine::WaitUntil(std::move(endCondition));
    }
    if (callback) {
        callback();
    }
}

engine::Routine Tween::Move(float time, engine::Ref<engine::Transform> transform, std::shared_ptr<const IPath> path,
                            Easing easying, Callback callback, float endDelay, bool local, Condition endCondition,
                            float startDelay, engine::Ref<engine::SpriteRenderer> spriteRenderer) {
    // Settled once, when the tween is made; the step still asks the reference again because the
    // renderer may be destroyed in the meantime.
    const bool hasSprite = spriteRenderer.Get() != nullptr;
    auto step = [transform, path, local, hasSprite, spriteRenderer](float k) {
        // Comes before the target check, so the sprite is enabled even when the transform is gone
        // or the path is null. Enabling it at each step also overrides other code that disables it
        // during the move.
        if (hasSprite) {
            if (auto* sprite = spriteRenderer.Get()) {
                sprite->SetEnabled(true);
            }
        }
        auto* target = transform.Get();
        if (target == nullptr || !path) {
            return;
        }
        const engine::Vector3 point = path->Calculate(k);
        if (local) {
            target->SetLocalPosition(point);
        } else {
            target->SetPosition(point);
        }
    };
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay, std::move(endCondition),
                startDelay);
}

engine::Routine Tween::Size(float time, engine::Ref<engine::RectTransform> rectTransform, engine::Vector2 end,
                            Easing easying, Callback callback, float endDelay) {
    // The zero size only stands in for an empty reference; the step then finds no target and never
    // uses it.
    const engine::Vector2 start = rectTransform ? rectTransform->sizeDelta() : engine::Vector2{};
    auto step = [rectTransform, start, end](float k) {
        if (auto* target = rectTransform.Get()) {
            // Not clamped: from 100 to 300, k = 0.5 gives 200 and an overshooting k = 1.1 gives
            // 320.
            target->SetSizeDelta(start + (end - start) * k);
        }
    };
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay);
}

engine::Routine Tween::Scale(float time, engine::Ref<engine::Transform> transform, engine::Vector3 end, Easing easying,
                             Callback callback, float endDelay, Condition endCondition, float startDelay) {
    // As in Size, the start is captured at the call, so a scale changed during the start delay is
    // overwritten by the first step.
    const engine::Vector3 start = transform ? transform->localScale() : engine::Vector3{};
    auto step = [transform, start, end](float k) {
        if (auto* target = transform.Get()) {
            target->SetLocalScale(start + (end - start) * k);
        }
    };
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay, std::move(endCondition),
                startDelay);
}

engine::Routine Tween::Alpha(float time, engine::Ref<engine::Graphic> graphic, Easing easying, Callback callback,
                             float endDelay, float startDelay) {
    // The pointer argument selects the immediate overload, which writes the value at once instead
    // of making another routine.
    auto step = [graphic](float k) { Alpha(graphic.Get(), k); };
    // The empty braces fill the end condition's place, so that startDelay reaches its own
    // parameter.
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay, {}, startDelay);
}

engine::Routine Tween::Alpha(float time, engine::Ref<engine::Graphic> graphic, float startAlpha, float endAlpha,
                             Easing easying, Callback callback, float endDelay, float startDelay) {
    // A fade from 1 to 0 gives 0.75 at k = 0.25. During a start delay nothing is written, so the
    // graphic keeps its present alpha and startAlpha does not show yet.
    auto step = [graphic, startAlpha, endAlpha](float k) {
        Alpha(graphic.Get(), startAlpha + (endAlpha - startAlpha) * k);
    };
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay, {}, startDelay);
}

engine::Routine Tween::AlphaSprite(float time, engine::Ref<engine::SpriteRenderer> sprite, Easing easying,
                                   Callback callback, float endDelay, float startDelay) {
    auto step = [sprite](float k) { AlphaSprite(sprite.Get(), k); };
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay, {}, startDelay);
}

engine::Routine Tween::AlphaText(float time, engine::Ref<engine::Text> text, Easing easying, Callback callback,
                                 float endDelay, float startDelay) {
    auto step = [text](float k) { AlphaText(text.Get(), k); };
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay, {}, startDelay);
}

engine::Routine Tween::AlphaText(float time, engine::Ref<engine::Text> text, float startAlpha, float endAlpha,
                                 Easing easying, Callback callback, float endDelay, float startDelay) {
    auto step = [text, startAlpha, endAlpha](float k) {
        AlphaText(text.Get(), startAlpha + (endAlpha - startAlpha) * k);
    };
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay, {}, startDelay);
}

// The angles are blended as plain numbers with no shortest-way search: from 350 to 10 the target
// turns back through 180, and a short forward turn needs 350 to 370.
engine::Routine Tween::Rotate(float time, engine::Ref<engine::Transform> transform, engine::Vector3 startRotation,
                              engine::Vector3 endRotation, Easing easying, Callback callback, float endDelay,
                              Condition endCondition, float startDelay, Callback tickCallback) {
    auto step = [transform, startRotation, endRotation, tickCallback](float k) {
        if (auto* target = transform.Get()) {
            target->SetLocalEulerAngles(startRotation + (endRotation - startRotation) * k);
        }
        // Outside the target check, so the ticks go on after the transform is destroyed.
        if (tickCallback) {
            tickCallback();
        }
    };
    return Base(time, std::move(step), std::move(easying), std::move(callback), endDelay, std::move(endCondition),
                startDelay);
}

// Null is accepted, but any other pointer must still refer to a live C++ object, because
// IsDestroyed is called on it.
void Tween::Alpha(engine::Graphic* graphic, float value) {
    if (graphic != nullptr && !graphic->IsDestroyed()) {
        graphic->SetAlpha(value);
    }
}

void Tween::AlphaSprite(engine::SpriteRenderer* sprite, float value) {
    if (sprite != nullptr && !sprite->IsDestroyed()) {
        sprite->SetAlpha(value);
    }
}

void Tween::AlphaText(engine::Text* text, float value) {
    if (text != nullptr && !text->IsDestroyed()) {
        text->SetAlpha(value);
    }
}

// Gives the point a Move step would use at raw progress t, without running a routine. What happens
// outside 0..1 is left to the curve and the path.
engine::Vector3 Tween::Calculate(const IPath& path, const Easing& easying, float t) {
    return path.Calculate(easying ? easying->Evaluate(t) : t);
}
