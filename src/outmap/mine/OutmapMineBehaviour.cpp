/*
 * Runs a mining from taking the tool to paying the yield, beside the class-wide configuration and
 * cool-down. StartMine takes the tool, sends the request and starts the clip; the answer and the
 * end of the clip may then come in either order, and the later of the two leads to
 * StartDropFromMine. isMineResponseGot and isMineAnimationEnd record which has happened, and
 * isWaitBonusGet keeps the payment to one. Update is wanted only while the animation is active and
 * decides when it is over. HandOut turns a yield into flying icons or adds it to the holdings
 * directly.
 */
#include "src/outmap/mine/OutmapMineBehaviour.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/OutmapKindContent.h"
#include "src/services/AudioManager.h"

namespace {

constexpr const char* kMineDropSound = "production_drop_product";

std::vector<MainManager::Item> DropOf(const engine::JSONNode& answer) {
    return MainManager::Item::ParserArray(answer["Drop"], "material", "count");
}

// Off the farm, on a visit or on the way to an adventure nothing can fly:
// the yield goes straight into the holdings.
bool PaysStraight() {
    return !MainManager::IsOnMainScene() || WWWManager::IsVisiting() || MainManager::isTravelingToAdventure;
}

}  // namespace

// --- configuration --------------------------------------------------------------------

std::vector<MainManager::Item> OutmapMineBehaviour::Info::items() const {
    std::vector<MainManager::Item> list;
    list.reserve(tools.size());
    for (const std::string& tool : tools) {
        list.emplace_back(tool, 1);
    }
    return list;
}

// A section that is an object replaces the requirement and the tools even when it lacks them:
// {"interval": 60} leaves no requirement and an empty tool list. Only the interval survives its
// own absence.
void OutmapMineBehaviour::Info::UpdateFromJson(const engine::JSONNode& section) {
    if (!section.IsObject()) {
        return;
    }
    if (const engine::JSONNode value = section["interval"]; value.IsNumber() || value.IsString()) {
        interval = value.AsInt();
    }
    unlock.reset();
    if (const engine::JSONNode requirement = section["unlock"]; requirement.IsObject()) {
        UnlockUIBehaviour::Info read;
        read.UpdateFromJson(requirement);
        unlock = read;
    }
    tools.clear();
    if (const engine::JSONNode list = section["tools"]; list.IsArray()) {
        for (const auto& [index, entry] : list.Children()) {
            (void)index;
            const std::string name = entry.Value();
            // A slot left empty in the configuration is written "-".
            if (!name.empty() && name != "-") {
                tools.push_back(name);
            }
        }
    }
}

std::optional<UnlockUIBehaviour::Info> OutmapMineBehaviour::UnlockRequirement() { return state.info.unlock; }

// Reads into a copy of the held configuration, so that a missing interval carries over, and then
// replaces the held one in a single step.
void OutmapMineBehaviour::SetInfo(const engine::JSONNode& section) {
    Info next = state.info;
    next.UpdateFromJson(section);
    state.info = std::move(next);
}

// --- the player's record --------------------------------------------------------------

std::optional<OutmapMineBehaviour::Data> OutmapMineBehaviour::data() const {
    if (!m_Data) {
        return std::nullopt;
    }
    Data record = *m_Data;
    // The stored record may be older than the cool-down, which StartMine and SpeedupMineTimer move
    // without touching m_Data; the class-wide time therefore wins.
    record.mineTime = state.lastMineTime;
    return record;
}

void OutmapMineBehaviour::data(std::optional<Data> value) {
    m_Data = value;
    state.lastMineTime = value ? value->mineTime : 0;
}

void OutmapMineBehaviour::isUnlocked(bool value) {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->stage(value ? 1 : 0);
    }
}

engine::Task<> OutmapMineBehaviour::InitializeContent() { return OutmapKindContent::Initialize(baseMapObjectBehaviour); }

// --- one mining -----------------------------------------------------------------------

