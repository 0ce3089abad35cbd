// What an animal shows around its cycle: the content set up frozen and
// restarted with a stagger (so a farm's animals do not move in step), the
// rate-limited restarts after culling, the food bubble, the product's jump,
// the statue's picture and the clean-up when the animal leaves the map.
#include <algorithm>
#include <cmath>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/AnimalProductBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

// Built on the first call and kept for the program's life. Both loading paths of
// InitSpineOrBakedAnimation pass this list, so they ask for the same clips.
const std::vector<std::string>& AnimalClips() {
    static const std::vector<std::string> clips = {"feed", "produce", "collect", "idle", "idle_fair"};
    return clips;
}

// Null until settings exist, so callers bring their own fallback: 0.1 s between culling restarts,
// true for the loading rule, and 0 for the jump interval, which turns the jump off.
const MainManager::Settings* SettingsOf() { return MainManager::settings ? MainManager::settings.get() : nullptr; }

bool GameInitialised() {
    const MainManager* core = MainManager::Singleton();
    return core != nullptr && core->isInited;
}

// Not the plain opposite of GameInitialised: with isInited and isLoading both set, both functions
// return true. A missing singleton counts as loading.
bool GameLoading() {
    const MainManager* core = MainManager::Singleton();
    return core == nullptr || !core->isInited || core->isLoading;
}

// Used by ScheduleRestart when there is no map registry. The Ref is resolved after the wait, so an
// animal destroyed meanwhile is skipped. pendingRestartTime is cleared before the restart because
// the restart may schedule another and set it again.
engine::Routine WaitThen(double seconds, engine::Ref<BaseAnimalBehaviour> animal, bool restart) {
    co_await engine::WaitForSeconds(std::max(seconds, 0.0));
    if (BaseAnimalBehaviour* self = animal.Get()) {
        self->pendingRestartTime = 0;
        if (restart) {
            self->ResetNormalSpeedOfAnimation();
        }
    }
}

// Follows an immediate restart made while the game loads: after the given number of frame ends,
// ResetNormalSpeedOfAnimation takes the animator out of AlwaysAnimate again.
engine::Routine AfterFrameEnds(int count, engine::Ref<BaseAnimalBehaviour> animal) {
    for (int i = 0; i < count; ++i) {
        co_await engine::EndOfFrame();
    }
    if (BaseAnimalBehaviour* self = animal.Get()) {
        self->ResetNormalSpeedOfAnimation();
    }
}

// Orders the restart heap with the earliest due time at its front.
struct LaterRestart {
    // The standard heap functions keep the greatest element in front, so "greater" here means
    // later: of due times 5 and 3, the 3 stands first. Equal times fall back to the lower ticket.
    // It is a template because PendingRestart is private to BaseAnimalBehaviour and cannot be
    // named here.
    template <typename T>
    bool operator()(const T& a, const T& b) const {
        return a.due > b.due || (a.due == b.due && a.ticket > b.ticket);
    }
};

// Without a curve the progress itself is the value, which gives a straight line from 0 to 1.
float Evaluate(const std::optional<engine::AnimationCurve>& curve, float t) {
    return curve ? curve->Evaluate(t) : t;
}

