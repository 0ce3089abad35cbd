// What a map object looks like and how its look is loaded: the content by
// category, sprite animations through the animator's override or the clip
// player, still sprites, and the stage variants with their fallback to the
// base assets.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TaskSource.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimatorOverrideController.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/services/MainManagerSprites.h"

namespace {

// Outer-map features whose muted content is their skeletal animation alone.
constexpr std::array<std::string_view, 15> kSkeletalOutmapNameIds{
    "outmap_balloon_seller", "outmap_mine",          "outmap_pirate_drake",
    "outmap_season_event_type_1", "outmap_season_event_type_2", "outmap_waterfall",
    "outmap_river",          "outmap_achievements",  "outmap_liner",
    "outmap_chef",           "outmap_postman",       "outmap_island_adventures_main",
    "outmap_adventure_collections", "outmap_adventure_perk_store", "outmap_fortune_wheel"};

// The match is on the exact name, with no prefix or stage suffix stripped, so a name missing from
// the list falls through to the later type checks in InitializeContentRoutine.
bool IsSkeletalOutmap(const std::string& name_id) {
    return std::find(kSkeletalOutmapNameIds.begin(), kSkeletalOutmapNameIds.end(), name_id) !=
           kSkeletalOutmapNameIds.end();
}

// Stage 3 gives "_3". Zero is not special here and gives "_0", so a caller that wants the base
// asset must pass an empty suffix itself.
std::string StageSuffix(int stage) { return "_" + std::to_string(stage); }

}  // namespace

// A routine refused here is dropped, not queued: whoever needs it must ask again once the object
// is active.
void BaseMapObjectBehaviour::StartContentRoutine(engine::Routine routine) {
    if (!gameObject().activeInHierarchy() || IsDestroyed()) {
        return;
    }
    StartRoutine(std::move(routine));
}

// The returned task is already complete when the caller gets it, so awaiting it does not wait for
// pictures or animations; those arrive later through InitializeContentRoutine.
engine::Task<> BaseMapObjectBehaviour::InitializeContent() {
    engine::TaskSource<> chosen;
    chosen.SetResult();
    // Routines need an active object; an inactive one starts its content in
    // its first frame instead.
    if ((m_ContentStarted && !m_ContentRemoved) || !gameObject().activeInHierarchy()) {
        // Neither flag has changed on this path, so a call made while the object is inactive does
        // not count as a start and a later one can still do the work.
        return chosen.GetTask();
    }
    // Both flags are set before the routine runs, so a second call during the loads finds the
    // content started and does not load it twice.
    m_ContentStarted = true;
    m_ContentRemoved = false;
    WireTemplateReferences();
    if (spriteRenderer) {
        // The search includes inactive children. The picture is moved to the map object's local
        // centre and its local z is put back to 0.
        if (const auto* mapObject = gameObject().GetComponentInChildren<MapObjectBehaviour>(true)) {
            const engine::Vector2 centre = mapObject->localCenter();
            spriteRenderer->transform().SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
        }
    }
    StartContentRoutine(InitializeContentRoutine());
    return chosen.GetTask();
}

