// The wild animal's balloon landing and its order shield.
#include <algorithm>
#include <cmath>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectBehaviour.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/services/Tween.h"
#include "src/services/TweenLine.h"

using engine::Vector3;

namespace {

// Plays the balloon landing of a newly placed animal and keeps the shield that shows its order.
// PrepareLanding builds and dresses the rig and must finish before Start_PlaceToMapAnimation. From
// there each step starts the next from the end callback of a tween: on land descent, touch-down,
// balloon rise and end, on water a shorter chain that skips the rise. Both chains meet in
// End_PlaceToMapAnimation, which drops the rig and sets the Idle state, and only then can the
// shield appear. The steps share the rig references filled by CreateLandingComponents, and these
// may be null at any step, so each use tests them.
const int swayB_ID = engine::Animator::StringToHash("swayB");
constexpr const char* kBundle = "sanctuary_island";
constexpr const char* kFolder = "Sanctuary";
constexpr const char* kRopeSprite = "balloon_rope";
// The ready mark's side of the shield, mirrored with the animal.
constexpr float kReadyMarkX = 0.0333333f;

// Step times from configuration: a negative or broken one is no wait.
float Seconds(float value) { return std::isfinite(value) && value > 0.f ? value : 0.f; }

// Passes null through, so a rig without one of its named parts simply leaves the matching
// reference empty.
engine::Transform* TransformOf(engine::GameObject* object) {
    return object != nullptr ? engine::Transform::Of(*object) : nullptr;
}

// Looks one level deep only and returns the first exact match, or null. A part nested deeper in
// the template is not found.
engine::GameObject* DirectChild(engine::GameObject& parent, std::string_view name) {
    for (engine::GameObject* child : parent.children()) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

engine::GameObject* FirstChild(engine::GameObject* parent) {
    if (parent == nullptr) {
        return nullptr;
    }
    const std::vector<engine::GameObject*> children = parent->children();
    return children.empty() ? nullptr : children.front();
}

std::shared_ptr<const Tween::IPath> Line(Vector3 from, Vector3 to) { return std::make_shared<Tween::Line>(from, to); }

// Does nothing for a reference that is empty or whose object is gone, so callers need no test of
// their own.
void SetActive(const engine::Ref<engine::Transform>& transform, bool active) {
    if (engine::Transform* t = transform.Get()) {
        t->gameObject().SetActive(active);
    }
}

}  // namespace

// --- the rig -----------------------------------------------------------------------------------------

void SanctuaryAnimalBehaviour::CreateLandingComponents() {
    // A rig that is still held is kept, so repeated calls do not stack a second one. Without a
    // template object no rig is built, and the landing steps then run on empty references.
    if (landingObject || !landingPrefab.IsObject()) {
        return;
    }
    engine::GameObject* rig = engine::ObjectTemplateBuilder::BuildParsed(landingPrefab, &gameObject()).root;
    if (rig == nullptr) {
        return;
    }
    landingObject = rig;
    swayAnimator = rig->GetComponent<engine::Animator>();
    // The lookup relies on the template's shape: "Box" holds the balloon group as its first child,
    // each child of that group is a balloon, and a balloon's first child is its rope. The two
    // shadow containers sit beside "Box", directly under the root. Reordering children in the
    // template changes what is found here.
    engine::GameObject* box = DirectChild(*rig, "Box");
    placeToMapAnimatedObject = TransformOf(box);
    engine::GameObject* balloons = FirstChild(box);
    placeToMapAnimatedBalloons = TransformOf(balloons);
    placeToMapAnimatedBalloonSprites.clear();
    placeToMapAnimatedRopeSprites.clear();
    if (balloons != nullptr) {
        for (engine::GameObject* balloon : balloons->children()) {
            // Each balloon adds one entry to both lists, even a null one, so index i means the
            // same balloon in the sprites, the ropes and the configured balloons. Skipping a
            // missing renderer would shift all the later ones.
            placeToMapAnimatedBalloonSprites.emplace_back(balloon->GetComponent<engine::SpriteRenderer>());
            engine::GameObject* rope = FirstChild(balloon);
            placeToMapAnimatedRopeSprites.emplace_back(rope != nullptr ? rope->GetComponent<engine::SpriteRenderer>()
                                                                       : nullptr);
        }
    }
    engine::GameObject* big = DirectChild(*rig, "ShadowBig");
    engine::GameObject* small = DirectChild(*rig, "ShadowSmall");
    placeToMapAnimatedShadowBigContainerTransform = TransformOf(big);
    placeToMapAnimatedShadowSmallContainerTransform = TransformOf(small);
    placeToMapAnimatedShadowBigSprite = big != nullptr ? big->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    placeToMapAnimatedShadowSmallSprite =
        small != nullptr ? small->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

// Takes the raw pointer first, then clears the references and lists, and destroys the rig last. An
// empty landingObject is also what lets CreateLandingComponents build a new rig later.
void SanctuaryAnimalBehaviour::RemoveLandingComponents() {
    engine::GameObject* rig = landingObject.Get();
    landingObject = nullptr;
    swayAnimator = nullptr;
    placeToMapAnimatedObject = nullptr;
    placeToMapAnimatedBalloons = nullptr;
    placeToMapAnimatedBalloonSprites.clear();
    placeToMapAnimatedRopeSprites.clear();
    placeToMapAnimatedShadowBigContainerTransform = nullptr;
    placeToMapAnimatedShadowSmallContainerTransform = nullptr;
    placeToMapAnimatedShadowBigSprite = nullptr;
    placeToMapAnimatedShadowSmallSprite = nullptr;
    if (rig != nullptr) {
        engine::Object::Destroy(rig);
    }
}

// --- preparation ---------------------------------------------------------------------------------------

engine::Task<void> SanctuaryAnimalBehaviour::PrepareLanding() {
    // This coroutine suspends several times, and the animal may be destroyed meanwhile. The weak
    // handle is tested after the waits before a member is touched again.
    engine::Ref<SanctuaryAnimalBehaviour> self = this;
    // The shield goes first because an animal that is still landing must not show its order.
    RemoveShield();
    CreateLandingComponents();
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject != nullptr && mapObject->baseMapObjectBehaviour) {
        (void)mapObject->baseMapObjectBehaviour->InitializeContent();
        // Which object gets hung in the rig is decided below from what the figure has loaded, so
        // its loads are awaited first. The wait may also end with the loads given up on, hence the
        // null tests that follow.
        engine::Task<void> loaded = FigureLoaded();
        co_await std::move(loaded);
    }
    if (!self) {
        co_return;
    }
    // Read again, since the pointer taken before the wait may no longer be valid.
    mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr) {
        // The first one present wins: the baked animation, then the skeleton, then the plain
        // picture. With none of them animationTransform keeps its earlier value.
        if (engine::GameObject* baked = base->bakedSpineAnimation.Get()) {
            animationTransform = engine::Transform::Of(*baked);
        } else if (base->skeletonAnimation) {
            animationTransform = engine::Transform::Of(base->skeletonAnimation->gameObject());
        } else if (base->spriteRenderer) {
            // A plain picture stands in for the animation.
            animationTransform = engine::Transform::Of(base->spriteRenderer->gameObject());
        }
    }
    if (engine::Transform* box = placeToMapAnimatedObject.Get()) {
        box->SetLocalPosition(m_Info.placeToMapAnimationPositionStart);
        box->gameObject().SetActive(true);
    }
    // Only the balloons the rig holds are dressed; configured ones beyond
    // them have nothing to show on.
    const std::size_t count = std::min(m_Info.balloons.size(), placeToMapAnimatedBalloonSprites.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Copied rather than referenced: info() can replace m_Info while a load is suspended, and
        // a reference into the old vector would dangle.
        const BalloonInfo balloon = m_Info.balloons[i];
        auto balloonLoad = MainManager::LoadSpriteBaseAsync(balloon.balloonSpriteName, kFolder, kBundle, true);
        MainManager::SpritePtr sprite = co_await std::move(balloonLoad);
        if (!self) {
            co_return;
        }
        // The count was taken before the waits, and RemoveLandingComponents may have emptied the
        // lists since, so the index is tested again. The rope list gets the same test below.
        if (i < placeToMapAnimatedBalloonSprites.size()) {
            if (engine::SpriteRenderer* renderer = placeToMapAnimatedBalloonSprites[i].Get()) {
                // A picture that failed to load leaves the template's own sprite in place, while
                // the position is applied either way.
                if (sprite) {
                    renderer->SetSprite(sprite);
                }
                engine::Transform::Of(renderer->gameObject())->SetLocalPosition(balloon.balloonPosition);
            }
        }
        auto ropeLoad = MainManager::LoadSpriteBaseAsync(kRopeSprite, kFolder, kBundle, true);
        MainManager::SpritePtr rope = co_await std::move(ropeLoad);
        if (!self) {
            co_return;
        }
        if (i < placeToMapAnimatedRopeSprites.size()) {
            if (engine::SpriteRenderer* renderer = placeToMapAnimatedRopeSprites[i].Get()) {
                if (rope) {
                    renderer->SetSprite(rope);
                }
                engine::Transform* transform = engine::Transform::Of(renderer->gameObject());
                transform->SetLocalScale(balloon.balloonRopeScale);
                transform->SetLocalEulerAngles(balloon.balloonRopeRotation);
            }
        }
    }
    // The loop above may have suspended, so the map object is looked up afresh before its shadow
    // is read.
    mapObject = mapObjectBehaviour.Get();
    engine::SpriteRenderer* shadow = mapObject != nullptr ? mapObject->shadow.Get() : nullptr;
    engine::Transform* own = engine::Transform::Of(gameObject());
    const auto dressShadow = [&](engine::Ref<engine::Transform>& container, engine::Ref<engine::SpriteRenderer>& sprite,
                                 float scale) {
        engine::Transform* box = container.Get();
        if (box == nullptr) {
            return;
        }
        // Makes the rig's shadow a copy of the animal's real one: same sprite, scale and rotation.
        // Its offset is the real shadow's local position minus the animal's own local position,
        // and the descent later subtracts this offset again to find where the container must end.
        if (engine::SpriteRenderer* renderer = sprite.Get(); renderer != nullptr && shadow != nullptr) {
            const engine::Transform* from = engine::Transform::Of(shadow->gameObject());
            renderer->SetSprite(shadow->sprite());
            engine::Transform* to = engine::Transform::Of(renderer->gameObject());
            to->SetLocalScale(from->localScale());
            to->SetLocalEulerAngles(from->localEulerAngles());
            to->SetLocalPosition(from->localPosition() - (own != nullptr ? own->localPosition() : Vector3{}));
        }
        box->SetLocalScale({scale, scale, scale});
        // The container starts at the real shadow's world position shifted by the configured
        // offset. Without a real shadow it stays where the template put it.
        if (shadow != nullptr) {
            box->SetPosition(engine::Transform::Of(shadow->gameObject())->position() + m_Info.shadowOffsetStart);
        }
        box->gameObject().SetActive(true);
    };
    // The two shadows start at opposite extremes, the small one at scale 0 and the big one at
    // scale 2. Both are brought to 1 during the descent, so they meet at the real shadow's size.
    dressShadow(placeToMapAnimatedShadowSmallContainerTransform, placeToMapAnimatedShadowSmallSprite, 0.f);
    dressShadow(placeToMapAnimatedShadowBigContainerTransform, placeToMapAnimatedShadowBigSprite, 2.f);
    // Runs after the last wait, so the draw orders follow the map object's current order and not
    // the one it had when preparation began.
    SortLanding();
    // The rig and the figure have separate animators and both need the flag. The figure's is
    // cleared shortly before touch-down, the rig's only at touch-down.
    if (engine::Animator* animator = swayAnimator.Get()) {
        animator->SetEnabled(true);
        SetWalkerAnimatorBool(animator, swayB_ID, true);
    }
    // The figure gets the same local start as the box, so it hangs there before the first step
    // moves it.
    if (engine::Transform* animation = animationTransform.Get()) {
        animation->SetLocalPosition(m_Info.placeToMapAnimationPositionStart);
    }
    if (mapObject != nullptr && mapObject->baseMapObjectBehaviour) {
        SetWalkerAnimatorBool(*mapObject->baseMapObjectBehaviour, swayB_ID, true);
    }
}

