/*
 * Finds a prize's item widget and particles in its template, shows the item its window reports for
 * its index, and flies the prize along an arc between its row place and the chest. Awake and
 * Initialize both run the lookup, which fills only references that are still empty. Initialize has
 * to come before UpdateElement, which needs the window and the index. The flights and
 * ResetAnimation share the object's scale and position, so the reset stops running routines before
 * it sets them.
 */
#include "src/events/competitions/BalloonSellerMilestoneRewardElementUIBehaviour.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/TweenQuadraticBezier.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

namespace {

constexpr const char* kIconName = "Icon";
constexpr const char* kCountName = "Count";

}  // namespace

void BalloonSellerMilestoneRewardElementUIBehaviour::Awake() { FindParts(); }

// A prize made from the template names its parts: the item widget's object
// with its icon and count, and the particles. The widget is not a template
// component, so it is put on its object here.
void BalloonSellerMilestoneRewardElementUIBehaviour::FindParts() {
    engine::GameObject& root = gameObject();
    if (!rectTransform) {
        rectTransform = root.GetComponent<engine::RectTransform>();
    }
    if (!rewardItemUI) {
        if (engine::GameObject* object = EventWindowParts::FindObject(root, kItemName)) {
            ItemCountElementUIBehaviour* widget = object->GetComponent<ItemCountElementUIBehaviour>();
            if (widget == nullptr) {
                widget = object->AddComponent<ItemCountElementUIBehaviour>();
            }
            if (!widget->itemImage) {
                widget->itemImage = EventWindowParts::Find<engine::Image>(*object, kIconName);
            }
            if (!widget->countText) {
                widget->countText = EventWindowParts::Find<engine::Text>(*object, kCountName);
            }
            rewardItemUI = widget;
        }
    }
    if (!animatedBonusParticles) {
        if (engine::GameObject* object = EventWindowParts::FindObject(root, kParticlesName)) {
            animatedBonusParticles = engine::Transform::Of(*object);
        }
    }
}

// The lookup is repeated because Initialize may run before Awake has. The window is kept as a
// plain pointer that this element does not own, so it must outlive later UpdateElement calls.
void BalloonSellerMilestoneRewardElementUIBehaviour::Initialize(IMilestoneUI* window, int index) {
    FindParts();
    parentWindow = window;
    virtualNumber = index;
}

void BalloonSellerMilestoneRewardElementUIBehaviour::UpdateElement() {
    ItemCountElementUIBehaviour* widget = rewardItemUI.Get();
    if (widget == nullptr) {
        return;
    }
    // Without a window the widget is given an empty item, so it does not keep an earlier one.
    widget->SetItem(parentWindow != nullptr ? parentWindow->GetMilestoneRewardItem(virtualNumber) : std::nullopt);
}

void BalloonSellerMilestoneRewardElementUIBehaviour::UpdateParticleScale(float k) {
    particleMultiplier = k;
    ParticleScaleIteration(1.0f);
}

void BalloonSellerMilestoneRewardElementUIBehaviour::ParticleScaleIteration(float k) {
    if (engine::Transform* particles = animatedBonusParticles.Get()) {
        // Three factors multiply: a base size of 25, a flight step k of 0.5 and a window
        // multiplier of 0.8 give 10 on each axis.
        const float scale = defaultParticleScale * k * particleMultiplier;
        particles->SetLocalScale({scale, scale, scale});
    }
}

void BalloonSellerMilestoneRewardElementUIBehaviour::ResetAnimation(bool inChest) {
    // Flights left over from an earlier opening would undo the reset.
    StopAllRoutines();
    engine::RectTransform* rt = rectTransform.Get();
    if (rt != nullptr) {
        rt->SetLocalPosition(inChest ? endPosition : startPosition);
        const float scale = inChest ? 0.0f : 1.0f;
        rt->SetLocalScale({scale, scale, scale});
    }
    ParticleScaleIteration(inChest ? 0.0f : 1.0f);
}

// Starts three routines with the same time and delay, for scale, path and particles, so they begin
// and end together.
void BalloonSellerMilestoneRewardElementUIBehaviour::Fly(float time, float delay, engine::Vector3 from,
                                                          engine::Vector3 to, engine::Vector3 scale, bool show) {
    engine::RectTransform* rt = rectTransform.Get();
    // An inactive prize gets no routines and stays as it is; ResetAnimation can still place it.
    if (rt == nullptr || !gameObject().activeSelf()) {
        return;
    }
    const engine::Ref<engine::Transform> target(rt);
    // The control point is the middle plus the offset: from (0, 0, 0) to (200, 0, 0) with the
    // default offset it is (100, 50, 0). The curve passes halfway to it, so the arc peaks at a
    // height of 25.
    const engine::Vector3 bend = (from + to) * 0.5f + middlePositionOffset;
    StartRoutine(Tween::Scale(time, target, scale, std::nullopt, {}, 0.0f, {}, delay));
    StartRoutine(Tween::Move(time, target, std::make_shared<Tween::QuadraticBezier>(from, bend, to), animationEasying,
                             {}, 0.0f, true, {}, delay));
    // The step holds a reference instead of this, and does nothing once the reference no longer
    // resolves.
    const engine::Ref<BalloonSellerMilestoneRewardElementUIBehaviour> self(this);
    StartRoutine(Tween::Base(
        time,
        [self, show](float k) {
            if (BalloonSellerMilestoneRewardElementUIBehaviour* element = self.Get()) {
                show ? element->ParticleScaleIterationShow(k) : element->ParticleScaleIterationHide(k);
            }
        },
        animationEasying, {}, 0.0f, {}, delay));
}

void BalloonSellerMilestoneRewardElementUIBehaviour::AnimateFlyFromChest(float delay) {
    Fly(animationDurationFlyFromChest, delay, endPosition, startPosition, {1.0f, 1.0f, 1.0f}, true);
}

void BalloonSellerMilestoneRewardElementUIBehaviour::AnimateFlyToChest() {
    Fly(animationDurationFlyToChest, 0.0f, startPosition, endPosition, {0.0f, 0.0f, 0.0f}, false);
}