void OutmapMineBehaviour::Awake() { SetUpdateWanted(isMineAnimationActive); }

// The flag and the frame update are switched together here; setting the flag alone would leave
// Update uncalled or running for nothing.
void OutmapMineBehaviour::SetActive(bool active) {
    isMineAnimationActive = active;
    // The idle mine costs the frame nothing.
    SetUpdateWanted(active);
}

void OutmapMineBehaviour::FindCulling() {
    // Both parts must hold, so the search is repeated when none was found before or the one found
    // has since gone.
    if (m_CullingLookedFor && skeletonCulling) {
        return;
    }
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (base == nullptr) {
        return;
    }
    engine::GameObject* from = nullptr;
    if (engine::GameObject* baked = base->bakedSpineAnimation.Get()) {
        // With a baked animation the search starts at its own animator, then the common one, and
        // at the baked object itself if neither exists.
        engine::Animator* animator =
            base->bakedSpineAnimationAnimator ? base->bakedSpineAnimationAnimator.Get() : base->animator.Get();
        from = animator != nullptr ? &animator->gameObject() : baked;
    } else if (engine::Animator* animator = base->animator.Get()) {
        from = &animator->gameObject();
    }
    if (from == nullptr) {
        return;
    }
    m_CullingLookedFor = true;
    skeletonCulling = from->GetComponentInChildren<SkeletonCullingBehaviour>(true);
}

engine::SkeletonAnimation* OutmapMineBehaviour::Skeleton() const {
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    return base != nullptr ? base->skeletonAnimation.Get() : nullptr;
}

// Everything that can refuse comes before the first flag is set, so a refused call leaves the
// mining state as it was. The cool-down is not tested here.
void OutmapMineBehaviour::StartMine(const MainManager::Item& tool) {
    if (isWaitMineResponse) {
        return;
    }
    FindCulling();
    // The count of the item passed in is ignored: a mining uses exactly one tool.
    const MainManager::Item one(tool.name_id, 1);
    // The tool leaves its storage as the yield comes in: one place of it counts as free.
    if (!ProfileManager::HasPlaces(one, true, 1)) {
        return;
    }
    // The tool is taken only after the storage check, so a full storage does not cost the player a
    // tool.
    if (!ProfileManager::TryTakeItem(one, true)) {
        return;
    }
    // The flags are set before the request goes out, so the answer finds them ready however soon
    // it comes.
    isWaitBonusGet = true;
    isMineAnimationEnd = false;
    SetActive(true);
    isMineResponseGot = false;
    isWaitMineResponse = true;
    isCullingChangeState = false;
    // Every mining pays its own yield once. An answer that comes after a
    // newer mining began belongs to one whose animation is over already:
    // it pays on arrival, and the newer mining keeps its own flags.
    const int mining = ++m_Minings;
    const engine::Ref<OutmapMineBehaviour> self(this);
    WWWManager::Singleton().Start_Mine(one.name_id, [self, mining](const engine::JSONNode& answer) {
        OutmapMineBehaviour* mine = self.Get();
        if (mine != nullptr && mine->m_Minings == mining) {
            mine->OnGetMineResponse(answer);
        } else if (mine != nullptr) {
            mine->HandOut(DropOf(answer));
        } else {
            // The farm the mining began on is gone.
            const std::vector<MainManager::Item> drop = DropOf(answer);
            // With no mine left there is no place to fly from, so the yield is added directly.
            if (!drop.empty()) {
                ProfileManager::AddItems(drop);
            }
        }
    });
    const double now = TimeManager::currentTime();
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->SetAnimatorParameterTrigger(animatorMineT_ID);
        // The wait follows the clip actually loaded. A length of 0 makes the first Update end the
        // mining, and the yield then waits for the answer alone.
        mineAnimationDuration = base->GetClipLength(ANIMATION_CLIP_MINE);
        base->muteAnimation = true;
    } else {
        mineAnimationDuration = 0.0f;
    }
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->PlayMine(one.name_id);
    }
    mineAnimationStartTime = now;
    // The cool-down starts with the mining and does not wait for the answer. At 1000.7 with an
    // interval of 60 the next mining is allowed from 1060.
    state.lastMineTime = static_cast<int>(std::floor(now)) + state.info.interval;
}