// Picks the loads by type. Unmuted objects other than trees and autobuildings get skeleton data,
// then animations; the rest go through the chain below, where a muted "decoration" gets its
// skeleton alone and a type that matches no branch loads nothing here.
engine::Routine BaseMapObjectBehaviour::InitializeContentRoutine() {
    isWaitCheckLayer = false;
    WantUpdateWhileWaiting();
    const std::string type = name_type();
    if (!muteAnimation && type != "tree" && type != "autobuilding") {
        if (!isLegacy) {
            // The skeleton is awaited first because UpdateAnimationsRoutine looks at the loaded
            // skeleton data to choose between the skeletal and the sprite path.
            co_await UpdateSkeletonDataAsset(hideSpriteBySpineAnimation);
        }
        co_await UpdateAnimationsRoutine();
    } else if (type == "animal" || type == "rareanimal") {
        // The animal kinds load their own content.
    } else if (IsSkeletalOutmap(name_id()) || type == "decoration") {
        isWaitCheckLayer = true;
        WantUpdateWhileWaiting();
        co_await UpdateSkeletonDataAsset(hideSpriteBySpineAnimation);
    } else if (type == "hurdle") {
        // A hurdle's picture comes with its template.
    } else if (type == "decorationlifetime" || type == "character" || type == "autobuilding") {
        isWaitCheckLayer = true;
        WantUpdateWhileWaiting();
        co_await UpdateSkeletonDataAsset(hideSpriteBySpineAnimation);
        // Started on its own instead of awaited, so the material check below does not wait for it.
        // If the object went inactive during the skeleton load, this step is dropped.
        StartContentRoutine(UpdateAnimationsRoutine());
    }
    CheckIgnoreInstanceMaterial();
}

void BaseMapObjectBehaviour::UpdateAnimations() {
    // Counted even when the routine is then refused for an inactive object: the number tells of
    // requests, not of finished updates.
    ++m_AnimationUpdates;
    StartContentRoutine(UpdateAnimationsRoutine());
}

engine::Routine BaseMapObjectBehaviour::UpdateAnimationsRoutine() {
    if (isLegacy) {
        if (!animation) {
            engine::Log::Warning("map object ", name_id(), " plays its hover by a clip player it does not have");
            co_return;
        }
        // Stage 2 loads the hover clip with "_2" on its name, stage 0 the plain one. The clip is
        // added under the plain name either way, so the code that plays it need not know the
        // stage.
        const std::string suffix = m_Stage >= 1 ? StageSuffix(m_Stage) : std::string();
        auto load = MainManagerAssetLoaders::LoadAnimationAsync(name_id(), HOVER_ANIMATION_CLIP_NAME + suffix, {}, "");
        auto clip = co_await load;
        // The clip player is tested again because it may have gone while the load was awaited.
        if (clip && animation) {
            animation->AddClip(clip, HOVER_ANIMATION_CLIP_NAME);
            animation->SetClip(HOVER_ANIMATION_CLIP_NAME);
        }
        co_return;
    }
    if (bakedSpineAnimation || (skeletonAnimation && skeletonAnimation->skeletonDataAsset())) {
        UpdateDefaultSpriteBySkeletonAnimation();
    } else {
        bool hasAnimator = false;
        co_await InitSpriteAnimation(&hasAnimator);
    }
    // Both paths may have changed the picture, so the tap outline is rebuilt afterwards. The
    // legacy path returns earlier and leaves the collider alone.
    DelayResetCollider();
}

// Separate stage assets are tried when both stage flags are set; if nothing was applied, the
// ordinary animation update runs instead.
engine::Routine BaseMapObjectBehaviour::UpdateStageAnimations() {
    if (isStageAnimation && isStageSeparateAnimation) {
        bool applied = false;
        co_await UpdateSeparateStageAnimation(false, &applied);
        if (!applied) {
            StartContentRoutine(UpdateAnimationsRoutine());
        }
        co_return;
    }
    StartContentRoutine(UpdateAnimationsRoutine());
}

// Tries the assets of the current stage, then the base ones: for stage 2 the suffixes are "_2" and
// "". Within a pass the order is baked animation, skeleton, still sprite, and the first success
// ends the search.
engine::Routine BaseMapObjectBehaviour::UpdateSeparateStageAnimation(bool needUpdateAnimator, bool* applied) {
    const std::string stageSuffix = StageSuffix(m_Stage);
    for (int pass = 0; pass < 2; ++pass) {
        const std::string suffix = pass == 0 ? stageSuffix : std::string();
        // The sprite step also reports false when its stage is already on show. Without this
        // break, setting stage 2 twice would go on to the base pass and replace the right picture
        // with the base one.
        if (pass == 1 && lastAnimationStage == stageSuffix) {
            break;
        }
        bool done = false;
        co_await UpdateSpineBakedAnimationByStage(suffix, &done);
        if (!done) {
            done = UpdateSpineAnimationByStage(suffix);
        }
        if (!done) {
            co_await UpdateSpriteWithoutAnimationByStage(suffix, &done);
        }
        if (done) {
            if (applied != nullptr) {
                *applied = true;
            }
            co_return;
        }
    }
    // Reached when neither pass applied anything, which includes a stage that was already showing.
    if (needUpdateAnimator) {
        UpdateAnimationOnUpdateSkeletonAnimator();
    }
    if (applied != nullptr) {
        *applied = false;
    }
}