void SanctuaryAnimalBehaviour::SortLanding() {
    const SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const int baseOrder = mapObject != nullptr ? mapObject->sortingOrder() : 0;
    // The front order is the next to last one in the map object's run of orders. With a base of
    // 100 and a run of 10 it is 100 + 10 - 2 = 108.
    const int frontOrder = baseOrder + (mapObject != nullptr ? mapObject->maxSortingOrderCount : 1) - 2;
    const std::size_t count = std::min(m_Info.balloons.size(), placeToMapAnimatedBalloonSprites.size());
    for (std::size_t i = 0; i < count; ++i) {
        const BalloonInfo& balloon = m_Info.balloons[i];
        // A balloon goes to the front only if it lies nearer than z -0.5 and has no offset of its
        // own. An explicit offset wins over depth: with a base of 100, z -1 and offset 3 the order
        // is 103, not the front one.
        const int order = balloon.balloonPosition.z < -0.5f && balloon.sortingOrderOffset == 0
                              ? frontOrder
                              : baseOrder + balloon.sortingOrderOffset;
        if (engine::SpriteRenderer* renderer = placeToMapAnimatedBalloonSprites[i].Get()) {
            renderer->SetSortingOrder(order);
        }
        if (i < placeToMapAnimatedRopeSprites.size()) {
            // The rope takes its balloon's order, so other objects are not drawn between the two.
            if (engine::SpriteRenderer* rope = placeToMapAnimatedRopeSprites[i].Get()) {
                rope->SetSortingOrder(order);
            }
        }
    }
    const engine::SpriteRenderer* shadow = mapObject != nullptr ? mapObject->shadow.Get() : nullptr;
    for (engine::SpriteRenderer* renderer :
         {placeToMapAnimatedShadowSmallSprite.Get(), placeToMapAnimatedShadowBigSprite.Get()}) {
        if (renderer != nullptr && shadow != nullptr) {
            renderer->SetSortingOrder(baseOrder);
        }
    }
}