// Moves the lying product through one jump, one step a frame. The animal and its product are
// looked up anew after each wait, since either may go while the routine sleeps. A lost animal ends
// the routine at once; a lost product still leads to FinishProductJumpTransition.
engine::Routine JumpTransition(engine::Ref<BaseAnimalBehaviour> animal, float time) {
    BaseAnimalBehaviour* self = animal.Get();
    if (self == nullptr) {
        co_return;
    }
    self->isProductJumping = true;
    float t = 0.f;
    AnimalProductBehaviour* first = self->product.Get();
    // The sideways position and the rotation are read once, before the first step, and hold for
    // the whole jump.
    const float keptX = first != nullptr ? engine::Transform::Of(first->gameObject())->localPosition().x : 0.f;
    const bool rotated = self->mapObjectBehaviour && self->mapObjectBehaviour->isRotated();
    while (true) {
        self = animal.Get();
        if (self == nullptr) {
            co_return;
        }
        AnimalProductBehaviour* product = self->product.Get();
        if (product == nullptr) {
            // Leaves the loop instead of the routine, so that the finish below still clears
            // isProductJumping when the product is gone.
            break;
        }
        // Progress grows by the frame's share of the duration: at 0.5 s and frames of 0.1 s each
        // step adds 0.2, so five steps reach 1. A duration of zero or less finishes in a single
        // step and avoids the division.
        const float step = time > 0.f ? engine::Time::deltaTime() / time : 1.f;
        t = std::min(t + step, 1.f);
        const float sx = Evaluate(self->productJumpingEasingScaleX, t);
        const float sy = Evaluate(self->productJumpingEasingScaleY, t);
        const float h = Evaluate(self->productJumpingEasingPositionY, t);
        engine::Transform* at = engine::Transform::Of(product->gameObject());
        at->SetLocalScale(engine::Vector3{sx, sy, 0.f});
        // 0.25 is the height at which FinishProductJumpTransition leaves the product, so the
        // curve's value counts as height above that rest position.
        at->SetLocalPosition(engine::Vector3{keptX, h + 0.25f, 0.f});
        if (product->spriteRenderer) {
            product->spriteRenderer->SetFlipX(rotated);
        }
        // Tested before the wait, so the last pose and the finish fall in the same frame.
        if (t >= 1.f) {
            break;
        }
        co_await engine::Wait::Frames(1);
    }
    if (BaseAnimalBehaviour* done = animal.Get()) {
        done->FinishProductJumpTransition();
    }
}

}  // namespace

engine::Transform* BaseAnimalBehaviour::cachedTransform() { return engine::Transform::Of(gameObject()); }

// --- content ----------------------------------------------------------------------------

void BaseAnimalBehaviour::InitSpineOrBakedAnimation() {
    // A stone animal shows the picture loaded by CreateStatue and needs no moving content.
    if (m_Age == Age::Stone) {
        return;
    }
    BaseMapObjectBehaviour* base = Base();
    if (base == nullptr) {
        return;
    }
    base->StartRoutine(base->InitSpineBakedAnimation());
    // Read straight after the routine is started: what the base holds at this moment decides
    // between the baked branch and the loading branch below.
    bakedSpineAnimationObject = base->bakedSpineAnimation;
    engine::Ref<BaseAnimalBehaviour> self(this);
    // Handed to loads that may end later, hence the Ref and not a bare this.
    const auto measure = [self] {
        if (BaseAnimalBehaviour* animal = self.Get()) {
            animal->InitShieldPosition();
        }
    };
    if (engine::GameObject* baked = bakedSpineAnimationObject.Get()) {
        skeletonAnimation = baked->GetComponentInChildren<engine::SkeletonAnimation>(true);
        if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
            skeleton->SetTimeScale(0.001f);
        }
        base->UpdateDefaultSpriteBySkeletonAnimation();
        // The collider is reset before the bubble is measured. InitShieldPosition reads the
        // collider's bounds and keeps its first successful result, so a measurement taken earlier
        // would stay.
        if (mapObjectBehaviour) {
            mapObjectBehaviour->ResetCollider(false, {});
        }
        InitShieldPosition();
        CreateCullingBehaviour();
    } else if (mapObjectBehaviour) {
        // With a skeleton asset at hand the animal loads spine animations, otherwise the other
        // kind. Neither way creates the culling hook, which needs a baked object.
        if (MainManagerAssetLoaders::LoadSkeletonDataAsset(base->name_id(), base->name_type(), false)) {
            base->StartRoutine(base->UpdateSkeletonDataAsset(true));
            if (engine::SkeletonAnimation* skeleton = base->skeletonAnimation.Get()) {
                skeleton->SetTimeScale(0.1f);
            }
            // The task runs on its own; its end measures the bubble.
            (void)mapObjectBehaviour->LoadSpineAnimations(true, measure, AnimalClips());
        } else {
            mapObjectBehaviour->LoadAnimations(true, Age::None, measure, AnimalClips());
        }
    }
    // Runs after the content is chosen, because it slows down whatever animator or skeleton it
    // finds and then books the staggered start.
    SetStartAnimationSpeed(false);
    SubscribeMapObject();
}