engine::Routine BaseMapObjectBehaviour::InitSpriteAnimation(bool* hasAnimator) {
    if (!animator) {
        co_await InitSpriteWithoutAnimation();
        *hasAnimator = false;
        co_return;
    }
    // At stage 2 with stage animations on, the names end in "_2"; at stage 0, or with the flag
    // off, the plain clips are loaded.
    const std::string suffix = m_Stage > 0 && isStageAnimation ? StageSuffix(m_Stage) : std::string();
    const std::string hoverName = HOVER_ANIMATION_CLIP_NAME + suffix;
    auto hoverLoad = MainManagerAssetLoaders::LoadAnimationAsync(name_id(), hoverName, {}, "");
    auto hover = co_await hoverLoad;
    // Without stage animations both clips go to the slot "idle": the idle
    // clip, when there is one, wins over the hover clip.
    if (hover) {
        if (auto over = animatorOverrideController()) {
            over->Set(isStageAnimation ? hoverName : std::string(IDLE_ANIMATION_CLIP_NAME), hover);
        }
    }
    const std::string idleName = IDLE_ANIMATION_CLIP_NAME + suffix;
    auto idleLoad = MainManagerAssetLoaders::LoadAnimationAsync(name_id(), idleName, {}, "");
    auto idle = co_await idleLoad;
    if (idle) {
        if (auto over = animatorOverrideController()) {
            over->Set(isStageAnimation ? idleName : std::string(IDLE_ANIMATION_CLIP_NAME), idle);
        }
    }
    // The still picture depends on the hover clip alone: it is loaded even when an idle clip was
    // found.
    if (!hover) {
        co_await InitSpriteWithoutAnimation();
    }
    *hasAnimator = true;
}

namespace {

// The map objects' pictures: the kind "MapObjects" wherever the loaders
// look, then the farm bundles' map pictures ("Images/Map"), where this
// world's objects keep theirs.
engine::Routine LoadMapObjectSprite(std::string name, MainManagerSprites::SpritePtr* result) {
    auto load = MainManagerSprites::LoadSpriteBaseAsync(name, "MapObjects",
                                                        std::function<void(MainManagerSprites::SpritePtr)>(), "", true);
    auto sprite = co_await load;
    // The second place is asked when the first gave no real picture, and its answer is taken only
    // if real. The result can therefore still be a placeholder, and callers have to test it again.
    if (!MainManagerSprites::IsRealSprite(sprite)) {
        if (auto map = MainManagerSprites::LoadSpriteBase(name, "Map", true); MainManagerSprites::IsRealSprite(map)) {
            sprite = map;
        }
    }
    *result = sprite;
}

}  // namespace

engine::Routine BaseMapObjectBehaviour::InitSpriteWithoutAnimation() {
    // An object with pictures per stage keeps the one of the stage it shows:
    // a repeated stage set reloads the animations and must not bring the
    // base picture back over it.
    const std::string shown = isStageSeparateAnimation && lastAnimationStage ? *lastAnimationStage : std::string();
    MainManagerSprites::SpritePtr sprite;
    co_await LoadMapObjectSprite(name_id() + shown, &sprite);
    // A failed load leaves the present picture untouched.
    if (MainManagerSprites::IsRealSprite(sprite) && spriteRenderer) {
        spriteRenderer->SetSprite(sprite);
    }
}