// --- the steps -------------------------------------------------------------------------------------------

void SanctuaryAnimalBehaviour::Start_PlaceToMapAnimation() {
    // Water landings leave here, before any land tween is started. The two chains do not meet
    // again until End_PlaceToMapAnimation.
    if (m_Info.isPlaceAnimationOnWater) {
        StartWater_PlaceToMapAnimation();
        return;
    }
    const float t1 = Seconds(m_Info.placeToMapAnimationTimeStep1);
    // On land, step 2 follows the touch-down, but half of it also sets how early the figure stops
    // swaying: with the default 2 and 1 seconds that is 2 - 0.5 * 1 = 1.5 seconds into the
    // descent. If half of step 2 exceeds step 1, the lower bound of 0 stops the sway at once.
    const float t2 = Seconds(m_Info.placeToMapAnimationTimeStep2);
    engine::Ref<SanctuaryAnimalBehaviour> self = this;
    // The animal's own object already stands at its place on the island. Only the rig and the
    // figure travel, so this position is the end of their path.
    const Vector3 landing = engine::Transform::Of(gameObject())->position();
    engine::Transform* box = placeToMapAnimatedObject.Get();
    const Vector3 boxStart = box != nullptr ? box->position() : landing;
    // The box's arrival is the touch-down; without a box the descent still
    // takes its time, so the landing always ends.
    StartRoutine(Tween::Move(t1, placeToMapAnimatedObject, Line(boxStart, landing), std::nullopt, [self] {
        if (SanctuaryAnimalBehaviour* animal = self.Get()) {
            animal->PlaceAnimal_PlaceToMapAnimation();
        }
    }));
    if (animationTransform) {
        // The figure follows the very same line in the same time as the box, which keeps the two
        // together although each has its own tween.
        StartRoutine(Tween::Move(t1, animationTransform, Line(boxStart, landing)));
    }
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    engine::SpriteRenderer* shadow = mapObject != nullptr ? mapObject->shadow.Get() : nullptr;
    const auto descend = [&](const engine::Ref<engine::Transform>& container,
                             const engine::Ref<engine::SpriteRenderer>& sprite) {
        engine::Transform* transform = container.Get();
        if (transform == nullptr) {
            return;
        }
        StartRoutine(Tween::Scale(t1, container, {1.f, 1.f, 1.f}));
        if (shadow != nullptr) {
            // The sprite sits off its container's origin, so the container must stop short by that
            // offset for the sprite to cover the real shadow. With the real shadow at x 5 and a
            // sprite offset of 0.2 the container ends at 4.8, and at scale 1 the sprite is drawn
            // at 5.
            const Vector3 spriteLocal =
                sprite ? engine::Transform::Of(sprite->gameObject())->localPosition() : Vector3{};
            const Vector3 end = engine::Transform::Of(shadow->gameObject())->position() - spriteLocal;
            StartRoutine(Tween::Move(t1, container, Line(transform->position(), end)));
        }
    };
    descend(placeToMapAnimatedShadowSmallContainerTransform, placeToMapAnimatedShadowSmallSprite);
    descend(placeToMapAnimatedShadowBigContainerTransform, placeToMapAnimatedShadowBigSprite);
    // The animal stops swaying in its box shortly before it touches down.
    StartRoutine(Tween::Base(0.f, [](float) {}, std::nullopt, [self] {
        // The weak handle guards against an animal removed during the delay, as in the other
        // callbacks of the chain.
        if (SanctuaryAnimalBehaviour* animal = self.Get()) {
            if (SanctuaryMapObjectBehaviour* map = animal->mapObjectBehaviour.Get(); map && map->baseMapObjectBehaviour) {
                SetWalkerAnimatorBool(*map->baseMapObjectBehaviour, swayB_ID, false);
            }
        }
    }, 0.f, {}, std::max(0.f, t1 - 0.5f * t2)));
}

