#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Animator.h"
#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine
class BaseMapObjectBehaviour;
class SkeletonCullingBehaviour;

// The mine on the outer map (map id 1). Once it is built, a tool dropped on
// it from the radial menu is used up, the server chooses the yield, the mine
// plays its mining clip, and once both the clip has ended and the answer is
// in, the yield flies out to the storages. The next mining waits the
// configured interval, which rubies end at once.
//
// The configuration and the cool-down are class-wide (one mine per farm);
// the state of a mining in progress is the placed component's.
class OutmapMineBehaviour : public engine::Component {
public:
    static constexpr const char* kNameId = "outmap_mine";
    // The mining clip, and the skeletal animation it plays.
    static constexpr const char* ANIMATION_CLIP_MINE = "production";
    static constexpr const char* ANIMATOR_BASE_LAYER_NAME = "Base Layer";
    static inline const int animatorMineT_ID = engine::Animator::StringToHash("mineT");
    static inline const int animatorResetT_ID = engine::Animator::StringToHash("resetT");
    static inline const int animatorResetFromProductionT_ID = engine::Animator::StringToHash("resetFromProductionT");
    // An animation the clock says is over may run this much longer before
    // the mining ends without it.
    static constexpr double kAnimationGrace = 0.5;

    // The mine's configuration: the game settings' "outmap_mine".
    struct Info {
        // What building the mine asks; none until the configuration brings it.
        std::optional<UnlockUIBehaviour::Info> unlock;
        // The items that mine, in configuration order.
        std::vector<std::string> tools;
        // Seconds from one mining to the next.
        int interval = 0;

        // The tools as items of one each, in the same order.
        std::vector<MainManager::Item> items() const;
        // Reads "unlock", "tools" (empty names and "-" skipped) and
        // "interval" (the value held when missing); anything but an object
        // leaves the record as it is.
        void UpdateFromJson(const engine::JSONNode& section);
    };

    // The player's mine state read from a profile: "mine_ts", the server
    // second from which the next mining is allowed.
    struct Data {
        int mineTime = 0;

        Data() = default;
        explicit Data(const engine::JSONNode& profile) : mineTime(profile["mine_ts"].AsInt()) {}
    };

    // --- the placed building ------------------------------------------------------
    // The building's visual component, set as the map places it.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    // Where the yield starts to fly, from the mine's position.
    engine::Vector3 dropPosition{0.0f, 1.0f, 0.0f};
    // What the radial menu adds to the places of its tool panel and its
    // speed-up panel for the mine.
    engine::Vector3 radialOffsetTop{1.0f, -4.0f, 0.0f};
    engine::Vector3 radialOffsetSpeedup{0.7f, 2.5f, 0.0f};

    // The yield of the last mining answer, kept until the next one.
    std::vector<MainManager::Item> dropList;
    bool isMineAnimationEnd = true;
    bool isMineAnimationActive = false;
    bool isMineResponseGot = false;
    bool isWaitMineResponse = false;
    // The yield of the current mining has not been handed out yet.
    bool isWaitBonusGet = false;
    double mineAnimationStartTime = 0.0;
    double mineAnimationStartTimeD = 0.0;
    float mineAnimationDuration = 4.0f;
    bool isCullingChangeState = false;

    // The record with its time from the class-wide cool-down; none when none is held.
    std::optional<Data> data() const;
    // Holds the record; the cool-down takes its time (0 for none).
    void data(std::optional<Data> value);
    static int availableMineTime() { return state.lastMineTime; }
    // Stage 1 when built, 0 when not.
    void isUnlocked(bool value);

    // The building's look, through its visual component.
    engine::Task<> InitializeContent();
    // Uses one of the tool and starts a mining; nothing while one waits for
    // its answer, or when the tool's storage is full or the tool is not held.
    void StartMine(const MainManager::Item& tool);
    // The mining request's answer (before the common handler sees it).
    void OnGetMineResponse(const engine::JSONNode& answer);
    void OnEndMineAnimation();
    // Hands out the current mining's yield, once.
    void StartDropFromMine();
    // Ends the cool-down; the caller has taken the rubies.
    void SpeedupMineTimer();
    // Back to idle: a mining cut short pays at once when its answer is in,
    // else when it arrives; the stage follows the unlock again.
    void ResetMapObjectState();

    // --- class-wide ---------------------------------------------------------------
    // The configuration's requirement (info.unlock).
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // Installs the configuration from the catalogue's "outmap_mine" section;
    // the interval it lacks stays the one held.
    static void SetInfo(const engine::JSONNode& section);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The visibility culling of the mine's animation, looked for once per mining.
    void FindCulling();
    // Jumps the mining clip (and the skeleton's track) to `time`.
    void MineSampleAnimation(float time);
    // The visual component's skeletal animation, or null.
    engine::SkeletonAnimation* Skeleton() const;
    void SetActive(bool active);
    // Flies the yield from the mine (or adds it where nothing can fly).
    void HandOut(const std::vector<MainManager::Item>& drop);

    std::optional<Data> m_Data;
    engine::Ref<SkeletonCullingBehaviour> skeletonCulling;
    bool m_CullingLookedFor = false;
    // Minings started by this mine; an answer knows which one it answers.
    int m_Minings = 0;
    // Track 0's animation as last seen by the frame update; empty at first.
    std::optional<std::string> spineMineAnimationTrackEntry;

    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        // Server seconds from which the next mining is allowed.
        int lastMineTime = 0;
        Info info;
    };
    static State state;

public:
    static inline int& lastMineTime = state.lastMineTime;
    static inline Info& info = state.info;
    static void ResetStaticParams() { state = State{}; }
};
inline OutmapMineBehaviour::State OutmapMineBehaviour::state;
