#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "src/features/orders/OrderBoardBehaviour.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class BaseMapObjectBehaviour;

// The truck beside the order board. A delivery drops the goods into it, it
// drives off the map, waits and comes back with gold: the delivered order's
// reward waits until a tap collects it. The bonus flag, the timings and the
// departure time are class-level, so a trip outlasts a visit and a rebuild of
// the farm scene; the truck object holds the looks and the running routines.
class TruckBehaviour : public engine::Component {
public:
    // "outmap_order_board"."truck_delivery_time" of the game settings.
    struct Info {
        engine::Vector3 appearPoint{-40.f, 4.5f, 0.f};
        engine::Vector3 disappearPoint{-110.f, -30.5f, 0.f};
        float moveTime = 5.f;
        float delayTime = 0.f;
        float questAnimationDelayTime = 1.f;

        // Spelled out: the class's own state holds an optional Info, which
        // asks whether Info can be made before the class is complete.
        Info() noexcept {}

        // Each key present replaces its value; a point needs three numbers.
        void UpdateParams(const engine::JSONNode& node);
    };

    static constexpr const char* ANIMATION_HOVER_NAME = "truck_idle";

private:
    struct State {
        std::optional<Info> _info;
        bool hasBonus = false;
        double startMoveTime = 0;
    };
    static State state;

public:
    static Info& info();
    // A reward is due: set when a trip starts, cleared on collection or reset.
    static inline bool& hasBonus = state.hasBonus;
    static inline double& startMoveTime = state.startMoveTime;

    // The truck on the farm, or null.
    static TruckBehaviour* Current();
    // The truck stands at its place with its gold: a tap collects the reward.
    static bool canComplete();
    // hasGold on the farm's truck; the bonus flag alone without one.
    static void SetIsGold(bool isGold);
    // Puts the farm's truck at rest (the re-synchronisation).
    static void ResetMapState();
    // The reward was collected off the farm.
    static void ResetState() { state.hasBonus = false; }
    static void InitStaticParams(const engine::JSONNode& config);
    static void ResetStaticParams() { state = State{}; }

    bool hasArrived() const;
    void hasArrived(bool value);
    bool hasGold() const;
    void hasGold(bool value);

    // Starts the trip for the delivered order.
    void StartOrder(const OrderBoardBehaviour::Order& order);
    // The last goods icon landed in the truck.
    void OnLastAnimatedDrop(const std::string& name_id, int index);
    // Back at rest; after a visit, an interrupted trip comes back by itself.
    void ResetMapObjectState(bool fromVisit);

    // Whether a trip or an arrival runs.
    bool isMoving() const { return m_TruckMoving.IsValid(); }

    // What the scene sets.
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    engine::Ref<engine::SpriteRenderer> gold;
    engine::Ref<engine::GameObject> truckArrived;
    engine::Ref<engine::GameObject> truckLeaved;
    engine::Vector3 defaultPosition{-40.f, 4.5f, 0.f};
    engine::Vector3 animatedDropOffset{0.f, 1.f, 0.f};
    engine::Vector3 animatedDropStartOffset{0.f, 2.f, 0.f};
    engine::AnimationCurve disappearEasying = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    engine::AnimationCurve appearEasying = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);

protected:
    void Start() override;
    // A truck taken off the map mid-trip takes its engine's loop with it.
    void OnDestroy() override;

private:
    engine::Routine Order(OrderBoardBehaviour::Order order);
    engine::Routine TruckArriveCoroutine(float waitTime);
    engine::Routine QuestButtonAnimationCoroutine();
    engine::Routine LoadIdle();
    void Arrive();
    void StopMove();
    void MoveTo(engine::Vector3 from, engine::Vector3 to, const engine::AnimationCurve& easing);
    void ShowLook(bool arrived);
    void PlayIdle(bool play);
    engine::Transform& cachedTransform();

    engine::RoutineHandle m_TruckMoving;
    engine::RoutineHandle m_Move;
    engine::RoutineHandle m_QuestHint;
    bool isAllItemsLoaded = false;
    bool m_EngineLooping = false;
    // The delivery's own trip runs (not an arrival after a rebuild).
    bool m_TripRunning = false;
    // At its place at the farm, as last set. Kept apart from the colliders:
    // a tutorial's control lock switches those off with every other map
    // object's, and the truck does not leave for it.
    bool m_Arrived = true;
    engine::Transform* m_Transform = nullptr;
};
inline TruckBehaviour::State TruckBehaviour::state;