void BaseAnimalBehaviour::SubscribeMapObject() {
    // The flag is set only once a map object exists, so a call that comes too early leaves the
    // subscription to a later one, and repeated calls do not double the handlers.
    if (m_Subscribed || !mapObjectBehaviour) {
        return;
    }
    m_Subscribed = true;
    engine::Ref<BaseAnimalBehaviour> self(this);
    m_RemoveSubscription = mapObjectBehaviour->OnRemove.Subscribe([self] {
        if (BaseAnimalBehaviour* animal = self.Get()) {
            animal->OnRemove();
        }
    });
    m_RotationSubscription = mapObjectBehaviour->OnRotationAction.Subscribe([self](bool isRotated) {
        BaseAnimalBehaviour* animal = self.Get();
        if (animal == nullptr) {
            return;
        }
        if (engine::SpriteRenderer* icon = animal->foodSpriteRenderer.Get()) {
            icon->SetFlipX(isRotated);
        }
        if (AnimalProductBehaviour* product = animal->product.Get(); product != nullptr && product->spriteRenderer) {
            // The product takes its mirroring from the sign of the root's x scale, while the icon
            // above uses the event's own value.
            engine::GameObject* root = animal->Root();
            product->spriteRenderer->SetFlipX(root != nullptr && engine::Transform::Of(*root)->localScale().x <= 0);
        }
    });
}

// --- the staggered start ----------------------------------------------------------------------

float BaseAnimalBehaviour::NextStartAnimationDelay(float previous, float draw) {
    // Building on the previous delay spreads animals that are set up together: a previous 2.5 and
    // a draw of 1.2 give 3.7, wrapped to 0.7. Exactly 3 is left as it is.
    float delay = draw + previous;
    // The upper bound keeps a huge or infinite value from being counted down in steps of 3; such a
    // value, like NaN, falls through to the 0.1 below.
    while (delay > 3.f && delay < 100.f) {
        delay -= 3.f;
    }
    if (delay < 0.f || delay >= 100.f || !std::isfinite(delay)) {
        delay = 0.1f;
    }
    return delay;
}

void BaseAnimalBehaviour::ScheduleRestart(double seconds) {
    // Two clocks are in use: this field holds server time, while the heap entry below is due on
    // the engine's own time.
    pendingRestartTime = TimeManager::currentTime() + seconds;
    engine::Ref<BaseAnimalBehaviour> self(this);
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager == nullptr) {
        StartRoutine(WaitThen(seconds, self, true));
        return;
    }
    // Run by the map registry: an animal that is inactive now still restarts,
    // and the waiting restarts end with the registry as its routines do.
    ClassState& s = classState;
    // Taken before the push. If the serving routine has ended, entries still in the heap went with
    // it and are dropped, so that a new routine does not run them late.
    const bool running = engine::RoutineScheduler::IsRunning(s.restartRoutine);
    if (!running) {
        s.restarts.clear();
    }
    // A negative wait is due at once, yet the recorded frame number still holds it back until a
    // later frame.
    s.restarts.push_back(PendingRestart{engine::Time::time() + std::max(seconds, 0.0), engine::Time::frameCount(),
                                        ++s.nextRestartTicket, self});
    std::push_heap(s.restarts.begin(), s.restarts.end(), LaterRestart{});
    // Started only when none is running, so one routine serves all waiting animals however many
    // restarts are booked.
    if (!running) {
        s.restartRoutine = manager->StartRoutine(RestartsRoutine());
    }
}

// Waits a frame before its first look and ends itself once the heap is empty; the next
// ScheduleRestart then starts a new one.
engine::Routine BaseAnimalBehaviour::RestartsRoutine() {
    do {
        co_await engine::NextFrame();
    } while (RunDueRestarts());
}