// The touch-down, run when the box arrives. It settles the figure and the shadows at their exact
// final values, then starts the balloons' recovery, whose end leads to
// BalloonUp_PlaceToMapAnimation.
void SanctuaryAnimalBehaviour::PlaceAnimal_PlaceToMapAnimation() {
    const float t2 = Seconds(m_Info.placeToMapAnimationTimeStep2);
    const float t3 = Seconds(m_Info.placeToMapAnimationTimeStep3);
    engine::Ref<SanctuaryAnimalBehaviour> self = this;
    for (engine::Transform* container : {placeToMapAnimatedShadowSmallContainerTransform.Get(),
                                         placeToMapAnimatedShadowBigContainerTransform.Get()}) {
        if (container != nullptr) {
            container->SetLocalScale({1.f, 1.f, 1.f});
        }
    }
    if (engine::Transform* animation = animationTransform.Get()) {
        // Zero is the figure's resting place under its parent. Setting it outright removes
        // whatever difference the world-space descent left.
        animation->SetLocalPosition({});
    }
    if (engine::Animator* animator = swayAnimator.Get()) {
        SetWalkerAnimatorBool(animator, swayB_ID, false);
    }
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject != nullptr && mapObject->baseMapObjectBehaviour) {
        SetWalkerAnimatorBool(*mapObject->baseMapObjectBehaviour, swayB_ID, false);
    }
    engine::Transform* balloons = placeToMapAnimatedBalloons.Get();
    // The group moves from wherever it is now to local zero, which is exactly where the rise
    // begins, so there is no jump between the two steps.
    const Vector3 balloonsStart = balloons != nullptr ? balloons->localPosition() : Vector3{};
    StartRoutine(Tween::Move(t2, placeToMapAnimatedBalloons, Line(balloonsStart, {}), std::nullopt, [self] {
        if (SanctuaryAnimalBehaviour* animal = self.Get()) {
            animal->BalloonUp_PlaceToMapAnimation();
        }
    }, 0.f, true));
    // Each balloon also moves within the group, from the place preparation gave it to its
    // configured end. This takes step 3's time but starts now, so when step 3 is longer than step
    // 2 it continues while the whole group is already rising.
    const std::size_t count = std::min(m_Info.balloons.size(), placeToMapAnimatedBalloonSprites.size());
    for (std::size_t i = 0; i < count; ++i) {
        const BalloonInfo& balloon = m_Info.balloons[i];
        if (engine::SpriteRenderer* sprite = placeToMapAnimatedBalloonSprites[i].Get()) {
            StartRoutine(Tween::Move(t3, engine::Transform::Of(sprite->gameObject()),
                                     Line(balloon.balloonPosition, balloon.balloonPositionEnd), std::nullopt, {}, 0.f,
                                     true));
        }
        if (i < placeToMapAnimatedRopeSprites.size()) {
            if (engine::SpriteRenderer* rope = placeToMapAnimatedRopeSprites[i].Get()) {
                StartRoutine(Tween::Rotate(t3, engine::Transform::Of(rope->gameObject()), balloon.balloonRopeRotation,
                                           {}, placeToMapAnimatedRopeEndEasying));
            }
        }
    }
    if (SanctuaryMapObjectManager* manager = SanctuaryMapObjectManager::Singleton(); manager && mapObject) {
        // The effect covers one tile more than the footprint in each direction: a 2 by 2 animal
        // gets a 3 by 3 effect.
        const engine::Vector2Int size = mapObject->size();
        manager->LandingEffectPlay({size.x + 1, size.y + 1}, engine::Transform::Of(gameObject())->position());
    }
}

