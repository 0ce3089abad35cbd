#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class QuestEntity;
class BaseMapObjectBehaviour;

// The fortune wheel on the outer map (map id 42). Its feature runs in cycles:
// each cycle the player may spin `totalSpinCount` times, every spin paid by a
// rewarded video; the server decides before a spin which stacks fill the
// wheel and which one is won, the client lays them out on the slots, lets the
// wheel land on the prize, credits it and then tells the server. After the
// last spin a fixed bonus is paid; `spinResetInterval` seconds after the
// cycle began a new one may start. A side quest points players at the wheel.
//
// All state is class-wide: one `info` and one `data` for the application.
// The window (FortuneWheelWindowPrefab) reads and changes it only through the
// operations below.
class OutmapFortuneWheelBehaviour : public engine::Component {
public:
    static constexpr const char* kNameId = "outmap_fortune_wheel";
    static constexpr std::int64_t kMapId = 42;

    // A stack on the wheel. The prize is one of the spin's own stacks (the
    // same object), so the window tells it from an equal stack on another slot.
    using Stack = std::shared_ptr<MainManager::Item>;

    // --- configuration --------------------------------------------------------------
    class Info {
    public:
        enum class QuestCompleteType { Reward = 0, Bonus = 1, Time = 2, RewardAndTime = 3 };

        // One spin profile, chosen by the release speed of the drag.
        struct WheelRotationStepParams {
            float wheelRotationRotateTime = 1.0f;  // "start_time": one full turn while spinning
            float wheelRotationWaitTime = 1.0f;    // "wait_time": how long the wheel spins at full speed
            float wheelRotationSpeed = 180.0f;     // "speed": the highest release speed it serves
            float wheelRotationStopTime = 2.0f;    // "stop_time": seconds per full turn of the stopping run
        };

        // Built-in defaults only.
        Info();
        // Defaults, then the node; a missing node reads the text asset
        // "TextAssets/outmap_fortune_wheel".
        explicit Info(const engine::JSONNode& node);

        // "complete_type" text to its type; anything else is Reward.
        static QuestCompleteType ParseQuestCompleteType(const std::string& text);

        // The side quest when it is to be offered now (may stamp and send the
        // player's record); none otherwise. Asked by the quest list.
        static std::shared_ptr<QuestEntity> GetQuest();
        // Completes the side quest when its rule is met; the caller sends the record.
        static bool CheckCompleteQuest();
        // The first profile whose speed is at least `speed`, else the last,
        // else the built-in one.
        WheelRotationStepParams GetWheelRotationStepParams(float speed) const;

        std::optional<UnlockUIBehaviour::Info> unlock;
        int totalSpinCount = 8;
        int spinResetInterval = 72000;
        std::optional<std::vector<MainManager::Item>> bonusItems;
        std::vector<int> rubyIgnoredIndices;
        int rewardCountInWheel = 12;
        float spinHandShowDelay = 1.0f;
        bool defaultRotate = false;
        float wheelElementsChangeDelayOn = 0.0f;
        float wheelElementsChangeTimeOn = 0.5f;
        float wheelElementsChangeTimeOff = 0.5f;
        std::vector<WheelRotationStepParams> wheelRotationSteps;
        bool active = false;
        std::shared_ptr<QuestEntity> quest;
        bool needShowQuestFirst = true;
        bool needShowQuestOther = false;
        int otherQuestInterval = 0;
        QuestCompleteType questCompleteType = QuestCompleteType::Reward;
        int questCompleteParam = 1;
        float wheelDragSpeed = 0.2f;
        int questShowTime = 172800;
        int questHideTime = 259200;
        std::string mapObjectIndicatorPrefabName = "FortuneWheelIndicatorPrefab";
        engine::Vector3 mapObjectIndicatorLocalPosition{-0.3f, 5.0f, 0.0f};
    };

    // --- one spin's wheel -------------------------------------------------------------
    class WheelSpinRewardsData {
    public:
        // `order`: the spin's number in the cycle; with a node the stacks are
        // read (and laid out when a prize is named).
        WheelSpinRewardsData(const engine::JSONNode* node, int order);

        // Reads the stacks when they were not read yet.
        void UpdateDataFromProfile(const engine::JSONNode& node);
        // Reads "items" and "win_item" and lays the stacks out.
        void SetRewards(const engine::JSONNode& node);
        // Lays `baseRewardList` out on the slots: rubies and coins spread apart
        // (none on a neighbour of its kind), rubies off the ignored slots.
        void ShuffleRewards();

