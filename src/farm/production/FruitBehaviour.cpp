/*
 * Runs a tree's fruit from blossom through ripening to its removal, and loads its pictures in the
 * background. Initialize sets the ripe time and starts the clock checks; Update sleeps until that
 * moment, and CheckIsGrown then calls MakeGrown, which swaps the picture, prepares the sway copy
 * and raises OnFruitGrown. Collect and Remove end the fruit, the first after a short animation.
 * During a sway the copy stands in for the fruit's own renderer until OnAnimationEnded swaps them
 * back. Picture loads share a static table of request numbers, so the newest request for a
 * renderer decides what it shows.
 */
#include "src/farm/production/FruitBehaviour.h"

#include <algorithm>
#include <map>

#include "engine/core/DueTimeQueue.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerSprites.h"

namespace {

// Stops at zero once the time has passed: with ts 1000, a clock at 940 gives 60 and a clock at
// 1005 gives 0.
double SecondsTo(double ts) { return std::max(0.0, ts - TimeManager::time()); }

}  // namespace

void FruitBehaviour::Awake() {
    if (!spriteRenderer) {
        spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (!animation) {
        animation = gameObject().GetComponent<engine::Animation>();
    }
}

// Set treeSprite, OnFruitGrown and isResetAppear before this call, since all three may be used
// during it. For the tree id "apple" the pictures are "apple_2" and "apple_3". A startLevel of 0
// stands for the player's current level.
void FruitBehaviour::Initialize(const std::string& name_id, const std::string& treeNameId, double ripeTs,
                                int startLevel, int sortingOrder) {
    gameObject().SetName(name_id);
    blossomSpriteName = treeNameId + "_2";
    grownSpriteName = treeNameId + "_3";
    ts = ripeTs;
    plvl = startLevel != 0 ? startLevel : ProfileManager::level();
    if (!spriteRenderer) {
        spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    }
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        sprite->SetSortingOrder(sortingOrder);
        sprite->FollowSortingOrderOf(treeSprite.Get());
    }
    m_Initialized = true;
    // Growing on the clock: it looks at it from this frame on.
    engine::DueTimeQueue::WakeNow(this);
    // A ripe time already past ripens the fruit right here, which also raises OnFruitGrown. The
    // blossom is then skipped, because asking for it after the ripe picture would make it the
    // newest request and it would win.
    CheckIsGrown();
    if (!hasGrown()) {
        ShowSprite(blossomSpriteName);
    }
    // After ResetAppearAnimation the fruit is set up without its appearing clip.
    if (isResetAppear) {
        return;
    }
    const MainManager* main = MainManager::Singleton();
    // While the game loads, the fruit is made fully opaque directly instead of playing its
    // appearing.
    if (main != nullptr && main->isLoading) {
        if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
            sprite->SetAlpha(1.f);
        }
    } else if (engine::Animation* clips = animation.Get()) {
        clips->Play(ANIMATION_APPEAR_NAME);
    }
    if (engine::Animation* windClips = windAnimation.Get(); windClips != nullptr && windSprite && windSprite->gameObject().activeSelf()) {
        windClips->Play(ANIMATION_APPEAR_NAME);
    }
}

// The condition is tested twice because CheckIsGrown can ripen the fruit in between. A fruit still
// growing asks to be woken slightly ahead of ts, by kEarly, so it does no work each frame while it
// waits.
void FruitBehaviour::Update() {
    if (m_Initialized && !hasGrown() && !isCollected) {
        CheckIsGrown();
    }
    if (m_Initialized && !hasGrown() && !isCollected) {
        engine::DueTimeQueue::WakeAt(this, ts - engine::DueTimeQueue::kEarly);
    } else {
        // Ripe, picked or not set up yet: nothing happens by the clock until
        // the next Initialize.
        SetUpdateWanted(false);
    }
}

// leftTime is refreshed only when the fruit looks at the clock, so a growing fruit's time is
// computed anew here. Otherwise the stored value is returned, which is 0 once ripe.
double FruitBehaviour::CurrentLeftTime() const {
    return m_Initialized && !hasGrown() && !isCollected ? SecondsTo(ts) : leftTime;
}

// Comparing with exactly 0 works because SecondsTo clamps the past to 0. A fruit that has grown is
// left alone, so repeated checks do not ripen it again.
void FruitBehaviour::CheckIsGrown() {
    if (hasGrown()) {
        return;
    }
    leftTime = SecondsTo(ts);
    if (leftTime == 0) {
        MakeGrown();
    }
}

void FruitBehaviour::MakeGrown() {
    GrowingBehaviour::MakeGrown();
    leftTime = 0;
    ShowSprite(grownSpriteName);
    if (engine::GameObject* shine = shineEffect.Get()) {
        engine::Transform::Of(*shine)->SetLocalPosition(fruitCenterPoint);
    }
    // The sway copies the ripe picture; it shows only while it plays.
    if (!wind && !gameObject().IsDestroyed()) {
        engine::GameObject* made = gameObject().CreateChild("FruitWind");
        // Hidden until StartWindAnimation shows it; otherwise the fruit would be drawn twice.
        made->SetActive(false);
        windSprite = made->AddComponent<engine::SpriteRenderer>();
        windSprite->FollowSortingOrderOf(treeSprite.Get());
        wind = made;
    }
    if (engine::SpriteRenderer* copy = windSprite.Get(); copy != nullptr && spriteRenderer) {
        copy->SetSprite(spriteRenderer->sprite());
        copy->SetSortingOrder(spriteRenderer->sortingOrder());
    }
    if (OnFruitGrown) {
        // Raised once: the tree's answer may drop the fruit.
        const std::function<void()> grown = OnFruitGrown;
        // The call goes through a local copy because Collect and Remove set OnFruitGrown to null.
        // If the callback leads to one of them, the function being run stays alive until it
        // returns.
        grown();
    }
}