void SanctuaryAnimalBehaviour::BalloonUp_PlaceToMapAnimation() {
    const float t3 = Seconds(m_Info.placeToMapAnimationTimeStep3);
    const float t4 = Seconds(m_Info.placeToMapAnimationTimeStep4);
    engine::Ref<SanctuaryAnimalBehaviour> self = this;
    // The rise, not the fade, ends the landing: End_PlaceToMapAnimation runs when this move
    // completes.
    StartRoutine(Tween::Move(t3, placeToMapAnimatedBalloons, Line({}, m_Info.placeToMapAnimationPositionBalloonsEnd),
                             std::nullopt, [self] {
                                 if (SanctuaryAnimalBehaviour* animal = self.Get()) {
                                     animal->End_PlaceToMapAnimation();
                                 }
                             }, 0.f, true));
    // The tween gets its own list of balloons and ropes, because End_PlaceToMapAnimation empties
    // the member lists and the fade may still be running then.
    std::vector<engine::Ref<engine::SpriteRenderer>> fading = placeToMapAnimatedBalloonSprites;
    fading.insert(fading.end(), placeToMapAnimatedRopeSprites.begin(), placeToMapAnimatedRopeSprites.end());
    const engine::AnimationCurve curve = placeToMapAnimatedAlphaEndEasying;
    StartRoutine(Tween::Base(t4, [fading, curve](float k) {
        // The default curve falls from 1 to 0, so its value is used directly as the alpha. The
        // fade is delayed to finish together with the rise: with 1 second of rise and 0.5 of fade
        // it starts after 0.5 seconds. A fade longer than the rise starts at once.
        const float alpha = curve.Evaluate(k);
        for (const engine::Ref<engine::SpriteRenderer>& sprite : fading) {
            Tween::AlphaSprite(sprite.Get(), alpha);
        }
    }, std::nullopt, {}, 0.f, {}, std::max(0.f, t3 - t4)));
}