// Works in two stages: first the due entries are taken off the heap, then they run. Running them
// while popping would let a restart that books another change the heap under the loop.
bool BaseAnimalBehaviour::RunDueRestarts() {
    std::vector<PendingRestart>& heap = classState.restarts;
    const double now = engine::Time::time();
    const std::int64_t frame = engine::Time::frameCount();
    std::vector<PendingRestart> due;
    std::vector<PendingRestart> askedThisFrame;
    while (!heap.empty() && heap.front().due <= now) {
        // pop_heap moves the earliest entry to the back, from where it is moved out and the
        // emptied slot removed.
        std::pop_heap(heap.begin(), heap.end(), LaterRestart{});
        (heap.back().frame < frame ? due : askedThisFrame).push_back(std::move(heap.back()));
        heap.pop_back();
    }
    // Entries booked in this very frame go back only after the loop; returned inside it, they
    // would be due again at once and the loop would not end.
    for (PendingRestart& back : askedThisFrame) {
        heap.push_back(std::move(back));
        std::push_heap(heap.begin(), heap.end(), LaterRestart{});
    }
    // The heap yields due order, but restarts run in the order asked: with ticket 7 due at 10.0
    // and ticket 4 due at 10.2, a frame at 10.3 runs 4 first.
    std::sort(due.begin(), due.end(),
              [](const PendingRestart& a, const PendingRestart& b) { return a.ticket < b.ticket; });
    // A restart may ask for another (the game not started yet): it joins the
    // heap for a later frame.
    for (const PendingRestart& restart : due) {
        if (BaseAnimalBehaviour* animal = restart.animal.Get()) {
            // Cleared before the restart, because ResetNormalSpeedOfAnimation may book a new one
            // and set the field again; clearing it afterwards would wipe that time.
            animal->pendingRestartTime = 0;
            animal->ResetNormalSpeedOfAnimation();
        }
    }
    // Read after the restarts have run, so one they have just booked keeps the routine going.
    return !classState.restarts.empty();
}

// Slows the animal almost to a stop, then decides when it moves again. A first start waits a
// staggered delay; a return from culling restarts at once or waits for the next free slot. Both
// rules use class-level values, so animals influence each other's timing.
void BaseAnimalBehaviour::SetStartAnimationSpeed(bool isFromCullStateChange) {
    if (m_Age == Age::Stone) {
        ResetNormalSpeedOfAnimation();
        return;
    }
    BaseMapObjectBehaviour* base = Base();
    if (base != nullptr) {
        base->SetAnimatorSpeed(0.001f);
    }
    // The base's skeleton goes first; the one found under the baked object stands in when the base
    // has none.
    engine::SkeletonAnimation* skeleton = base != nullptr && base->skeletonAnimation ? base->skeletonAnimation.Get()
                                                                                     : skeletonAnimation.Get();
    if (skeleton != nullptr) {
        skeleton->SetTimeScale(0.001f);
    }
    bool restarted = false;
    if (isFromCullStateChange) {
        const float interval = SettingsOf() != nullptr ? SettingsOf()->min_interval_after_animal_change_culling : 0.1f;
        const double now = TimeManager::currentTime();
        // Restarts share slots one interval apart. With an interval of 0.1 and the last slot at
        // 10.0, three animals appearing at 10.02 get 10.1, 10.2 and 10.3, so they wait 0.08, 0.18
        // and 0.28 s.
        const double next = lastStartAnimationDelayTime + interval;
        if (next <= now) {
            // The slot is free: this animal takes the present moment as its slot, and the next one
            // counts from here.
            lastStartAnimationDelayTime = now;
            if (base != nullptr) {
                base->SetAnimatorSpeed(1.f);
            }
            if (skeleton != nullptr) {
                skeleton->SetTimeScale(1.f);
            }
            restarted = true;
        } else {
            // The future slot is reserved right away, so that another animal asking in the same
            // frame gets the one after it.
            lastStartAnimationDelayTime = next;
            ScheduleRestart(next - now);
        }
    } else {
        const float delay = NextStartAnimationDelay(lastStartAnimationDelay, engine::Random::Range(0.3f, 2.0f));
        // Stored for the next animal, whose delay is built on this one.
        lastStartAnimationDelay = delay;
        ScheduleRestart(delay);
    }
    if (base != nullptr && base->bakedSpineAnimationAnimator) {
        engine::Animator* baked = base->bakedSpineAnimationAnimator.Get();
        const bool whenLoading = SettingsOf() == nullptr || SettingsOf()->is_animal_change_culling_when_loading;
        if (whenLoading && GameLoading()) {
            // While the game loads, the animator runs whether seen or not.
            // ResetNormalSpeedOfAnimation later returns it to CullCompletely.
            baked->SetCullingMode(engine::Animator::CullingMode::AlwaysAnimate);
            // An immediate restart has booked nothing that would bring the culling mode back, so a
            // separate routine does it after five frame ends. In the other cases the scheduled
            // restart does.
            if (restarted) {
                engine::Ref<BaseAnimalBehaviour> self(this);
                if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
                    manager->StartRoutine(AfterFrameEnds(5, self));
                }
            }
        }
        baked->SetTrigger(animatorResetTimeT_ID);
    }
}