// isCollected makes a second call harmless and also stops Update and new sways during the delay
// before the object goes. Clearing OnFruitGrown lets go of whatever the callback holds.
void FruitBehaviour::Collect() {
    if (isCollected) {
        return;
    }
    isCollected = true;
    if (engine::GameObject* shine = shineEffect.Get()) {
        engine::Object::Destroy(shine);
    }
    shineEffect = nullptr;
    if (engine::Animation* clips = animation.Get()) {
        clips->Play(ANIMATION_DISAPPEAR_NAME);
    }
    if (engine::GameObject* sway = wind.Get()) {
        sway->SetActive(false);
    }
    OnFruitGrown = nullptr;
    engine::Object::Destroy(&gameObject(), delayDestroy);
}

void FruitBehaviour::Remove() {
    OnFruitGrown = nullptr;
    if (engine::GameObject* shine = shineEffect.Get()) {
        engine::Object::Destroy(shine);
    }
    if (engine::GameObject* sway = wind.Get()) {
        engine::Object::Destroy(sway);
    }
    engine::Object::Destroy(&gameObject());
}

// Mouse hovering passes force as false, so it moves ripe fruit only. A sway already playing is not
// restarted.
void FruitBehaviour::StartWindAnimation(bool force, float startTime) {
    if (isCollected || (!hasGrown() && !force)) {
        return;
    }
    engine::Animation* clips = windAnimation.Get();
    if (clips == nullptr || !windSprite || clips->IsPlaying(ANIMATION_WIND_NAME)) {
        return;
    }
    if (engine::GameObject* sway = wind.Get()) {
        sway->SetActive(true);
    }
    if (spriteRenderer) {
        spriteRenderer->SetEnabled(false);
    }
    // The own renderer must come back when the clip ends. For a clip of 2 seconds started at 0.5,
    // that is after 1.5 seconds; a start beyond the clip's end is clamped to no delay.
    float length = clips->GetClipLength(ANIMATION_WIND_NAME);
    if (startTime > 0) {
        length -= startTime;
        clips->PlayAt(ANIMATION_WIND_NAME, startTime, 2);
    } else {
        clips->Play(ANIMATION_WIND_NAME);
    }
    // The fruit may be destroyed before the delay is over, so the callback checks a Ref instead of
    // using this.
    engine::Ref<FruitBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (FruitBehaviour* fruit = self.Get()) {
                fruit->OnAnimationEnded();
            }
        },
        std::max(0.f, length)));
}

// Undoes StartWindAnimation: the fruit's own renderer is shown again and the copy hidden.
void FruitBehaviour::OnAnimationEnded() {
    if (spriteRenderer) {
        spriteRenderer->SetEnabled(true);
    }
    if (engine::GameObject* sway = wind.Get()) {
        sway->SetActive(false);
    }
    if (engine::Animation* clips = windAnimation.Get()) {
        clips->Stop();
    }
}

// Changes depth alone and keeps x and y. A value of 5 gives a local z of 4.9.
void FruitBehaviour::UpdateLocalZ(float value) {
    engine::Transform* transform = engine::Transform::Of(gameObject());
    engine::Vector3 at = transform->localPosition();
    at.z = value + OFFSET_Z;
    transform->SetLocalPosition(at);
}

void FruitBehaviour::OnUpdateSortingLayer(const std::string& layerName) {
    if (spriteRenderer) {
        spriteRenderer->SetSortingLayerName(layerName);
    }
    if (windSprite) {
        windSprite->SetSortingLayerName(layerName);
    }
}

void FruitBehaviour::ShowSprite(const std::string& name) { ShowMapPicture(*this, spriteRenderer.Get(), name); }

FruitBehaviour::State FruitBehaviour::state;

void FruitBehaviour::ResetStaticParams() { state = State{}; }

// A null renderer or an empty name starts no load and leaves an earlier request in force.
// Otherwise the request's number replaces the one stored for the renderer: if the blossom is
// request 7 and the ripe fruit 8, the table holds 8, and load 7 sets nothing even if it finishes
// last.
void FruitBehaviour::ShowMapPicture(engine::Component& owner, engine::SpriteRenderer* renderer,
                                    const std::string& name) {
    if (renderer == nullptr || name.empty()) {
        return;
    }
    const std::uint64_t request = ++state.lastPictureRequest;
    state.pictureRequests[renderer->InstanceId()] = request;
    owner.StartRoutine(LoadMapPicture(engine::Ref<engine::SpriteRenderer>(renderer), name, request));
}

// The parameters are taken by value because the routine goes on after its caller has returned. The
// renderer is checked after the wait, as it may have been destroyed meanwhile.
engine::Routine FruitBehaviour::LoadMapPicture(engine::Ref<engine::SpriteRenderer> renderer, std::string name,
                                               std::uint64_t request) {
    auto load = MainManagerSprites::LoadSpriteBaseAsync(name, "Map", std::function<void(MainManagerSprites::SpritePtr)>(),
                                                        "", true);
    const MainManagerSprites::SpritePtr sprite = co_await load;
    engine::SpriteRenderer* target = renderer.Get();
    if (target == nullptr) {
        co_return;
    }
    auto& requests = state.pictureRequests;
    const auto latest = requests.find(target->InstanceId());
    if (latest == requests.end() || latest->second != request) {
        co_return;
    }
    // Erased before the picture is examined, so a load that yields no real sprite also clears its
    // entry; the renderer then keeps the picture it had.
    requests.erase(latest);
    if (MainManagerSprites::IsRealSprite(sprite)) {
        target->SetSprite(sprite);
    }
}