void SanctuaryAnimalBehaviour::StartWater_PlaceToMapAnimation() {
    const float t2 = Seconds(m_Info.placeToMapAnimationTimeStep2);
    engine::Ref<SanctuaryAnimalBehaviour> self = this;
    // The rig's shadows were switched on during preparation, and a water landing does not use
    // them.
    SetActive(placeToMapAnimatedShadowSmallContainerTransform, false);
    SetActive(placeToMapAnimatedShadowBigContainerTransform, false);
    const Vector3 landing = engine::Transform::Of(gameObject())->position();
    engine::Transform* box = placeToMapAnimatedObject.Get();
    const Vector3 from = box != nullptr ? box->position() : landing;
    // Only the figure moves, from the box's position down to the landing place, while the box and
    // its balloons stay where they are. The drop takes step 2's time; step 1 plays no part on
    // water.
    StartRoutine(Tween::Move(t2, animationTransform, Line(from, landing), std::nullopt, [self] {
        if (SanctuaryAnimalBehaviour* animal = self.Get()) {
            animal->PlaceAnimalWater_PlaceToMapAnimation();
        }
    }));
}

void SanctuaryAnimalBehaviour::PlaceAnimalWater_PlaceToMapAnimation() {
    const float t3 = Seconds(m_Info.placeToMapAnimationTimeStep3);
    engine::Ref<SanctuaryAnimalBehaviour> self = this;
    // Settles the figure and stops both sways as on land, but starts no balloon moves and no
    // landing effect.
    if (engine::Transform* animation = animationTransform.Get()) {
        animation->SetLocalPosition({});
    }
    if (engine::Animator* animator = swayAnimator.Get()) {
        SetWalkerAnimatorBool(animator, swayB_ID, false);
    }
    if (SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get(); mapObject && mapObject->baseMapObjectBehaviour) {
        SetWalkerAnimatorBool(*mapObject->baseMapObjectBehaviour, swayB_ID, false);
    }
    // An empty tween serves as a pause of step 3's length before the landing ends.
    StartRoutine(Tween::Base(t3, [](float) {}, std::nullopt, [self] {
        if (SanctuaryAnimalBehaviour* animal = self.Get()) {
            animal->End_PlaceToMapAnimation();
        }
    }));
}

