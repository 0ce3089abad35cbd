#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Subscription.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/data/JSONRecord.h"
#include "engine/math/Vector.h"
#include "src/core/Item.h"
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"
#include "src/sanctuary/SanctuaryWalkBehaviour.h"

namespace engine {
class Animator;
class GameObject;
class ObjectTemplate;
class SpriteRenderer;
class Transform;
}  // namespace engine

// A wild animal on the sanctuary island ("wildanimal_" + its card name). It
// walks like the keeper under class-wide limits (how many walk at once, the
// pauses between walks), lands by balloon when just collected, and carries a
// shield showing its open order. A tap on it opens its orders.
class SanctuaryAnimalBehaviour : public SanctuaryWalkBehaviour {
public:
    enum class State { Appear = 0, WaitEndAnimationPlaceToMap = 1, Idle = 2, Walk = 3 };

    // One balloon of the landing: its picture, draw order and moves.
    struct BalloonInfo {
        std::string balloonSpriteName;
        int sortingOrderOffset = 0;
        engine::Vector3 balloonPosition{};
        engine::Vector3 balloonPositionEnd{};
        engine::Vector3 balloonRopeScale{};
        // Degrees.
        engine::Vector3 balloonRopeRotation{};

        BalloonInfo() = default;
        explicit BalloonInfo(const engine::JSONNode& node);
    };

    // One animal's configuration: an entry of "wildanimal_info".
    struct Info {
        std::vector<TileType> availableWalkTileTypes;
        float speed = 1.f;
        engine::Vector2Int startPosition{};
        // (0, 0) keeps the catalogue's footprint.
        engine::Vector2Int size{};
        std::string name_id;
        engine::RectInt walkBorderRect{};
        engine::Vector2 shieldPosition{};
        engine::Vector3 cameraOffset{};
        engine::Vector3 cameraOffsetStart{};
        float cameraMoveTime = 0.5f;
        bool isPlaceAnimationOnWater = false;
        float placeToMapAnimationStartDelay = 2.f;
        engine::Vector3 placeToMapAnimationPositionStart{};
        engine::Vector3 placeToMapAnimationPositionBalloonsEnd{};
        float placeToMapAnimationTimeStep1 = 2.f;
        float placeToMapAnimationTimeStep2 = 1.f;
        float placeToMapAnimationTimeStep3 = 1.f;
        float placeToMapAnimationTimeStep4 = 0.5f;
        float placeToMapAnimationTimeStep3_hud = 1.f;
        engine::Vector3 shadowOffsetStart{};
        std::vector<BalloonInfo> balloons;

        Info() = default;
        // `defaultSpeed` is the walk settings' speed, for an entry without one.
        Info(const engine::JSONNode& node, std::string nameId, float defaultSpeed);

        // Every key of "wildanimal_info" becomes a record under that key in
        // infoDict, replacing an earlier one.
        static void ParseData(const engine::JSONNode& node);
    };

    // The animals' shared walk settings ("wildanimal_settings").
    struct Settings {
        float speed = 1.f;
        float idle_time_min = 5.f;
        float idle_time_max = 10.f;
        float walk_start_time_min = 5.f;
        float walk_end_time_min = 10.f;
        int walk_distance_min = 1;
        int walk_distance_max = 5;
        int walking_limit = 5;
        ENGINE_RECORD_INSIDE(Settings, speed, idle_time_min, idle_time_max, walk_start_time_min, walk_end_time_min,
                             walk_distance_min, walk_distance_max, walking_limit)
    };

    // The walk settings in force: the island object manager's, or the
    // defaults without one.
    static const Settings& settings();
    // How long InitState waits at most for the figure's loads.
    static constexpr double kFigureWaitSeconds = 10.0;

    static std::map<std::string, Info, std::less<>>& infoDict() { return statics.infoDict; }
    static WalkTimes& classWalkTimes() { return statics.walkTimes; }
    static void ResetStaticParams() { statics = StaticState{}; }

    // Takes the record, names the map object after it and loads its pictures.
    void info(const Info& value);
    const Info& info() const { return m_Info; }
    // Sets the state and places the animal on its start tile under the map
    // id (0 asks for a new one). Completes once the animal is ready; for
    // WaitEndAnimationPlaceToMap once its landing is prepared.
    engine::Task<void> InitState(State value, std::uint64_t map_id);
    State state() const { return static_cast<State>(phase()); }
    void state(State value) { phase(static_cast<Phase>(value)); }