void OutmapMineBehaviour::OnGetMineResponse(const engine::JSONNode& answer) {
    isWaitMineResponse = false;
    dropList = DropOf(answer);
    isMineResponseGot = true;
    // While the clip still runs the yield stays in dropList, and OnEndMineAnimation pays it.
    if (isMineAnimationEnd) {
        StartDropFromMine();
    }
}

void OutmapMineBehaviour::Update() {
    if (!isMineAnimationActive) {
        SetUpdateWanted(false);
        return;
    }
    const double now = TimeManager::currentTime();
    engine::SkeletonAnimation* skeleton = Skeleton();
    // The skeleton's own time is the truth about where the clip stands: the
    // start follows it once it is seen playing the mining clip.
    if (!spineMineAnimationTrackEntry) {
        if (const engine::SkeletonAnimation::TrackEntry* entry = skeleton != nullptr ? skeleton->GetCurrent(0) : nullptr) {
            spineMineAnimationTrackEntry = entry->animation;
            if (entry->animation == ANIMATION_CLIP_MINE && now > mineAnimationStartTimeD + mineAnimationDuration) {
                // Counts back from the track's position: at 105.0 with the track at 0.25 the start
                // becomes 104.75.
                mineAnimationStartTime = now - entry->time;
                mineAnimationStartTimeD = mineAnimationStartTime;
            }
        }
    }
    // Leaving for an adventure ends the clip early; PaysStraight holds by then, so a yield already
    // answered goes to the holdings.
    if (MainManager::isTravelingToAdventure) {
        OnEndMineAnimation();
        return;
    }
    // Subtracted in double and narrowed afterwards, because a float cannot hold a large clock time
    // with its fractions.
    const float elapsed = static_cast<float>(now - mineAnimationStartTime);
    if (mineAnimationDuration > elapsed) {
        const SkeletonCullingBehaviour* culling = skeletonCulling.Get();
        // A missing culling component counts as not visible, so the clip is then simply left to
        // run without a jump.
        if (culling == nullptr || culling->cullState() != SkeletonCullingBehaviour::CullState::Visible) {
            isCullingChangeState = true;
        } else if (isCullingChangeState) {
            // Seen again before the clip's time is up: it jumps to where it would be.
            isCullingChangeState = false;
            MineSampleAnimation(elapsed);
        }
        return;
    }
    if (skeleton != nullptr && skeleton->hasAnimationState()) {
        const engine::SkeletonAnimation::TrackEntry* entry = skeleton->GetCurrent(0);
        spineMineAnimationTrackEntry =
            entry != nullptr ? std::optional<std::string>(entry->animation) : std::optional<std::string>();
        // The clock says the clip is over but the track may lag. With a length of 4 and the track
        // at 3.8, an elapsed 4.2 still waits, while 4.5 ends the mining regardless.
        if (entry != nullptr && entry->animation == ANIMATION_CLIP_MINE && entry->time < mineAnimationDuration &&
            elapsed < mineAnimationDuration + kAnimationGrace) {
            return;
        }
    }
    OnEndMineAnimation();
}