void SanctuaryAnimalBehaviour::End_PlaceToMapAnimation() {
    // These three must be hidden before the rig is removed, because the removal clears the
    // references they are reached through.
    SetActive(placeToMapAnimatedShadowSmallContainerTransform, false);
    SetActive(placeToMapAnimatedShadowBigContainerTransform, false);
    SetActive(placeToMapAnimatedBalloons, false);
    RemoveLandingComponents();
    // The state must change before ShowOnIsland: CheckOrderIsActive refuses the shield while the
    // state is WaitEndAnimationPlaceToMap, so in the reverse order the animal would stand there
    // without it.
    state(State::Idle);
    ShowOnIsland();
}

// --- the order shield ------------------------------------------------------------------------------------

void SanctuaryAnimalBehaviour::UpdateOrder(const SanctuaryAnimalOrdersManager::Order* order) {
    // Runs first because it creates or removes the shield, and the icon below can only be set on a
    // shield that exists.
    CheckOrderIsActive(order);
    if (shieldObject && order != nullptr) {
        // An order without items shows the bare shield, not the icon the
        // order before it left.
        if (engine::SpriteRenderer* product = productSpriteRenderer.Get()) {
            product->SetSprite(order->items.empty() ? nullptr
                                                    : MainManager::LoadSpriteIcon(order->items.front().name_id));
        }
    }
}

void SanctuaryAnimalBehaviour::CheckOrderIsActive(const SanctuaryAnimalOrdersManager::Order* order) {
    // Three cases leave the animal without a shield: no order, an order with a timer, and a
    // landing still in progress. The shield is destroyed rather than hidden, and a later call
    // builds it again.
    if (order == nullptr || order->hasTimer() || state() == State::WaitEndAnimationPlaceToMap) {
        RemoveShield();
        return;
    }
    CreateShield();
    // The shield has room for one product, so only the order's first item counts for the icon and
    // the mark.
    if (!order->items.empty()) {
        CheckReadyByOrderItem(order->items.front());
    } else if (engine::SpriteRenderer* ready = productReadySpriteRenderer.Get()) {
        // With no item nothing can be ready, and a mark left from an earlier order has to go.
        ready->gameObject().SetActive(false);
    }
}