    void StopBase() override;
    // The band test under the animal's own name.
    bool HaveOtherAnimalNear(int x, int y, int dx, int dy) const { return HaveOtherObjectsNear(x, y, dx, dy); }

    // --- the landing ----------------------------------------------------------
    void Start_PlaceToMapAnimation();
    void StartWater_PlaceToMapAnimation();
    void PlaceAnimal_PlaceToMapAnimation();
    void PlaceAnimalWater_PlaceToMapAnimation();
    void BalloonUp_PlaceToMapAnimation();
    void End_PlaceToMapAnimation();
    void ShowHUD_PlaceToMapAnimation() { isPlaceToMapAnimatedPlace = true; }
    void CreateLandingComponents();
    void RemoveLandingComponents();

    // --- the order shield -----------------------------------------------------
    // Shows or drops the shield for the animal's order (null: none).
    void UpdateOrder(const SanctuaryAnimalOrdersManager::Order* order);
    void CheckOrderIsActive(const SanctuaryAnimalOrdersManager::Order* order);
    void CreateShield();
    void RemoveShield();
    void CheckReadyByOrderItem(const MainManager::Item& item);
    // After something left the storage: the ready mark from the current order.
    void CheckReady(const std::string& name_id, int count);
    // The map object leaves the island: the rig and the shield go with it.
    void OnRemove();

    void Awake() override;
    void OnDestroy() override;

    // The rig's and the shield's templates, kept as data and built when shown.
    engine::JSONNode landingPrefab;
    engine::JSONNode shieldPrefab;
    engine::Ref<engine::GameObject> landingObject;
    engine::Ref<engine::Animator> swayAnimator;
    engine::Ref<engine::Transform> placeToMapAnimatedObject;
    engine::Ref<engine::Transform> placeToMapAnimatedBalloons;
    std::vector<engine::Ref<engine::SpriteRenderer>> placeToMapAnimatedBalloonSprites;
    std::vector<engine::Ref<engine::SpriteRenderer>> placeToMapAnimatedRopeSprites;
    engine::Ref<engine::Transform> placeToMapAnimatedShadowBigContainerTransform;
    engine::Ref<engine::Transform> placeToMapAnimatedShadowSmallContainerTransform;
    engine::Ref<engine::SpriteRenderer> placeToMapAnimatedShadowBigSprite;
    engine::Ref<engine::SpriteRenderer> placeToMapAnimatedShadowSmallSprite;
    engine::AnimationCurve placeToMapAnimatedRopeEndEasying = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve placeToMapAnimatedAlphaEndEasying = engine::AnimationCurve::EaseInOut(0, 1, 1, 0);
    bool isPlaceToMapAnimatedPlace = false;
    engine::Ref<engine::Transform> animationTransform;
    engine::Ref<engine::GameObject> shieldObject;
    engine::Ref<engine::Transform> shieldTransform;
    engine::Ref<engine::SpriteRenderer> productSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> productReadySpriteRenderer;
    // The animal's card name: the key of its order.
    std::string order_id;

protected:
    const Limits& walkLimits() const override;
    WalkTimes& walkTimes() const override { return statics.walkTimes; }
    bool MayTryWalk() const override;
    bool ClaimWalk() override;
    void ReleaseWalk() override;

private:
    struct StaticState {
        std::map<std::string, Info, std::less<>> infoDict;
        WalkTimes walkTimes;
    };
    static StaticState statics;

    void OnRotation(bool rotated);
    // The figure's loads are in (or given up on).
    engine::Task<void> FigureLoaded();
    // The landing's preparation: the rig dressed and the animal hung in it.
    engine::Task<void> PrepareLanding();
    // The rig's places in the map object's run of orders: the balloons in
    // front on its top, the others at their offsets, each rope with its
    // balloon, the shadows at its start.
    void SortLanding();
    engine::Routine LandingSteps();
    engine::Routine WaterLandingSteps();
    engine::Routine RiseSteps();
    // The order kept for this animal, or null.
    const SanctuaryAnimalOrdersManager::Order* CurrentOrder() const;
    // The animal stands on the island: its shadow shows and its order's shield.
    void ShowOnIsland();

    Info m_Info;
    // Rebuilt on every read: the walk settings may be read after the animal was placed.
    mutable Limits m_Limits;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline SanctuaryAnimalBehaviour::StaticState SanctuaryAnimalBehaviour::statics;
