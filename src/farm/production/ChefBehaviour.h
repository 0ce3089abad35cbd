#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Animator.h"
#include "src/core/Item.h"
#include "src/farm/map/MapObjectBehaviour.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine
class BaseMapObjectBehaviour;

// The chef: a visitor of the outer map who stands on the farm for a limited
// time with a few item orders. Completing an order pays its rewards at once;
// completing the last one before he leaves also pays his bonus (base coins
// and bonus items) and he walks off the map along the border tiles. When his
// time runs out he walks off without the bonus. His data is class-level and
// outlives a scene reload; the window (ChefUIBehaviour) reads it directly.
//
// The chef is not one of the farm's placed objects: he is made from his own
// template when his data is bound and lives under the farm's static objects,
// out of the map registry, so map reloads leave him standing.
class ChefBehaviour : public engine::Component {
public:
    using Items = std::vector<MainManager::Item>;

    // One item order, "slot_<order_id>" of the answer.
    class Order {
    public:
        Order() = default;
        Order(int order_id, const engine::JSONNode& node);

        int order_id = 0;
        // At most one item: what the chef wants.
        Items items;
        // What the order pays: coins first, then experience.
        Items rewards;
        bool isCompleted = false;

        // 0 for equal ids; "coins" before all, then "xp" before the rest.
        static int CompareRewardItems(const MainManager::Item& item1, const MainManager::Item& item2);
    };

    struct Data {
        Data() = default;
        // From the "Chef/get" answer root.
        explicit Data(const engine::JSONNode& root);

        bool active = false;
        double leaves_ts = 0;
        bool isGotBonus = false;
        // Exactly one item, "coins": the bonus's base coins.
        Items rewards;
        // The further bonus items (the coins bonus among them).
        Items bonuses;
        std::vector<Order> orders;
        // The bonus day counted from 0.
        int day = 0;
    };

    enum class State { None = 0, Idle = 1, Search = 2, DisappearStart = 3, DisappearToRoad = 4, DisappearRoad = 5, Leaved = 6 };

    // --- what the chef's asset sets ------------------------------------------
    // The tile he stands on when he comes, and where his walk leaves the grid
    // (only its x is compared once he walks; its y is the row he heads for).
    engine::Vector2Int homeBottomIndexes{18, -4};
    engine::Vector2Int disappearFinishBottomIndexes{24, 0};
    // Where he walks out of sight after the last tile.
    engine::Vector3 disappearFinishPosition{};
    bool hasDisappearFinishPosition = false;
    MapObjectBehaviour::MapObjectShadowParam shadowParam{"", "", "outmap_chef", 1.f, 1.f, 0.f, 0.f, 0.f};
    // One cap per possible order.
    int capsCount = 3;
    std::string capSpriteName = "chef_cap";
    std::string markSpriteName = "chef_mark";
    // The walk's tile search gives up after this many tries (a visitor or a
    // building that never moves would hold him for ever); he is then hidden.
    int maxSearchTries = 40;

    // --- class-level entry points (the start-up and reload steps, the others) --
    // Binds the "Chef/get" answer at start-up; makes the chef when the farm
    // has none.
    static void Initialize(const engine::JSONNode& answer);
    // The kept data after a scene reload (back from an adventure).
    static void InitByStaticParams();
    // Reads the visit again from the server ("Chef/get") and binds it while
    // the chef waits on the farm or is not there; a chef already walking
    // off keeps walking.
    static void Reload();
    // Shows or hides the chef as his state and the visit now say.
    static void CheckIsShow();
    // The chef is on the farm with data (the class-level data is active or
    // still being walked off with).
    static bool HasData();
    // The item asked by the order of that order id, none without it.
    static std::optional<MainManager::Item> OrderFirstItem(int order_id);
    static bool isIdle();
    // The chef's component on the farm, or null.
    static ChefBehaviour* Instance();
    // The chef's map object while the map's draw order takes him in; null otherwise.
    static MapObjectBehaviour* ActiveMapObject();

    static Data& m_Data() { return state.m_Data; }
    static void ResetStaticParams() { state = Statics{}; }

    // --- the component -------------------------------------------------------
    const Data& data() const { return state.m_Data; }
    void data(const Data& value);
    void InitializeWith(const Data& value);

    // Seconds until he leaves: on the clock while he waits, as last kept after.
    double leftTime() const;
    bool idle() const { return m_State == State::Idle; }
    State state_() const { return m_State; }

    void CheckChefIsActive();
    void CheckReady(const std::string& name_id, int count);
    void CheckReady() { CheckReady({}, 0); }
    // Completes the order at that position of the orders; false when there is
    // none there or it is completed already (nothing is paid twice).
    bool CompleteOrder(int number, bool bought);
    void OnGetResponseCompleteOrder(const engine::JSONNode& answer);
    void Disappear(bool completed);

    void CreateCaps();
    void RemoveCaps();
    void CreateMark();
    void RemoveMark();
    void CreateShadow();
    void RemoveShadow();
    void CheckCaps(bool active) { active ? CreateCaps() : RemoveCaps(); }
    void CheckMark(bool active) { active ? CreateMark() : RemoveMark(); }
    void CheckShadow(bool active) { active ? CreateShadow() : RemoveShadow(); }

    // What tests and the window look at.
    bool hasMark() const { return static_cast<bool>(m_Mark); }
    bool hasShadow() const { return static_cast<bool>(m_Shadow); }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& capSpriteRenders() const { return m_CapSpriteRenders; }
    engine::GameObject* caps() const { return m_Caps.Get(); }
    engine::Vector2Int targetTile() const { return m_TargetTile; }
    int searchTries() const { return m_SearchTries; }

    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;

    static inline const int animatorDisappearB_ID = engine::Animator::StringToHash("disappearB");

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Statics {
        Data m_Data;
    };
    static Statics state;

    void ShowCapsOfCompleted();
    void SetShown(bool shown);
    void RemoveContent();
    void SubscribeInventory();
    void StartWalk();
    engine::Routine SearchTile();
    engine::Routine DisappearCompleted();
    bool MoveTowards(engine::Vector3 target);
    void Hide();
    static float Speed();
    engine::Transform& RootTransform() const;

    engine::Ref<engine::GameObject> m_Caps;
    engine::Ref<engine::GameObject> m_Mark;
    engine::Ref<engine::GameObject> m_Shadow;
    std::vector<engine::Ref<engine::SpriteRenderer>> m_CapSpriteRenders;
    engine::Vector2Int m_TargetTile{};
    engine::Vector3 m_WorldTarget{};
    double m_LeftTime = 0;
    State m_State = State::None;
    int m_SearchTries = 0;
    std::vector<engine::Subscription> m_InventorySubscriptions;
    engine::RoutineHandle m_Routine;
};