// Brings animator and skeleton to the same moment after the mine was out of sight. The animator is
// moved by a difference, the skeleton's track by an absolute time.
void OutmapMineBehaviour::MineSampleAnimation(float time) {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (base == nullptr) {
        return;
    }
    engine::Animator* animator =
        base->bakedSpineAnimationAnimator ? base->bakedSpineAnimationAnimator.Get() : base->animator.Get();
    if (animator == nullptr) {
        return;
    }
    const int layer = animator->GetLayerIndex(ANIMATOR_BASE_LAYER_NAME);
    const std::vector<engine::AnimatorClipInfo> clips = animator->GetCurrentAnimatorClipInfo(layer);
    // Only the mining clip may be moved; if another one is playing, advancing it by mining time
    // would make it skip.
    if (clips.empty() || !clips.front().clip || clips.front().clip->name != ANIMATION_CLIP_MINE) {
        return;
    }
    const engine::AnimatorStateInfo at = animator->GetCurrentAnimatorStateInfo(layer);
    const float standsAt = at.normalizedTime * at.length;
    // Moves forward only. At a normalized time of 0.25 in a clip of 4 seconds it stands at 1.0, so
    // a target of 2.5 evaluates 1.5 more.
    if (time > standsAt) {
        animator->Evaluate(time - standsAt);
    }
    if (engine::SkeletonAnimation* skeleton = Skeleton()) {
        skeleton->SetTrackTime(0, time);
    }
}

void OutmapMineBehaviour::OnDestroy() {
    // The farm is rebuilt (a visit, a reload) with the answer in and the
    // clip still running: the yield goes straight into the holdings.
    if (isWaitBonusGet && isMineResponseGot) {
        isWaitBonusGet = false;
        if (!dropList.empty()) {
            ProfileManager::AddItems(dropList);
        }
    }
}

void OutmapMineBehaviour::OnEndMineAnimation() {
    // Cleared even if no answer has come, which lets a new mining start. The late answer still
    // pays: through OnGetMineResponse if this mining is the latest, else directly through HandOut.
    isWaitMineResponse = false;
    isMineAnimationEnd = true;
    SetActive(false);
    isCullingChangeState = false;
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->SetAnimatorParameterTrigger(animatorResetFromProductionT_ID);
    }
    if (isMineResponseGot) {
        StartDropFromMine();
    }
}

void OutmapMineBehaviour::StartDropFromMine() {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        // Done before the check below, so the sound comes back even when no yield is owed. Until
        // this runs, a mine whose clip has ended stays muted while it waits for the answer.
        base->muteAnimation = false;
    }
    if (!isWaitBonusGet) {
        return;
    }
    // Marked before paying: whatever the pay sets off cannot pay it again.
    isWaitBonusGet = false;
    HandOut(dropList);
}

void OutmapMineBehaviour::HandOut(const std::vector<MainManager::Item>& drop) {
    if (PaysStraight()) {
        if (!drop.empty()) {
            ProfileManager::AddItems(drop);
        }
        return;
    }
    // The visual component's position is preferred, with the mine's own object as the fallback.
    const engine::Transform* from = baseMapObjectBehaviour ? engine::Transform::Of(baseMapObjectBehaviour->gameObject())
                                                           : engine::Transform::Of(gameObject());
    const engine::Vector3 at = from != nullptr ? from->position() : engine::Vector3{};
    // With the default offset, a mine at (10, 2, 5) sends its yield off from (10, 3, 5).
    MovingObjectBehaviour::DataList flight(
        engine::Vector3{at.x + dropPosition.x, at.y + dropPosition.y, at.z + dropPosition.z}, 0, drop);
    MapObjectsManager::AddMovingIcons(std::move(flight));
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->Play(kMineDropSound);
    }
}

void OutmapMineBehaviour::SpeedupMineTimer() {
    // Rounding down keeps the time from lying ahead of the clock: at 1000.7 it becomes 1000, which
    // has already passed.
    state.lastMineTime = static_cast<int>(std::floor(TimeManager::currentTime()));
    WWWManager::Singleton().Speedup_Mine();
}

void OutmapMineBehaviour::ResetMapObjectState() {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->SetAnimatorParameterTrigger(animatorResetT_ID);
    }
    // A mining cut short pays now when its answer is in; otherwise the
    // answer pays on arrival, the animation counting as over from here.
    if (!isMineAnimationEnd && isMineResponseGot) {
        StartDropFromMine();
    }
    isWaitMineResponse = false;
    isMineAnimationEnd = true;
    SetActive(false);
    isCullingChangeState = false;
    isUnlocked(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_MINE));
}
