#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"

namespace engine {
class Graphic;
class RectTransform;
class SpriteRenderer;
class Text;
class Transform;
}  // namespace engine

// The shared animation routines: move, size, scale, fade and rotate things
// over game time. Each operation returns a routine that the caller starts on
// one of its own components (component.StartRoutine(Tween::Move(...))), so
// the animation ends with that component; a routine stopped early never calls
// its callback.
//
// Every kind is an iteration over the one driver, Base. The driver advances
// progress by the scaled frame time from the frame in which it starts (after
// its start delay), so the first step is already one frame in, the last step
// is exactly 1, a time of 0 gives one step at 1, and everything stands still
// at a time scale of 0.
//
// Targets are held as engine::Ref: a target destroyed while its tween runs is
// left alone from then on, while the driver still runs to its end and calls
// the callback (callers credit rewards and chain windows from it).
//
// Start values of Size and Scale are read when the tween is made, not when a
// start delay ends.
class Tween {
public:
    class IPath;
    class Line;
    class QuadraticBezier;
    class UniQuadraticBezier;

    // None means linear progress.
    using Easing = std::optional<engine::AnimationCurve>;
    using Callback = std::function<void()>;
    using Condition = std::function<bool()>;
    using Iteration = std::function<void(float)>;

    // The driver: iteration(k) once per frame with k the eased progress, then
    // endDelay seconds, then until endCondition holds (tested once per frame),
    // then callback.
    static engine::Routine Base(float time, Iteration iteration, Easing easying = std::nullopt, Callback callback = {},
                                float endDelay = 0.0f, Condition endCondition = {}, float startDelay = 0.0f);

    // Position (local when `local`, else world) along the path; enables the
    // sprite renderer, when one is given and still exists, at every step.
    static engine::Routine Move(float time, engine::Ref<engine::Transform> transform, std::shared_ptr<const IPath> path,
                                Easing easying = std::nullopt, Callback callback = {}, float endDelay = 0.0f,
                                bool local = false, Condition endCondition = {}, float startDelay = 0.0f,
                                engine::Ref<engine::SpriteRenderer> spriteRenderer = {});

    // Size delta from its value now to `end`.
    static engine::Routine Size(float time, engine::Ref<engine::RectTransform> rectTransform, engine::Vector2 end,
                                Easing easying = std::nullopt, Callback callback = {}, float endDelay = 0.0f);

    // Local scale from its value now to `end`.
    static engine::Routine Scale(float time, engine::Ref<engine::Transform> transform, engine::Vector3 end,
                                 Easing easying = std::nullopt, Callback callback = {}, float endDelay = 0.0f,
                                 Condition endCondition = {}, float startDelay = 0.0f);

    // Alpha = k.
    static engine::Routine Alpha(float time, engine::Ref<engine::Graphic> graphic, Easing easying = std::nullopt,
                                 Callback callback = {}, float endDelay = 0.0f, float startDelay = 0.0f);
    // Alpha = startAlpha + (endAlpha - startAlpha) * k, not clamped.
    static engine::Routine Alpha(float time, engine::Ref<engine::Graphic> graphic, float startAlpha, float endAlpha,
                                 Easing easying = std::nullopt, Callback callback = {}, float endDelay = 0.0f,
                                 float startDelay = 0.0f);
    static engine::Routine AlphaSprite(float time, engine::Ref<engine::SpriteRenderer> sprite,
                                       Easing easying = std::nullopt, Callback callback = {}, float endDelay = 0.0f,
                                       float startDelay = 0.0f);
    static engine::Routine AlphaText(float time, engine::Ref<engine::Text> text, Easing easying = std::nullopt,
                                     Callback callback = {}, float endDelay = 0.0f, float startDelay = 0.0f);
    static engine::Routine AlphaText(float time, engine::Ref<engine::Text> text, float startAlpha, float endAlpha,
                                     Easing easying = std::nullopt, Callback callback = {}, float endDelay = 0.0f,
                                     float startDelay = 0.0f);

    // Local Euler angles, each axis on its own, then tickCallback.
    static engine::Routine Rotate(float time, engine::Ref<engine::Transform> transform, engine::Vector3 startRotation,
                                  engine::Vector3 endRotation, Easing easying = std::nullopt, Callback callback = {},
                                  float endDelay = 0.0f, Condition endCondition = {}, float startDelay = 0.0f,
                                  Callback tickCallback = {});

    // Immediate: the colour's alpha, red, green and blue kept; null does nothing.
    static void Alpha(engine::Graphic* graphic, float value);
    static void AlphaSprite(engine::SpriteRenderer* sprite, float value);
    static void AlphaText(engine::Text* text, float value);

    // The path's point at t eased by the curve when one is given.
    static engine::Vector3 Calculate(const IPath& path, const Easing& easying, float t);
};
