#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/sanctuary/SanctuaryTileEntity.h"

namespace engine {
class Animator;
class AnimatorController;
class Transform;
}  // namespace engine

class BaseMapObjectBehaviour;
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

    // Readers of the walkers' configuration: a missing or short value keeps
    // the fallback. [x, y] pairs need two numbers, rectangles four, [x, y, z]
    // three.
    static std::vector<TileType> ReadTileTypes(const engine::JSONNode& node);
    static engine::Vector2Int ReadVector2Int(const engine::JSONNode& node, engine::Vector2Int fallback);
    static engine::Vector2 ReadVector2(const engine::JSONNode& node, engine::Vector2 fallback);
    // [x, y] with depth 0.
    static engine::Vector3 ReadVector3FromXY(const engine::JSONNode& node, engine::Vector3 fallback);
    static engine::Vector3 ReadVector3(const engine::JSONNode& node, engine::Vector3 fallback);
    static engine::RectInt ReadRectInt(const engine::JSONNode& node, engine::RectInt fallback);
    static float ReadFloat(const engine::JSONNode& node, float fallback);
    static int ReadInt(const engine::JSONNode& node, int fallback);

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

    // The island walkers' animator controller: "idle", "walk" while "walkB"
    // holds and "sway" (the landing box) while "swayB" holds, each state
    // starting the skeletal animation of its own name.
    static const std::shared_ptr<engine::AnimatorController>& WalkerAnimatorController();
    // Sets a walker's boolean on the animator, first giving it the walkers'
    // controller when the one it plays has no such parameter (a bare
    // template animator plays the map objects' common one).
    static void SetWalkerAnimatorBool(engine::Animator* animator, int id, bool value);
    // The same on a map object's animator and its baked skeletal one.
    static void SetWalkerAnimatorBool(BaseMapObjectBehaviour& base, int id, bool value);

    // The clip a walker's figure plays in its phase: "walk" while it walks,
    // else "idle".
    static const char* FigureClip(Phase phase) { return phase == Phase::Walk ? "walk" : "idle"; }
    // The figure is in: its skeleton (when it has one) posed and its
    // picture set, and its collider reset. Every figure comes to this, a
    // missing skeleton or picture included.
    bool figureReady() const { return m_FigureSettled && (m_FigurePosed || !HasSkeletonData()); }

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
    // The island object manager has put every island object in place.
    static bool IslandPlaced();
    // Sets the bool parameter of the map object's animator, when there is one.
    void SetAnimatorBool(const char* parameter, bool value) const;
    // Follows the map object's figure as it loads: once the skeleton and its
    // mask picture are in, the walkers' controller drives the skeleton, the
    // clip of the phase plays at once (no mix from the template's pose) and
    // the skeletal child's picture shows the figure, since a skeleton draws
    // nothing on the map itself. Called as the walker takes its record,
    // before the content starts loading.
    void WatchFigure();
    bool HasSkeletonData() const;

    engine::Ref<engine::Transform> m_Transform;
    Phase m_Phase = Phase::Appear;

private:
    void PoseFigure();
    void UpdateIdle(float deltaTime);
    void UpdateWalk(float deltaTime);
    bool TryStartWalk();
    engine::Vector2Int footprint() const;

    engine::Subscription m_FigureShown;
    engine::Subscription m_FigureSettledSubscription;
    bool m_FigurePosed = false;
    bool m_FigureSettled = false;
};