void BaseAnimalBehaviour::ResetNormalSpeedOfAnimation() {
    BaseMapObjectBehaviour* base = Base();
    if (base != nullptr && base->bakedSpineAnimationAnimator) {
        // Put back before the test below, so the culling mode is restored even when the speed has
        // to wait.
        base->bakedSpineAnimationAnimator->SetCullingMode(engine::Animator::CullingMode::CullCompletely);
    }
    // An active animal waits until the game is initialised. An inactive one gets its normal speed
    // at once, without further retries.
    if (GameInitialised() || !gameObject().activeInHierarchy()) {
        if (base != nullptr) {
            base->SetAnimatorSpeed(1.f);
            // The base's skeleton is sped up only when it has its data asset.
            if (engine::SkeletonAnimation* skeleton = base->skeletonAnimation.Get();
                skeleton != nullptr && skeleton->skeletonDataAsset()) {
                skeleton->SetTimeScale(1.f);
            }
        }
        if (engine::SkeletonAnimation* own = skeletonAnimation.Get()) {
            own->SetTimeScale(1.f);
        }
        MapObjectsManager::FixSkeletonCullingMapObject(base);
        return;
    }
    // Not initialised yet: asks again in a second, and so on until the test above passes.
    ScheduleRestart(1.0);
}

void BaseAnimalBehaviour::CreateCullingBehaviour() {
    // One hook per baked object. RemoveBakedAnimation empties this reference, so a later baked
    // object can be hooked again.
    if (animatorCulling) {
        return;
    }
    const BaseMapObjectBehaviour* base = Base();
    engine::GameObject* baked = base != nullptr ? base->bakedSpineAnimation.Get() : nullptr;
    if (baked == nullptr) {
        return;
    }
    SkeletonCullingBehaviour* culling = baked->GetComponent<SkeletonCullingBehaviour>();
    if (culling == nullptr) {
        culling = baked->AddComponent<SkeletonCullingBehaviour>();
    }
    animatorCulling = culling;
    engine::Ref<BaseAnimalBehaviour> self(this);
    m_CullSubscription = culling->OnCullStateChanged.Subscribe(
        [self](SkeletonCullingBehaviour* hook, SkeletonCullingBehaviour::CullState prev,
               SkeletonCullingBehaviour::CullState next) {
            if (BaseAnimalBehaviour* animal = self.Get()) {
                animal->OnCullStateChanged(hook, prev, next);
            }
        });
}

void BaseAnimalBehaviour::OnCullStateChanged(SkeletonCullingBehaviour* cullingBehaviour,
                                             SkeletonCullingBehaviour::CullState prevState,
                                             SkeletonCullingBehaviour::CullState /*newState*/) {
    // Goes by the hook's present state and not by the reported new one, so a report that has been
    // overtaken by another change starts nothing.
    if (cullingBehaviour == nullptr || cullingBehaviour->cullState() != SkeletonCullingBehaviour::CullState::Visible) {
        return;
    }
    // A previous state of Undefined is the first report, not a return into view, and so gets the
    // staggered start instead of the rate-limited restart.
    SetStartAnimationSpeed(prevState != SkeletonCullingBehaviour::CullState::Undefined);
}

// --- the food bubble -----------------------------------------------------------------------------

