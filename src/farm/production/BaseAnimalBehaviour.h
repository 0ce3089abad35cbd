#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimationCurve.h"
#include "src/core/Item.h"
#include "src/core/Resource.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/SkeletonCullingBehaviour.h"
#include "src/farm/production/AnimalAge.h"
#include "src/farm/production/IMapObjectSpeedupByAd.h"
#include "src/net/api/WWWManager.h"

namespace engine {
class GameObject;
class SkeletonAnimation;
class SpriteRenderer;
class Transform;
}  // namespace engine
class AnimalProductBehaviour;

// One animal of the farm map through its feeding cycle: fed while idle, it
// eats for a second, produces for its food's time (scaled by the map's growth
// factor), then a product lies beside it until it is collected. After the
// catalogue's number of feedings the animal turns into a statue, exchanged
// once for a reward. Every action changes the animal at once and sends one
// request; the answer only completes the bookkeeping.
//
// It sits beside the grid component and one kind component (AnimalBehaviour
// or RareAnimalBehaviour) that binds the catalogue record and the age. What
// it shows around the cycle (the staggered animation start, the culling
// restarts, the food bubble, the jumping product, the statue's picture) is
// in BaseAnimalBehaviourPresentation.cpp.
class BaseAnimalBehaviour : public engine::Component,
                            public MapObjectsManager::ISpeedUpByLvlUp,
                            public IMapObjectSpeedupByAd {
public:
    using Age = AnimalAge;
    enum class State { Idle = 0, Eat = 1, Produce = 2, Ready = 3, Output = 4 };
    using HelpData = WWWManager::HelpData;

    // The animal's food rule from the catalogue.
    class Food {
    public:
        virtual ~Food() = default;
        std::string name_id;
        int count = 0;
        // Feedings before the animal turns to stone.
        int feeds = 0;
        // Seconds of production per feeding.
        int time = 0;
        std::vector<MainManager::Resource> drop_resources;
        int xp = 0;
        // The price of one feeding.
        MainManager::Item item() const { return MainManager::Item(name_id, count); }
        virtual std::string GetNameId() const { return name_id; }
    };
    // The reward for exchanging the statue.
    struct Statue {
        std::vector<MainManager::Resource> drop_resources;
        int xp = 0;
    };
    // The animal's map record: "sub", "ts", "plvl", "collected", "rand".
    struct Data {
        MapObjectBehaviour::Data tile;
        int feedings = 0;
        double ts = 0;
        int plvl = 0;
        // The last product was collected, or none was made yet: true when
        // "collected" is absent or 1.
        bool isCollected = true;
        int productIndex = 0;

        Data() = default;
        Data(const engine::JSONNode& item, std::uint64_t map_id);
    };

    // --- class-level name ids -------------------------------------------------
    // "none", "adult", "stone".
    static std::string AgeToString(Age age);
    // The name id with "_" and the age's text; unchanged for None.
    static std::string FullNameId(std::string_view name_id, Age age);
    // Adult, then Stone: the first whose "_" + text ends the id; None otherwise.
    static Age GetAge(std::string_view full_name_id);
    // The id without its age suffix.
    static std::string NameId(std::string_view full_name_id);
    // The animals (ordinary, rare) whose food drops the product.
    static std::vector<std::string> GetAnimalsByProduct(std::string_view productId);
    static std::vector<std::string> GetRareAnimalsByProduct(std::string_view productId);

    // --- the record ------------------------------------------------------------
    // A new record: the tile, the five fields, the state from the time, then
    // the level-up speed-up.
    Data data();
    void data(const Data& record);
    void SetData(const Data& record, bool isInit);

    int feedings = 0;
    double ts = 0;
    int plvl = 0;
    bool isCollected = true;
    int productIndex = 0;

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    std::optional<Food> m_Food;
    Statue statue;
    State m_State = State::Idle;
    Age m_Age = Age::None;
    double leftTime = 0;
    double lastTs = -1;
    engine::Ref<AnimalProductBehaviour> product;
    bool m_ResponceRecieved = true;
    bool isWaitResponse = false;
    std::vector<MainManager::Item> m_DelayedDrops;
    bool isOnRemoveStatue = false;
    std::optional<engine::AnimationCurve> exchangeEasyingAlpha;
    bool m_OnGrass = false;
    std::function<void()> CollectCallback;
    std::function<void()> CheckFoodBeforeUpdateTSCallback;

    const std::optional<Food>& food() const { return m_Food; }
    // Also shows the new food's icon on the food bubble.
    void food(std::optional<Food> value);
    Age age() const { return m_Age; }
    // Stores the age and sets the statue's look.
    void age(Age value);
    bool onGrass() const { return m_OnGrass; }
    void onGrass(bool value) { m_OnGrass = value; }

    // --- predicates --------------------------------------------------------------
    bool ownOrFriend() const;
    bool canFeed();
    bool canSpeedUp();
    bool canCollect() const;
    bool isStone() const { return m_Age == Age::Stone; }
    bool isAdult() const { return m_Age == Age::Adult; }
    bool isEating() const { return m_State == State::Eat; }
    bool isProducing() const { return m_State == State::Produce; }
    bool isReadyToCollect() const { return m_State == State::Ready; }
    bool isOnOutput() const { return m_State == State::Output; }
    bool speedUpByLvlUp() const;
    // The items of the current product.
    std::vector<MainManager::Item> drops() const;

    // --- actions (the caller checks the predicate and pays first) ---------------
    void Feed(const std::optional<HelpData>& help);
    void SpeedUp(const std::optional<HelpData>& help);
    void SpeedupByVideo() override;
    std::string GetMapObjectNameId() override;
    bool TrySpeedUpByLvlUp() override;
    void Collect(const std::optional<HelpData>& help);
    // Exchanges the statue once and removes the animal; false (nothing sent)
    // for anything but a statue whose exchange has not started.
    bool Exchange();
    void ResetAnimationEat();
    void CheckState();
    void UpdateLeftTime();
    void CheckLeftTime();
    void CheckStatueStage();
    void CheckStartAnimalStatueTutorial(bool isAfterCollect);

    // The eat end: acts only on an animal still eating, so a speed-up and a
    // collect inside the eat second make no second product.
    void OnAnimationEatEndedDelayed();
    void OnAnimationCollectEndedDelayed();
    void OnFeedResponceRecieved(const engine::JSONNode& answer);
    void OnResponceRecieved(const engine::JSONNode& answer);

    // What the kind components share: binding the catalogue's rules (age
    // Adult, the food, the statue, the content) and the age rule with the
    // record's food (Stone once the feedings are used up and collected).
    void BindRecord(const Food& recordFood, const Statue& recordStatue);
    void ApplyAgeRule(const Food& recordFood, bool isAfterCollect);
    // Names the map object's visual and stands the animal at its centre.
    void NameAndCentre(const std::string& name_id);
    // On a visited farm every animal shows idle, whatever its record.
    void ShowIdleWhileVisiting();

    static constexpr float EAT_SECONDS = 1.0f;
    static constexpr double NEVER = std::numeric_limits<double>::max();
    static constexpr const char* PRODUCT_TEMPLATE = "animal_product";
    static constexpr const char* FOOD_SHIELD_TEMPLATE = "animal_food_shield";
    static constexpr const char* STATUE_TEMPLATE = "animal_statue";

    // --- presentation -----------------------------------------------------------------
    engine::Ref<engine::GameObject> foodShieldObject;
    engine::Ref<engine::SpriteRenderer> foodShieldSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> foodSpriteRenderer;
    engine::Vector3 shieldLocalPosition{};
    bool m_IsShieldPositionInited = false;
    engine::Ref<engine::GameObject> bakedSpineAnimationObject;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Ref<SkeletonCullingBehaviour> animatorCulling;
    engine::Ref<engine::GameObject> stoneObject;
    engine::Ref<engine::SpriteRenderer> stoneSpriteRenderer;
    float productJumpingTime = 0.5f;
    std::optional<engine::AnimationCurve> productJumpingEasingScaleX, productJumpingEasingScaleY,
        productJumpingEasingPositionY;
    bool isProductJumping = false;
    double productJumpLastTime = 0;
    double productJumpRandomTime = 0;
    engine::RoutineHandle productJumpRoutine;
    // The server time a delayed animation restart of this animal is due, 0
    // when none waits.
    double pendingRestartTime = 0;

    void InitSpineOrBakedAnimation();
    void SetStartAnimationSpeed(bool isFromCullStateChange);
    void ResetNormalSpeedOfAnimation();
    void CreateCullingBehaviour();
    void OnCullStateChanged(SkeletonCullingBehaviour* cullingBehaviour, SkeletonCullingBehaviour::CullState prevState,
                            SkeletonCullingBehaviour::CullState newState);
    void InitShieldPosition();
    void CreateShieldFood();
    void UpdateShieldFood();
    void RemoveShieldFood();
    void StartJumpAnimation();
    void FinishProductJumpTransition();
    void CreateStatue();
    void RemoveBakedAnimation();
    void OnRemove();
    engine::Transform* cachedTransform();
    // The food bubble is shown now.
    bool isFoodShieldShown() const;
    // The product jump's step of one frame (step 8 of the presentation).
    void UpdateProductJump();
    // The staggered delay after `previous` with a draw in [0.3, 2.0]: wrapped
    // below 3 s, 0.1 for anything out of range.
    static float NextStartAnimationDelay(float previous, float draw);

    // --- class-level state --------------------------------------------------------
    static inline const int animatorEatT_ID = engine::Animator::StringToHash("eatT");
    static inline const int animatorStoneB_ID = engine::Animator::StringToHash("stoneB");
    static inline const int animatorCollectT_ID = engine::Animator::StringToHash("collectT");
    static inline const int animatorProduceB_ID = engine::Animator::StringToHash("produceB");
    static inline const int animatorResetTimeT_ID = engine::Animator::StringToHash("resetTimeT");

private:
    struct ClassState {
        bool isAnimalStatueTutorialOnShow = false;
        float lastStartAnimationDelay = 0.f;
        double lastStartAnimationDelayTime = 0;
        // A missing product template is told once, not for every product.
        bool productTemplateMissingLogged = false;
    };
    static ClassState classState;

public:
    static inline bool& isAnimalStatueTutorialOnShow = classState.isAnimalStatueTutorialOnShow;
    static inline float& lastStartAnimationDelay = classState.lastStartAnimationDelay;
    static inline double& lastStartAnimationDelayTime = classState.lastStartAnimationDelayTime;
    static void ResetStaticParams() { classState = ClassState{}; }

protected:
    void Awake() override;
    void Update() override;

private:
    BaseMapObjectBehaviour* Base() const;
    engine::GameObject* Root() const;
    std::uint64_t MapId() const;
    std::string NameIdOfAnimal() const;
    engine::Vector3 WorldPosition() const;
    bool Visiting() const;
    void ApplyFields(const Data& record);
    void ChangeTS();
    void SetReadyToCollect();
    void AddProduct();
    void CollectProduct(bool noAddXp);
    // While a tutorial runs, a new product takes its animal's tap state.
    void CheckProductColliderLater(AnimalProductBehaviour* made);
    void CheckProductCollider(AnimalProductBehaviour& made);
    void MakeNormalFeedServerRequest(const std::optional<HelpData>& help);
    void MakeCollectServerRequest(const std::optional<HelpData>& help);
    void SetBool(int id, bool value);
    void SetTrigger(int id);
    void SubscribeMapObject();
    // Off the update list until its time is up, while nothing it shows can
    // change before then (see DueTimeQueue).
    void WaitWhileProducing();
    // Back on the update list: something changed its cycle.
    void LookAtClock();
    // The delayed calls of this animal that run on the map registry.
    void ScheduleRestart(double seconds);
    bool m_Subscribed = false;
    // Raised by every record applied: the eat and collect ends started before it do nothing.
    int m_CycleGeneration = 0;
    // A refused feed or collect no longer holds the animal.
    WWWManager::Callback RefusalHandler();
    engine::Subscription m_CullSubscription;
    engine::Subscription m_RemoveSubscription;
    engine::Subscription m_RotationSubscription;
};
inline BaseAnimalBehaviour::ClassState BaseAnimalBehaviour::classState;
