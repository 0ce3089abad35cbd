#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Animator.h"
#include "engine/core/AnimationCurve.h"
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
    // The statue's exchange has begun; the object itself may go in the same frame.
    engine::Event<> OnRemoveStatue;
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
    struct PendingRestart {
        // Time::time() at which it is due.
        double due = 0;
        // Frame it was asked in: it never runs in that frame, as a wait
        // on seconds would not.
        std::int64_t frame = 0;
        // Order of asking: restarts due in one frame run in it.
        std::uint64_t ticket = 0;
        engine::Ref<BaseAnimalBehaviour> animal;
    };
    struct ClassState {
        bool isAnimalStatueTutorialOnShow = false;
        float lastStartAnimationDelay = 0.f;
        double lastStartAnimationDelayTime = 0;
        // A missing product template is told once, not for every product.
        bool productTemplateMissingLogged = false;
        // Restarts waiting for their moment of the game's scaled clock, a
        // heap on the due time. One routine on the map registry looks at the
        // front each frame, so a farm of animals waiting to restart costs a
        // frame only the restarts that come due in it (a routine per animal
        // was looked at every frame, thousands at once when a whole farm
        // comes into view).
        std::vector<PendingRestart> restarts;
        std::uint64_t nextRestartTicket = 0;
        engine::RoutineHandle restartRoutine;
        // Animals resting off the update list until something they read
        // changes, and the listeners that wake them all when it does.
        std::vector<engine::Ref<BaseAnimalBehaviour>> resting;
        // The list's size at which the animals gone from it are dropped: maps
        // loaded again and again with no change to wake them leave many.
        std::size_t restingPruneAt = 64;
        engine::Subscription menuChanged;
        engine::Subscription tutorialChanged;
        engine::Subscription visitingChanged;
        engine::Subscription clockRebased;
    };
    static ClassState classState;

public:
    static inline bool& isAnimalStatueTutorialOnShow = classState.isAnimalStatueTutorialOnShow;
    static inline float& lastStartAnimationDelay = classState.lastStartAnimationDelay;
    static inline double& lastStartAnimationDelayTime = classState.lastStartAnimationDelayTime;
    // Restarts already waiting stay with the routine that serves them, as a
    // routine per restart did: only the engine's reset of routines ends them
    // (the next restart then finds the routine gone and starts afresh).
    static void ResetStaticParams() {
        ClassState fresh;
        fresh.restarts = std::move(classState.restarts);
        fresh.nextRestartTicket = classState.nextRestartTicket;
        fresh.restartRoutine = classState.restartRoutine;
        // Resting animals stay with their listeners: they are scene objects,
        // woken by changes whatever was reset.
        fresh.resting = std::move(classState.resting);
        fresh.restingPruneAt = classState.restingPruneAt;
        fresh.menuChanged = std::move(classState.menuChanged);
        fresh.tutorialChanged = std::move(classState.tutorialChanged);
        fresh.visitingChanged = std::move(classState.visitingChanged);
        fresh.clockRebased = std::move(classState.clockRebased);
        classState = std::move(fresh);
    }

    // Off the update list (not a polling animal) until a change wakes it.
    bool isResting() const { return m_Resting && !updateWanted(); }

protected:
    void Awake() override;
    void OnEnable() override;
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
    // Idle with nothing beside it, the animal's frame only decides its food
    // bubble again, from what it reads: its clock, its state, the visit, the
    // tap collider and subtree of its object, the radial menu and the
    // tutorial. It leaves the update list until one of them changes; each
    // change wakes it, so it looks in the frame a poll would have.
    void RestWhileNothingChanges();
    static void ListenForChanges();
    static void WakeResting();
    bool m_Resting = false;
    // The delayed calls of this animal that run on the map registry.
    void ScheduleRestart(double seconds);
    // Runs, in the order asked, the restarts due at this frame's routine
    // stage; false once none waits.
    static bool RunDueRestarts();
    static engine::Routine RestartsRoutine();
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