void BaseAnimalBehaviour::InitShieldPosition() {
    // The first successful measurement is kept; later calls, such as the end of a load, change
    // nothing.
    if (m_IsShieldPositionInited) {
        return;
    }
    const BaseMapObjectBehaviour* base = Base();
    const engine::SpriteRenderer* sprite = base != nullptr ? base->spriteRenderer.Get() : nullptr;
    // An active animal whose picture has not arrived leaves the flag unset, so a later call can
    // measure. An inactive one is measured even without a picture.
    if (sprite == nullptr || (!sprite->sprite() && gameObject().activeInHierarchy())) {
        return;
    }
    engine::PolygonCollider2D* collider =
        mapObjectBehaviour ? mapObjectBehaviour->gameObject().GetComponent<engine::PolygonCollider2D>() : nullptr;
    shieldLocalPosition = engine::Vector3{};
    if (collider != nullptr) {
        // The collider is switched on just to read its bounds and then returned to its former
        // state, because whether it takes taps is decided elsewhere.
        const bool wasEnabled = collider->enabled();
        collider->SetEnabled(true);
        const engine::Bounds bounds = collider->bounds();
        engine::GameObject* holder = collider->gameObject().parent();
        const float parentY = holder != nullptr ? engine::Transform::Of(*holder)->position().y : 0.f;
        // World top minus the holder's world height gives an offset for the bubble: a top at 7.5
        // over a holder at 6.0 puts it at 1.5.
        shieldLocalPosition.y = bounds.max().y - parentY;
        collider->SetEnabled(wasEnabled);
    } else {
        // Without a fitted collider the picture's top stands for it.
        const engine::Bounds bounds = sprite->bounds();
        engine::GameObject* root = Root();
        const float rootY = root != nullptr ? engine::Transform::Of(*root)->position().y : 0.f;
        shieldLocalPosition.y = bounds.max().y - rootY;
    }
    // A bubble made before the measurement is moved now, in height only. One made later reads
    // shieldLocalPosition in CreateShieldFood.
    if (engine::GameObject* bubble = foodShieldObject.Get()) {
        engine::Transform* at = engine::Transform::Of(*bubble);
        engine::Vector3 local = at->localPosition();
        local.y = shieldLocalPosition.y;
        at->SetLocalPosition(local);
    }
    m_IsShieldPositionInited = true;
}

void BaseAnimalBehaviour::CreateShieldFood() {
    const auto made = MainManagerAssetLoaders::LoadPrefab(FOOD_SHIELD_TEMPLATE);
    engine::GameObject* root = Root();
    // Without template or root the reference stays empty, so the next UpdateShieldFood tries again
    // while the animal can be fed.
    if (!made || root == nullptr) {
        return;
    }
    engine::GameObject* bubble = engine::ObjectTemplateBuilder::Build(*made, root).root;
    if (bubble == nullptr) {
        return;
    }
    foodShieldObject = bubble;
    foodShieldSpriteRenderer = bubble->GetComponent<engine::SpriteRenderer>();
    // The food icon is expected as the bubble's first child; without it the bubble appears with
    // its face alone.
    engine::GameObject* icon = bubble->childCount() > 0 ? bubble->GetChild(0) : nullptr;
    foodSpriteRenderer = icon != nullptr ? icon->GetComponent<engine::SpriteRenderer>() : nullptr;
    const BaseMapObjectBehaviour* base = Base();
    // Drawing order is built up from the animal's picture: with the animal at 10 the bubble's face
    // gets 11 and the icon 12.
    const int order = base != nullptr && base->spriteRenderer ? base->spriteRenderer->sortingOrder() : 0;
    if (engine::SpriteRenderer* shield = foodShieldSpriteRenderer.Get()) {
        // The template names its parts; the bubble's face is the map picture of its name.
        if (!shield->sprite()) {
            shield->SetSprite(MainManager::LoadSpriteBase(FOOD_SHIELD_TEMPLATE, "Map", true));
        }
        shield->SetSortingOrder(order + 1);
    }
    if (engine::SpriteRenderer* food = foodSpriteRenderer.Get()) {
        if (m_Food) {
            food->SetSprite(MainManager::LoadSpriteIcon(m_Food->name_id, true));
        }
        food->SetSortingOrder(order + 2);
        food->SetFlipX(engine::Transform::Of(*root)->localScale().x <= 0);
        // The icon sits in the middle of the bubble's face.
        if (const engine::SpriteRenderer* shield = foodShieldSpriteRenderer.Get(); shield != nullptr && shield->sprite()) {
            const engine::Bounds face = shield->bounds();
            const float bubbleY = engine::Transform::Of(*bubble)->position().y;
            // The face's centre is in world space, so the bubble's own height is taken off to get
            // a local one, plus 0.1 upwards.
            engine::Transform::Of(food->gameObject())->SetLocalPosition(engine::Vector3{0.f, face.center.y - bubbleY + 0.1f, 0.f});
        }
    }
    engine::Transform* at = engine::Transform::Of(*bubble);
    engine::Vector3 local = at->localPosition();
    // Still zero if nothing has been measured; InitShieldPosition then lifts the bubble once it
    // can.
    local.y = shieldLocalPosition.y;
    at->SetLocalPosition(local);
}

bool BaseAnimalBehaviour::isFoodShieldShown() const {
    const engine::GameObject* bubble = foodShieldObject.Get();
    // Looks at the bubble's own switch only, so it stays true while a parent object is inactive.
    return bubble != nullptr && bubble->activeSelf();
}