engine::Routine BaseMapObjectBehaviour::UpdateSpriteWithoutAnimationByStage(std::string stageSuffix, bool* applied) {
    *applied = false;
    // False here means "nothing changed", the same answer as for a missing picture;
    // UpdateSeparateStageAnimation tells the two apart by lastAnimationStage.
    if (lastAnimationStage == stageSuffix) {
        co_return;
    }
    MainManagerSprites::SpritePtr sprite;
    co_await LoadMapObjectSprite(name_id() + stageSuffix, &sprite);
    // The placeholder of a missing picture counts as nothing found, so a
    // stage without its own picture falls back to the base one instead of
    // showing the placeholder.
    if (!MainManagerSprites::IsRealSprite(sprite) || !spriteRenderer) {
        co_return;
    }
    spriteRenderer->SetSprite(sprite);
    // Recorded after the load succeeded, so a stage whose picture was missing is tried again next
    // time. The base picture records an empty string, which differs from no record at all.
    lastAnimationStage = stageSuffix;
    // Must follow SetSprite, since the collider takes its outline from the sprite the renderer
    // holds.
    ResetCollider(&mapObjectObject(), nullptr, {});
    spriteRenderer->SetEnabled(true);
    RemoveBakedAnimationContent();
    RemoveSpineAnimationContent();
    *applied = true;
}

// Makes the override controller on first use and returns the same one afterwards, so clips set
// earlier stay in it. The result is null when there is neither an animator nor one from the
// skeleton asset.
std::shared_ptr<engine::AnimatorOverrideController> BaseMapObjectBehaviour::animatorOverrideController() {
    if (!animator) {
        animator = animatorFromSkeletonAsset;
    }
    if (!m_AnimatorOverrideController && animator) {
        m_AnimatorOverrideController =
            std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
        animator->SetRuntimeAnimatorController(m_AnimatorOverrideController);
    }
    return m_AnimatorOverrideController;
}

// A clip player, when present, gives the final answer and the animator is not consulted. In the
// animator path 0 stands for an unknown clip as well as for a missing controller.
float BaseMapObjectBehaviour::GetClipLength(const std::string& clipName) const {
    if (animation) {
        return animation->GetClipLength(clipName);
    }
    if (!animator || !animator->runtimeAnimatorController()) {
        return 0.0f;
    }
    for (const auto& clip : animator->runtimeAnimatorController()->animationClips()) {
        if (clip->name == clipName) {
            return clip->length;
        }
    }
    return 0.0f;
}

// The parameters name_id and animator hide the members of the same names, so this works on
// whatever animator it is given. They are taken by value because the coroutine outlives the call
// that started it.
engine::Routine BaseMapObjectBehaviour::UpdateAnimator(std::string name_id, engine::Ref<engine::Animator> animator,
                                                       std::vector<std::string> clipNames, int stage, bool isPart) {
    if (!animator) {
        co_return;
    }
    // A fresh override is made on each call, apart from the one animatorOverrideController()
    // keeps.
    auto over = std::make_shared<engine::AnimatorOverrideController>(animator->runtimeAnimatorController());
    animator->SetRuntimeAnimatorController(over);
    std::string prefix;
    if (isPart) {
        prefix = animator->gameObject().name();
        std::transform(prefix.begin(), prefix.end(), prefix.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        prefix += "_";
    }
    const std::string suffix = stage != 0 ? StageSuffix(stage) : std::string();
    for (const std::string& clipName : clipNames) {
        // For a part named "Wheel" at stage 2, the clip "idle" is loaded as "wheel_idle_2" but set
        // in the slot "idle". A clip that is not found leaves its slot as it was.
        auto load = MainManagerAssetLoaders::LoadAnimationAsync(name_id, prefix + clipName + suffix, {}, "");
        auto clip = co_await load;
        if (clip) {
            over->Set(clipName, clip);
        }
    }
}