        std::vector<Stack> baseRewardList;
        bool isRewardCollected = false;
        int orderInList = 0;
        // Slot order: entry s is the stack on slot s, null for an empty slot.
        std::vector<Stack> rewardList;
        Stack rewardItem;
        bool isRewardsInited = false;
        bool isRewardsShuffled = false;

        // The one generator every layout draws from.
        static std::mt19937& rng();

        // What the layout tells apart: rubies and coins are spread apart.
        enum class Kind { Ruby, Coins, Other };
        static Kind KindOf(const std::string& nameId);

        // A layout of stacks on slots: entry s is the position, among the
        // stacks laid out, of the one on slot s, -1 for an empty slot.
        // `attempts` counts the spread attempts made; `spread` is false when
        // none succeeded and the stacks were placed plainly.
        struct Layout {
            std::vector<int> slots;
            int attempts = 0;
            bool spread = true;
        };
        // Spread attempts before the layout gives up on spreading.
        static constexpr int kMaxLayoutAttempts = 64;
        // Lays stacks of `kinds` out on `slotCount` slots around the wheel
        // (slot slotCount - 1 and slot 0 are neighbours). With a ruby among
        // them no two rubies and no two coin stacks sit side by side and no
        // ruby lies on an `ignored` slot; without one every stack lands at
        // random. Stacks beyond the slots are dropped from the end, never
        // `keep` (the prize's position).
        static Layout LayOut(const std::vector<Kind>& kinds, int slotCount, const std::vector<int>& ignored,
                             std::mt19937& generator, int keep = -1);
    };

    // Shared, so a window holding the spin it animates keeps a live record
    // when an answer rebuilds the list.
    using SpinPtr = std::shared_ptr<WheelSpinRewardsData>;

    // --- the player's cycle -----------------------------------------------------------
    class Data {
    public:
        virtual ~Data();

        // At the end of the start-up chain, with the player answer's "profile".
        void InitOnGameStart(const engine::JSONNode& profile);
        // After the farm scene is rebuilt on the way back from an adventure.
        void InitByStaticParams();
        // On a level-up (the argument is not used) and every second once the cycle is over.
        void CheckInited(int level = 0);
        // Sends "Fortune/get" when a fetch is due.
        void StartUpdate();
        void OnLoadData(const engine::JSONNode& answer);
        // `fromGetData`: the node comes from a "Fortune/get" answer.
        virtual void UpdateDataFromProfile(const engine::JSONNode& node, bool fromGetData);
        void ResetProgress();
        bool CanReset() const;
        // The spin the window shows, or null.
        SpinPtr GetCurrentSpinData() const;
        void OnPerSecondUpdate();
        double leftTime() const { return m_LeftTime; }

        // The four events of a spin, reported by the window; each stamps the
        // player's record and sends it.
        void OnWatchVideo();
        void OnSpinWheel();
        void OnCollectReward(const SpinPtr& spinData, bool isResponseGot);
        void OnCollectBonus(bool isResponseGot);

        // Leaves the one-second tick.
        void PrepareDestroy();

        int spinCount = 0;
        std::int64_t startSpinTs = 0;
        std::int64_t resetTs = 0;
        bool isBonusCollected = false;
        std::optional<std::vector<SpinPtr>> wheelSpinRewardList;
        double m_LeftTime = 0.0;
        bool isInited = false;
        bool m_IsDataLoading = false;
        double dataLoadingLastStartTime = 0.0;

    private:
        // Joins the clock's one-second tick once.
        void SubscribePerSecond();
        engine::Subscription m_PerSecond;
    };

    // --- class-wide state -------------------------------------------------------------
    static Info& info();
    static void info(Info value);
    static Data& data();

    // On a cold start: a new empty Data and a default Info.
    static void ResetStaticParams();
    // Applies "profile"."fortune_wheel" of any answer.
    static void UpdateProfileData(const engine::JSONNode& answer);
    // The wheel's unlock, for the unlock lookup by name id.
    static std::optional<UnlockUIBehaviour::Info> UnlockRequirement();
    // The unlock is set and the player's level reaches it.
    static bool IsUnlockedByLevel();

    // --- the building ---------------------------------------------------------------
    void HandleClick();
    // Active (stage 1, with the indicator) on the own farm while the cycle's
    // bonus is not taken and the level reaches the unlock; idle otherwise.
    void UpdateStage();
    // Runs UpdateStage on the placed wheel, when the map holds one.
    static void UpdateStageOnMap();
    engine::Task<> InitializeContent();
    void CreateIndicator();
    void RemoveIndicator();
    void InitByStaticParams() {}
    engine::Transform& cachedTransform();

    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    engine::Ref<engine::GameObject> indicatorGO;

private:
    engine::Ref<engine::Transform> m_Transform;
};