// Tells two cases apart: an animal that cannot be fed loses its bubble altogether, while one that
// can be fed but is covered by its menu, the main tutorial or a blocked tap keeps the object and
// merely hides it.
void BaseAnimalBehaviour::UpdateShieldFood() {
    const bool feedable = canFeed();
    if (!feedable) {
        RemoveShieldFood();
        return;
    }
    if (!foodShieldObject) {
        CreateShieldFood();
    }
    engine::GameObject* bubble = foodShieldObject.Get();
    if (bubble == nullptr) {
        return;
    }
    const BaseMapObjectBehaviour* base = Base();
    const RadialUIBehaviour* menu = RadialUIBehaviour::Current();
    // The radial menu counts only when it is open on this animal's root; a menu on another object
    // leaves the bubble visible.
    const bool menuOnMe = menu != nullptr && menu->m_Press && menu->m_Press.Get() == Root();
    const bool mainTutorial = TutorialManager::m_IsTutorial() &&
                              TutorialManager::currentTutorialType() == TutorialManager::TutorialType::MainTutorial;
    const bool shown = base != nullptr && base->isInteractable() && feedable && !menuOnMe && !mainTutorial;
    // Switched only on a real change, as this may run again and again with the same result.
    if (bubble->activeSelf() != shown) {
        bubble->SetActive(shown);
    }
}

void BaseAnimalBehaviour::RemoveShieldFood() {
    if (engine::GameObject* bubble = foodShieldObject.Get()) {
        engine::Object::Destroy(bubble);
    }
    // The references are emptied along with the object, since UpdateShieldFood builds a new bubble
    // only when foodShieldObject is empty.
    foodShieldObject.Reset();
    foodShieldSpriteRenderer.Reset();
    foodSpriteRenderer.Reset();
}

// --- the product's jump -----------------------------------------------------------------------------

void BaseAnimalBehaviour::UpdateProductJump() {
    const float interval = SettingsOf() != nullptr ? SettingsOf()->product_jump_animation_interval : 0.f;
    // An interval of zero or less means no jumping, and the return also protects the division by
    // the interval further down.
    if (interval <= 0.f || !product) {
        return;
    }
    const double now = TimeManager::currentTime();
    if (now < productJumpLastTime + interval) {
        return;
    }
    double a = 0;
    // Zero means that no jump has been started yet. The first one is timed from ts, less a random
    // part of the interval, so that products do not all jump together.
    if (productJumpLastTime == 0) {
        productJumpRandomTime = engine::Random::Range(0.f, interval);
        a = (now - ts) - productJumpRandomTime;
    } else {
        // Later jumps come an interval plus the random part after the last one: with interval 5,
        // random part 2 and a jump at 100, the next is possible from 107.
        a = (now - productJumpLastTime - productJumpRandomTime) - interval;
    }
    if (!(a > 0)) {
        return;
    }
    const double n = std::floor(a / interval);
    const float span = static_cast<float>(n) * interval;
    // A jump starts only within 0.1 s after a whole number of intervals. Continuing the example,
    // 107.05 leaves 0.05 and jumps; 107.5 leaves 0.5 and waits for the window at 112.
    if (a - static_cast<double>(span) <= 0.1) {
        StartJumpAnimation();
    }
}

void BaseAnimalBehaviour::StartJumpAnimation() {
    // A jump still under way is stopped first, so that two routines never set the same product's
    // scale and position.
    if (productJumpRoutine.IsValid()) {
        StopRoutine(productJumpRoutine);
        productJumpRoutine = {};
    }
    AnimalProductBehaviour* lying = product.Get();
    if (lying == nullptr || !lying->gameObject().activeInHierarchy()) {
        return;
    }
    productJumpRoutine = StartRoutine(JumpTransition(engine::Ref<BaseAnimalBehaviour>(this), productJumpingTime));
    // Besides spacing the next jump, a value other than zero tells UpdateProductJump that the
    // first one is done.
    productJumpLastTime = TimeManager::currentTime();
}

