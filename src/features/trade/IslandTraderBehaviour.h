#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/data/JSONRecord.h"
#include "engine/math/Vector.h"
#include "src/farm/map/MapObjectBehaviour.h"

namespace engine {
class Animator;
class GameObject;
}
class IslandObjectBehaviour;

// The island's trader: stands, and now and then walks a few tiles in a
// straight line inside the traders' area, around occupied tiles. One trader
// serves all six islands: each visit gives it the island's character.
class IslandTraderBehaviour : public engine::Component {
public:
    enum class State { Idle = 0, Walk = 1 };

    static void ResetStaticParams();

    // The island tile lies in the traders' area of the game settings; false
    // before the settings are read.
    static bool IsInTradersArea(int x, int y);

    // Key "islandTraders" of the game settings.
    struct Settings {
        float speed = 0.f;
        float idle_time_min = 0.f;
        float idle_time_max = 0.f;
        float walk_start_time_min = 0.f;
        float walk_end_time_min = 0.f;
        int walk_distance_min = 0;
        int walk_distance_max = 0;
        int area_x_min = 0;
        int area_x_max = 0;
        int area_y_min = 0;
        int area_y_max = 0;
        ENGINE_RECORD_INSIDE(Settings, speed, idle_time_min, idle_time_max, walk_start_time_min, walk_end_time_min,
                             walk_distance_min, walk_distance_max, area_x_min, area_x_max, area_y_min, area_y_max)

        // A tile lies in the traders' area when it is inside the half-open
        // box and not beyond the shore diagonal.
        bool IsInArea(int x, int y) const {
            return area_x_min <= x && x < area_x_max && area_y_min <= y && y < area_y_max && x + y >= -1;
        }
    };

    // Dresses the trader as the island's character on its start tile, standing.
    void Set(const std::string& characterSname, engine::Vector2Int startPosition);
    // The picture and the shadow on (true) or released (false).
    void SetComponentsActive(bool active);
    void StopBase();
    // The walk ends at the next tile.
    void Stop() { m_RandomWalkDistance = 0; }
    bool HasNearEmptyBottomTileRandomly(engine::Vector2Int& tile, engine::Vector2Int& offset,
                                        std::uint64_t buildingID) const;
    bool HaveOtherVisitorsNear(engine::Vector2Int indexes, engine::Vector2Int offset) const;

    State state() const { return m_State; }
    engine::Vector2Int targetTile() const { return m_TargetTile; }
    float idleTime() const { return m_IdleTime; }
    bool walking() const { return m_Walking; }
    // The clips the trader's animator plays: standing, and walking while "walkB" holds.
    static constexpr const char* IDLE = "idle";
    static constexpr const char* WALK = "walk";
    static const int m_AnimatorWalkB_ID;
    engine::Animator* animator() const;
    static float walkStartTime() { return s.m_WalkStartTime; }
    static float walkEndTime() { return s.m_WalkEndTime; }

    void Awake() override;
    void Update() override;

    engine::Ref<IslandObjectBehaviour> islandObjectBehaviour;
    engine::Ref<engine::GameObject> shadowObject;
    // The shadow's template and shape, as the scene gives them ("islandTrader").
    engine::JSONNode shadowPrefab;
    MapObjectBehaviour::MapObjectShadowParam shadowParam{"", "", "island_trader", 1.f, 1.f, 0.f, 0.f, 0.f};
    // The character's picture, shown while the trader is dressed.
    engine::Ref<engine::GameObject> picture;

private:
    static const Settings& settings();
    void DrawIdleTime();
    void StartWalk();
    void Walk(float dt);
    std::uint64_t mapId() const;
    void SetWalking(bool walking);
    // The character's clips, from the islands' bundle, into the animator's slots.
    void CreateAnimation();
    // The shadow from its template, shaped and laid under the trader, once
    // its picture has loaded.
    void CreateShadow();
    engine::Routine LoadShadow();

    State m_State = State::Idle;
    float m_IdleTime = 0.f;
    float m_IdleTimer = 0.f;
    int m_RandomWalkDistance = 0;
    engine::Vector2Int m_RandomWalkOffset{0, 0};
    engine::Vector2Int m_TargetTile{0, 0};
    // "walkB" of the trader's animation: true while it walks.
    bool m_Walking = false;
    // The shadow's picture is on its way; the trader is dressed (a shadow is due).
    bool m_ShadowLoading = false;
    bool m_ShadowWanted = false;

    // Shared by all traders: seconds since a walk last began and since one last ended.
    struct Shared {
        float m_WalkStartTime = 0.f;
        float m_WalkEndTime = 0.f;
    };
    static Shared s;
};
inline IslandTraderBehaviour::Shared IslandTraderBehaviour::s;