void SanctuaryAnimalBehaviour::CreateShield() {
    // An existing shield is kept as it is, so this may be called on each order update. Its icon
    // and mark are refreshed by the callers.
    if (shieldObject || !shieldPrefab.IsObject()) {
        return;
    }
    engine::GameObject* shield = engine::ObjectTemplateBuilder::BuildParsed(shieldPrefab, &gameObject()).root;
    if (shield == nullptr) {
        return;
    }
    shieldObject = shield;
    shieldTransform = engine::Transform::Of(*shield);
    // The place comes from the animal's configuration, in the local space of its object, with z
    // fixed at 0.
    shieldTransform->SetLocalPosition({m_Info.shieldPosition.x, m_Info.shieldPosition.y, 0.f});
    engine::GameObject* product = DirectChild(*shield, "ProductImage");
    engine::GameObject* ready = DirectChild(*shield, "ReadyImage");
    productSpriteRenderer = product != nullptr ? product->GetComponent<engine::SpriteRenderer>() : nullptr;
    productReadySpriteRenderer = ready != nullptr ? ready->GetComponent<engine::SpriteRenderer>() : nullptr;
    SanctuaryMapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    const int order = mapObject != nullptr ? mapObject->sortingOrder() : 0;
    // The shield's own picture too, or other island objects could cover it
    // while its icon stays on top; created first, it stays under the icon.
    for (engine::SpriteRenderer* renderer : {shield->GetComponent<engine::SpriteRenderer>(), productSpriteRenderer.Get(),
                                             productReadySpriteRenderer.Get()}) {
        if (renderer != nullptr) {
            renderer->SetSortingOrder(order);
        }
    }
    // Facing its turned way the animal shows the shield mirrored, the mark
    // on the other side.
    if (mapObject != nullptr && mapObject->parentLocalScaleX() <= 0.f) {
        // Handles only the turned side, because a new shield already has the template's unturned
        // look. Later turns go through OnRotation.
        if (engine::SpriteRenderer* renderer = productSpriteRenderer.Get()) {
            renderer->SetFlipX(true);
        }
        if (engine::SpriteRenderer* renderer = productReadySpriteRenderer.Get()) {
            renderer->SetFlipX(true);
            engine::Transform* transform = engine::Transform::Of(renderer->gameObject());
            Vector3 place = transform->localPosition();
            // The mark is moved as well as flipped, since flipping a sprite does not change its
            // position: x goes to -0.0333333, while y and z keep the template's values.
            place.x = -kReadyMarkX;
            transform->SetLocalPosition(place);
        }
    }
}

void SanctuaryAnimalBehaviour::OnRotation(bool rotated) {
    // Without a shield there is nothing to turn. The side is not lost, as CreateShield reads it
    // from the map object when it builds the next one.
    if (!shieldObject) {
        return;
    }
    if (engine::SpriteRenderer* renderer = productSpriteRenderer.Get()) {
        // Sets both directions explicitly, unlike CreateShield, because the shield may have been
        // mirrored before and must be able to turn back.
        renderer->SetFlipX(rotated);
    }
    if (engine::SpriteRenderer* renderer = productReadySpriteRenderer.Get()) {
        renderer->SetFlipX(rotated);
        engine::Transform* transform = engine::Transform::Of(renderer->gameObject());
        Vector3 place = transform->localPosition();
        place.x = rotated ? -kReadyMarkX : kReadyMarkX;
        transform->SetLocalPosition(place);
    }
}

// May be called with no shield present. The references are cleared before the object is destroyed,
// and the empty shieldObject lets CreateShield build a new one.
void SanctuaryAnimalBehaviour::RemoveShield() {
    engine::GameObject* shield = shieldObject.Get();
    productSpriteRenderer = nullptr;
    productReadySpriteRenderer = nullptr;
    shieldObject = nullptr;
    shieldTransform = nullptr;
    if (shield != nullptr) {
        engine::Object::Destroy(shield);
    }
}

void SanctuaryAnimalBehaviour::CheckReadyByOrderItem(const MainManager::Item& item) {
    engine::SpriteRenderer* ready = productReadySpriteRenderer.Get();
    if (ready == nullptr) {
        return;
    }
    // Holding exactly the requested amount is enough: for an order of 3, a count of 3 is ready and
    // 2 is not. An item without a name is never ready.
    const bool isReady = !item.name_id.empty() && StoragesManager::ItemCount(item.name_id) >= item.amount();
    // The mark is switched on only while the shield itself is visible in the scene. Otherwise it
    // is set off, even if the storage holds enough.
    const bool shown = shieldObject && shieldObject->activeInHierarchy();
    ready->gameObject().SetActive(isReady && shown);
}

// Ignores which item changed and by how much, and works out the mark again from the current order
// and the storage count. It touches the mark only and neither creates nor removes the shield.
void SanctuaryAnimalBehaviour::CheckReady(const std::string& /*name_id*/, int /*count*/) {
    const SanctuaryAnimalOrdersManager::Order* order = CurrentOrder();
    if (order != nullptr && !order->items.empty()) {
        CheckReadyByOrderItem(order->items.front());
    } else if (engine::SpriteRenderer* ready = productReadySpriteRenderer.Get()) {
        ready->gameObject().SetActive(false);
    }
}
