/*
 * Shows a milestone chest by cross-fading two pictures, reports taps by index and slides the chest
 * along a curve. FindParts fills in the references, from Awake or from Initialize, whichever runs
 * first. Initialize also records the resting position that ResetAnimation later restores. The Set
 * methods write opacities at once, while the Animate fades all go through Fade, which keeps one
 * routine per picture; the shuffle keeps its own routine, so a move and a fade can run together.
 */
#include "src/events/competitions/BalloonSellerMilestoneChestElementUIBehaviour.h"

#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/TweenQuadraticBezier.h"

namespace {

// A missing picture counts as fully transparent, so its fade runs from 0 to 0.
float AlphaOf(const engine::Image* image) { return image != nullptr ? image->color().a : 0.0f; }

}  // namespace

void BalloonSellerMilestoneChestElementUIBehaviour::Awake() { FindParts(); }

// A chest made from the template names its parts; the ones set already stay.
void BalloonSellerMilestoneChestElementUIBehaviour::FindParts() {
    engine::GameObject& root = gameObject();
    if (!chestButton) {
        chestButton = EventWindowParts::Find<engine::Button>(root, kButtonName);
        // A child with the template's name wins; a button on the chest's own object is the
        // fallback.
        if (!chestButton) {
            chestButton = root.GetComponent<engine::Button>();
        }
    }
    if (!chestClosed) {
        chestClosed = EventWindowParts::Find<engine::Image>(root, kClosedName);
    }
    if (!chestOpened) {
        chestOpened = EventWindowParts::Find<engine::Image>(root, kOpenedName);
    }
    // Has to follow the lookup of the closed picture, from which the rectangle is taken.
    if (!chestClosedRT && chestClosed) {
        chestClosedRT = &chestClosed->rectTransform();
    }
    if (!chestRT) {
        chestRT = root.GetComponent<engine::RectTransform>();
    }
}

void BalloonSellerMilestoneChestElementUIBehaviour::Initialize(std::function<void(int)> callback, int chestIndex) {
    FindParts();
    clickCallback = std::move(callback);
    index = chestIndex;
    if (engine::Button* button = chestButton.Get()) {
        // The handler holds a Ref and checks it on each click, so a click that finds no chest does
        // nothing.
        const engine::Ref<BalloonSellerMilestoneChestElementUIBehaviour> self(this);
        m_Click = button->onClick().Subscribe([self] {
            if (BalloonSellerMilestoneChestElementUIBehaviour* chest = self.Get()) {
                chest->ChestClick();
            }
        });
    }
    if (engine::RectTransform* rt = chestRT.Get()) {
        // Call this while the chest rests on its place: a position read in mid-shuffle would
        // become the one ResetAnimation returns to.
        startPosition = rt->localPosition();
    }
}

void BalloonSellerMilestoneChestElementUIBehaviour::ChestClick() {
    if (clickCallback) {
        clickCallback(index);
    }
}

void BalloonSellerMilestoneChestElementUIBehaviour::SetOpen() {
    Tween::Alpha(chestOpened.Get(), chestAlphaOpened);
    Tween::Alpha(chestClosed.Get(), 0.0f);
}

void BalloonSellerMilestoneChestElementUIBehaviour::SetClose() {
    Tween::Alpha(chestOpened.Get(), 0.0f);
    Tween::Alpha(chestClosed.Get(), chestAlphaClosed);
}

void BalloonSellerMilestoneChestElementUIBehaviour::SetHide() {
    Tween::Alpha(chestOpened.Get(), 0.0f);
    Tween::Alpha(chestClosed.Get(), 0.0f);
}

void BalloonSellerMilestoneChestElementUIBehaviour::Fade(float closedFrom, float closedTo, float closedTime,
                                                         float closedDelay, float openedFrom, float openedTo,
                                                         float openedTime, float openedDelay) {
    // Fades still running from before would fight the new ones.
    StopRoutine(m_FadeClosed);
    StopRoutine(m_FadeOpened);
    m_FadeClosed = StartRoutine(Tween::Alpha(closedTime, chestClosed, closedFrom, closedTo, animationEasying, {}, 0.0f,
                                             closedDelay));
    m_FadeOpened = StartRoutine(Tween::Alpha(openedTime, chestOpened, openedFrom, openedTo, animationEasying, {}, 0.0f,
                                             openedDelay));
}

void BalloonSellerMilestoneChestElementUIBehaviour::AnimateOpen(float delay) {
    // With the default timings and a delay of 0.5, the closed picture fades out from 0.5 to 0.8 s
    // and the open one fades in from 0.6 to 0.9 s.
    Fade(chestAlphaClosed, 0.0f, animationDurationHide, animationDurationHideDelay + delay, 0.0f, chestAlphaOpened,
         animationDurationShow, animationDurationShowDelay + delay);
}

void BalloonSellerMilestoneChestElementUIBehaviour::AnimateClose() {
    Fade(0.0f, chestAlphaClosed, animationDurationShow, animationDurationShowDelay, chestAlphaOpened, 0.0f,
         animationDurationHide, animationDurationHideDelay);
}

void BalloonSellerMilestoneChestElementUIBehaviour::AnimateHide() {
    // Starting from the current opacities lets either face, or a half-finished fade, vanish
    // without a jump.
    Fade(AlphaOf(chestClosed.Get()), 0.0f, animationDurationShow, animationDurationShowDelay,
         AlphaOf(chestOpened.Get()), 0.0f, animationDurationHide, animationDurationHideDelay);
}

void BalloonSellerMilestoneChestElementUIBehaviour::AnimateShuffle(engine::Vector3 dest, bool center) {
    engine::RectTransform* rt = chestRT.Get();
    if (rt == nullptr) {
        return;
    }
    const engine::Vector3 from = rt->localPosition();
    // A control point midway between the ends makes the curve a straight line: from x 0 to 200 it
    // is 100. The zero control bends the path towards the local origin; halfway it is at a quarter
    // of from + dest, so ends at -200 and 200 cross 0.
    const engine::Vector3 control = center ? engine::Vector3{} : (from + dest) * 0.5f;
    // A move still running from the step before would pull the other way.
    StopRoutine(m_Move);
    m_Move = StartRoutine(Tween::Move(animationDurationShuffle, engine::Ref<engine::Transform>(rt),
                             std::make_shared<Tween::QuadraticBezier>(from, control, dest), animationEasyingShuffle,
                             {}, 0.0f, true));
}

void BalloonSellerMilestoneChestElementUIBehaviour::SetClickable(bool clickable) {
    if (engine::Button* button = chestButton.Get()) {
        button->SetInteractable(clickable);
    }
}

void BalloonSellerMilestoneChestElementUIBehaviour::ResetAnimation() {
    gameObject().SetActive(true);
    // A fade or a move left over from before would undo the reset.
    StopAllRoutines();
    SetOpen();
    if (engine::RectTransform* rt = chestRT.Get()) {
        // Shuffles leave the chest at their last destination, so the position needs restoring as
        // well as the opacities.
        rt->SetLocalPosition(startPosition);
    }
}
