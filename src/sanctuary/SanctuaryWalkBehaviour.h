#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/sanctuary/SanctuaryTileEntity.h"

namespace engine {
class Transform;
}  // namespace engine

class SanctuaryMapObjectBehaviour;

// The walk the island's keeper and its animals share: idle for a drawn
// while, then walk a few tiles straight in one of the four grid directions,
// over allowed tiles inside a border, never into or alongside another
// object. What differs between walkers is data (their limits) and two
// hooks (what else must hold before a walk starts, what a stop releases).
//
// A walker enters a tile only when that tile, the one beyond it and the side
// neighbours of both are free for it and inside the border, so it stops with
// one free tile between itself and anything ahead. While it steps, both the
// tile it leaves and the one it enters carry its map id.
class SanctuaryWalkBehaviour : public engine::Component {
public:
    using TileType = SanctuaryTileEntity::TileType;

    // Where the walker is in its life on the island. The kinds map their own
    // state enums onto it.
    enum class Phase { Appear = 0, Landing = 1, Idle = 2, Walk = 3 };

    // What bounds one walker's walks.
    struct Limits {
        std::vector<TileType> availableWalkTileTypes;
        // x_min, y_min, width, height: x_min <= x < x_min + width, the same for y.
        engine::RectInt walkBorderRect{};
        // World units per second.
        float speed = 0.f;
        float idle_time_min = 5.f;
        float idle_time_max = 10.f;
        int walk_distance_min = 1;
        int walk_distance_max = 5;
    };

    // Server times of the last walk start and end of any walker of a class.
    struct WalkTimes {
        double m_WalkStartTime = 0;
        double m_WalkEndTime = 0;
    };

    // The nine cells of a 3 x 3 block, in the order the band test takes them.
    static constexpr engine::Vector2Int offsets[9] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, -1},
                                                      {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}};
    // Left, down, right, up.
    static constexpr engine::Vector2Int walkIndexesOffsets[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    // Draws are given up after this many tries; four candidates never reach it.
    static constexpr int kMaxDirectionDraws = 100;

    // The band test: whether any of the six cells I, I +- p, I + d, I + d +- p
    // (p the perpendicular of d) refuses the walker's footprint or lies
    // outside its border.
    bool HaveOtherObjectsNear(int x, int y, int dx, int dy) const;
    // Draws directions until one's next tile fits the walker and the band
    // beyond it is free; the last tried tile and direction are written out.
    bool HasNearEmptyBottomTileRandomly(engine::Vector2Int& tile, engine::Vector2Int& direction,
                                        std::uint64_t map_id) const;

    // Ends a walk: Idle, "walkB" false, and whatever the kind releases.
    virtual void StopBase();

    engine::Vector2Int targetTile() const { return m_TargetTile; }
    Phase phase() const { return m_Phase; }
    engine::Transform* cachedTransform() const;
    SanctuaryMapObjectBehaviour* mapObject() const { return mapObjectBehaviour.Get(); }
    std::uint64_t mapId() const;

    void Update() override;

    engine::Ref<SanctuaryMapObjectBehaviour> mapObjectBehaviour;
    int m_RandomWalkDistance = 0;
    engine::Vector2Int m_RandomWalkOffset{};
    engine::Vector2Int m_TargetTile{};
    float m_IdleTime = 0.f;
    float m_IdleTimer = 0.f;

protected:
    virtual const Limits& walkLimits() const = 0;
    virtual WalkTimes& walkTimes() const = 0;
    // Checked before the direction search; the animals' pauses between walks.
    virtual bool MayTryWalk() const { return true; }
    // Checked after a direction was accepted and before the tutorial test; an
    // animal takes its walking slot here.
    virtual bool ClaimWalk() { return true; }
    // A walk has ended; an animal gives its slot back.
    virtual void ReleaseWalk() {}

    void phase(Phase value) { m_Phase = value; }
    // Sets the bool parameter of the map object's animator, when there is one.
    void SetAnimatorBool(const char* parameter, bool value) const;

    engine::Ref<engine::Transform> m_Transform;
    Phase m_Phase = Phase::Appear;

private:
    void UpdateIdle(float deltaTime);
    void UpdateWalk(float deltaTime);
    bool TryStartWalk();
    engine::Vector2Int footprint() const;
};