// Sets a fixed resting pose whatever the curves ended on. The depth scale has to return to 1
// because the jump holds it at 0. The flag is cleared even if the product has gone.
void BaseAnimalBehaviour::FinishProductJumpTransition() {
    productJumpRoutine = {};
    if (AnimalProductBehaviour* lying = product.Get()) {
        engine::Transform* at = engine::Transform::Of(lying->gameObject());
        at->SetLocalScale(engine::Vector3{1.f, 1.f, 1.f});
        at->SetLocalPosition(engine::Vector3{0.f, 0.25f, 0.f});
        if (lying->spriteRenderer) {
            lying->spriteRenderer->SetFlipX(mapObjectBehaviour && mapObjectBehaviour->isRotated());
        }
    }
    isProductJumping = false;
}

// --- the statue -----------------------------------------------------------------------------------------

namespace {

// The name is taken by value because the routine outlives the caller's temporary string. After the
// load the animal is looked up again, as it may have been removed meanwhile.
engine::Routine LoadStatuePicture(engine::Ref<BaseAnimalBehaviour> animal, std::string name_id) {
    BaseAnimalBehaviour* self = animal.Get();
    if (self == nullptr || !self->stoneSpriteRenderer) {
        co_return;
    }
    auto load = MainManager::LoadSpriteBaseAsync(name_id, "Statue", self->stoneSpriteRenderer, std::string(), true);
    const auto picture = co_await std::move(load);
    self = animal.Get();
    if (self == nullptr) {
        co_return;
    }
    if (engine::SpriteRenderer* stone = self->stoneSpriteRenderer.Get()) {
        const BaseMapObjectBehaviour* base =
            self->mapObjectBehaviour ? self->mapObjectBehaviour->baseMapObjectBehaviour.Get() : nullptr;
        stone->SetSortingOrder(base != nullptr && base->spriteRenderer ? base->spriteRenderer->sortingOrder() : 0);
        // If no picture came, the animal's own picture and baked content stay, so the place on the
        // map is not left bare.
        if (picture) {
            stone->SetSprite(picture);
            // The statue shows instead of the animal's own picture.
            if (base != nullptr && base->spriteRenderer) {
                base->spriteRenderer->SetEnabled(false);
            }
            // Comes after the statue's picture is set, so the animation does not vanish before
            // there is something in its place.
            self->RemoveBakedAnimation();
        }
    }
}

}  // namespace

void BaseAnimalBehaviour::CreateStatue() {
    // Repeated calls keep the existing statue; OnRemove empties the reference.
    if (stoneObject) {
        return;
    }
    const auto made = MainManagerAssetLoaders::LoadPrefab(STATUE_TEMPLATE);
    engine::GameObject* root = Root();
    if (!made || root == nullptr) {
        return;
    }
    engine::GameObject* statueObject = engine::ObjectTemplateBuilder::Build(*made, root).root;
    if (statueObject == nullptr) {
        return;
    }
    stoneObject = statueObject;
    stoneSpriteRenderer = statueObject->GetComponentInChildren<engine::SpriteRenderer>(true);
    // Started after stoneSpriteRenderer is set, because the routine gives up at once without a
    // renderer to fill.
    StartRoutine(LoadStatuePicture(engine::Ref<BaseAnimalBehaviour>(this), NameIdOfAnimal()));
}

// --- clean-up --------------------------------------------------------------------------------------------

void BaseAnimalBehaviour::RemoveBakedAnimation() {
    engine::GameObject* baked = bakedSpineAnimationObject.Get();
    if (baked == nullptr) {
        return;
    }
    if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        // The skeleton lets go of its data and state before its object is destroyed.
        skeleton->SetSkeletonDataAsset(nullptr);
        skeleton->ClearState();
    }
    skeletonAnimation.Reset();
    if (BaseMapObjectBehaviour* base = Base()) {
        // The base's references to the same object are dropped too, so that later speed and
        // culling changes skip the destroyed animator.
        base->bakedSpineAnimation.Reset();
        base->bakedSpineAnimationAnimator.Reset();
    }
    animatorCulling.Reset();
    engine::Object::Destroy(baked);
    bakedSpineAnimationObject.Reset();
}

// Called through the map object's OnRemove event, which SubscribeMapObject listens to. The steps
// accept parts that were never made, so an animal without bubble, baked content or statue passes
// through unchanged.
void BaseAnimalBehaviour::OnRemove() {
    RemoveShieldFood();
    RemoveBakedAnimation();
    if (engine::GameObject* stone = stoneObject.Get()) {
        engine::Object::Destroy(stone);
    }
    stoneObject.Reset();
}
