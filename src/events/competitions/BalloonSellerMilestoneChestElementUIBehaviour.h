#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/services/Tween.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

// One chest of the milestone strip: a closed and an open picture whose
// opacities alone give its look, and the rectangle that the shuffle moves
// about the chest row.
class BalloonSellerMilestoneChestElementUIBehaviour : public engine::Component {
public:
    static constexpr const char* kButtonName = "ChestButton";
    static constexpr const char* kClosedName = "ChestClosed";
    static constexpr const char* kOpenedName = "ChestOpened";

    // Keeps the tap callback and the chest's place in the row and takes the
    // moving rectangle's local position as the chest's own place.
    void Initialize(std::function<void(int)> callback, int index);
    void ChestClick();

    void SetOpen();
    void SetClose();
    void SetHide();
    void AnimateOpen(float delay);
    void AnimateClose();
    void AnimateHide();
    // Moves the chest to `dest` in the row's local space: through the row's
    // centre when `center`, else straight.
    void AnimateShuffle(engine::Vector3 dest, bool center);
    void SetClickable(bool clickable);
    // Shown, open and back on its own place.
    void ResetAnimation();

    engine::Ref<engine::Button> chestButton;
    engine::Ref<engine::Image> chestClosed;
    engine::Ref<engine::Image> chestOpened;
    engine::Ref<engine::RectTransform> chestClosedRT;
    engine::Ref<engine::RectTransform> chestRT;
    float animationDurationShow = 0.3f;
    float animationDurationHide = 0.3f;
    float animationDurationShowDelay = 0.1f;
    float animationDurationHideDelay = 0.0f;
    float chestAlphaClosed = 1.0f;
    float chestAlphaOpened = 1.0f;
    float animationDurationShuffle = 0.2f;
    engine::Vector3 startPosition{};
    Tween::Easing animationEasying;
    Tween::Easing animationEasyingShuffle;
    std::function<void(int)> clickCallback;
    int index = -1;

    // Looks up the parts the template names and that are not set yet; also
    // when the element is made, and before its object was first shown.
    void FindParts();

protected:
    void Awake() override;

private:
    void Fade(float closedFrom, float closedTo, float closedTime, float closedDelay, float openedFrom, float openedTo,
              float openedTime, float openedDelay);

    engine::Subscription m_Click;
    engine::RoutineHandle m_FadeClosed;
    engine::RoutineHandle m_FadeOpened;
    engine::RoutineHandle m_Move;
};
