#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Tile.h"
#include "engine/scene/Tilemap.h"
#include "engine/scene/TilemapRenderer.h"
#include "engine/scene/Vector3Int.h"

namespace Adventures {

// The ground of an adventure island and the geometry service of its map.
//
// The ground is an isometric tile map painted from the map's "ground"
// entries during the start-up, a few cells a frame, with the sea flooded
// around it. Every cell is a diamond two units wide and one high, split into
// four sub-tiles (its quarters) centred at (-0.5, 0), (+0.5, 0), (0, +0.25)
// and (0, -0.25) from the cell's centre: the fog, the objects, the
// character's steps and the bomb all stand on sub-tile centres. The map's
// other parts ask it where a point lies, whether it is walkable or water,
// and over which neighbouring sub-tiles the ground drops off a raised level;
// none of them changes the ground.
class AdventureTileManager : public engine::Component {
public:
    static constexpr std::string_view TILE_TYPE_WATER = "water";
    static constexpr std::string_view TILE_TYPE_SLOPE = "slope";
    static constexpr std::string_view TILE_TYPE_EDGE = "edge";

    // The map's extent, as the start-up computes it from the ground. `min`
    // and `max` are relative to `center`; `width` is half the width given.
    struct AdventureMapBounds {
        float width = 0.0f;
        float height = 0.0f;
        engine::Vector2 min;
        engine::Vector2 max;
        engine::Vector2 center;

        AdventureMapBounds() = default;
        AdventureMapBounds(float w, float h, float centerX, float centerY)
            : width(w * 0.5f), height(h), min{-w / 2.0f, -h / 2.0f}, max{w / 2.0f, h / 2.0f}, center{centerX, centerY} {}
    };

    // A sub-tile position as a hash key: the point snapped to a lattice four
    // times finer than the sub-tile centres (x to 1/4, y to 1/8, z to 1/4), so
    // two computations of one centre that differ in their last bits, and -0
    // beside +0, are one key, while distinct centres never share one.
    struct SubtileKey {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t z = 0;
        friend bool operator==(const SubtileKey&, const SubtileKey&) = default;

        static SubtileKey Of(engine::Vector3 position) {
            return {Snap(position.x * 4.0f), Snap(position.y * 8.0f), Snap(position.z * 4.0f)};
        }
        // Non-finite and huge values are held at the ends of the range.
        static std::int32_t Snap(float v) {
            if (!(v == v)) {
                return 0;
            }
            constexpr float kLimit = 1.0e9f;
            v = v < -kLimit ? -kLimit : (v > kLimit ? kLimit : v);
            return static_cast<std::int32_t>(std::lround(v));
        }
    };
    struct SubtileKeyHash {
        std::size_t operator()(const SubtileKey& k) const noexcept {
            return engine::Vector3IntHash{}(engine::Vector3Int{k.x, k.y, k.z});
        }
    };
    // What the map keeps per sub-tile (its objects, its fog cell), by position.
    template <typename T>
    using SubtileIndex = std::unordered_map<SubtileKey, T, SubtileKeyHash>;

    // One "ground" entry: a tile name and the cells painted with it.
    class AdventureGroundTile {
    public:
        std::string type;
        // From the asset locator, never null; its sprite may still be loading.
        std::shared_ptr<engine::Tile> tile;
        std::vector<engine::Vector3Int> coords;
        // 0 without tile data, else the tile's position in its set + 1:
        // 1 BottomLeft .. 5 Center .. 9 TopRight.
        int side = 0;

        // Seconds between two tries to load a missing tile sprite; the
        // adventure parameters may replace it.
        static float& reloadSpriteWaitTime() { return state.reloadSpriteWaitTime; }

        // Asks for the tile's sprite every reloadSpriteWaitTime seconds until
        // it comes, then redraws the entry's cells, 25 a frame; ends when the
        // tile manager or its tile map goes.
        // The entry is held by the routine, so a later unpacking that
        // replaces the list does not cut it short.
        static engine::Routine ReloadSprite(std::shared_ptr<AdventureGroundTile> entry,
                                            engine::Ref<AdventureTileManager> manager);
    };

    // The component of the active scene, or null; forgotten when the scene
    // changes.
    static AdventureTileManager* Singleton() { return state.singleton.Get(); }

    // Paints the ground of the map node: unpacks it, floods the sea, then
    // sets every cell, 25 a frame, raising the loading bar's checkpoints at a
    // quarter and at half of the cells. Completes at once without a tile
    // manager or a map node.
    static engine::Task<void> SetupTiles(engine::JSONNode map);
    // Reads the "ground" entries into groundTiles and groundTilesDict.
    void UnpackGround(const engine::JSONNode& map);
    // Floods the empty cells around the map with the "water" tile, within
    // the map bounds and what the camera can show around them.
    void FillWater();

    static engine::Vector3Int GetTileIndexFromWorldPos(engine::Vector3 position);
    static engine::Vector3 GetTileCenterWorldPosition(engine::Vector3 position);
    static engine::Vector3 GetTileCenterIndex(engine::Vector3Int cell);
    static bool IsSameTile(engine::Vector3 a, engine::Vector3 b);
    // A cell without any ground entry (entries named "water" are ground here).
    static bool IsTileWater(engine::Vector3Int cell);
    static bool IsTileAtPointWater(engine::Vector3 position);
    static bool IsTileWalkable(engine::Vector3Int cell);
    static bool IsTileAtPointWalkable(engine::Vector3 position);
    // The tile name of the cell's entry; empty for none.
    static std::string GetTileTypeFromWorldPos(engine::Vector3 position);
    // The centre of the sub-tile containing the point.
    static engine::Vector3 GetSubtile(engine::Vector3 position);
    // The diagonal neighbours of a sub-tile over which the ground drops off
    // the edge it lies on, z 0.
    static std::vector<engine::Vector3> GetZLevelNeighborDrops(engine::Vector3 subtile);
    // The four sub-tile centres (left, right, top, bottom) of every cell of
    // every walkable entry, in entry order.
    static std::vector<engine::Vector3> GetAllFogableSubtiles();

    // The walkability rule on a tile name and side, as an entry has them.
    static bool IsWalkable(std::string_view type, int side);
    // The sub-tile of `position` in the cell centred at `center`, the
    // diamond's sides rising by `slope` (1, or 0.5 on a timed island).
    static engine::Vector3 SubtileIn(engine::Vector3 center, engine::Vector3 position, float slope);

    // Scene settings: the ground layer, taken from the children when unset.
    engine::Ref<engine::Tilemap> groundTilemap;
    engine::Ref<engine::TilemapRenderer> groundTilemapRenderer;
    engine::Ref<engine::Grid> groundTilemapGrid;

    std::vector<std::shared_ptr<AdventureGroundTile>> groundTiles;
    // Each cell's entry; a cell listed by several entries has the last.
    std::unordered_map<engine::Vector3Int, std::shared_ptr<AdventureGroundTile>, engine::Vector3IntHash>
        groundTilesDict;
    // Side of every edge cell, by the cell's centre.
    SubtileIndex<int> zLevelFences;

    // The entry of the cell, or null.
    const AdventureGroundTile* EntryAt(engine::Vector3Int cell) const;
    // The ground layer, found among the children when unset.
    engine::Tilemap* GroundTilemap();

    static void ResetStaticParams() { state = State{}; }

    // The ground is set this many cells a frame (the first frame one less).
    static constexpr int kCellsPerFrame = 25;

private:
    // The world centre of a cell of the ground layer.
    engine::Vector3 CellCenter(engine::Vector3Int cell);
    // How far past the map bounds the sea is flooded, in world units.
    static float WaterMargin();
    // The world's rectangle the sea is flooded within, and the box of cells
    // that holds it.
    static engine::Rect WaterRect(const AdventureMapBounds& bounds);
    static engine::BoundsInt WaterLimit(const engine::Tilemap& tilemap, const engine::Rect& rect);

    // Seeds of the sea lie this far beyond the bounds.
    static constexpr float kSeedReach = 15.0f;
    // A camera size or screen shape beyond these is not believed: the sea
    // would take memory without end.
    static constexpr float kMaxCameraSize = 50.0f;
    static constexpr float kMaxAspect = 4.0f;
    static constexpr float kMaxExtent = 100000.0f;
    // A sea of more cells than this is not flooded (a stray far-off ground
    // cell would stretch the bounds): the camera's sea colour shows instead.
    static constexpr std::int64_t kMaxSeaCells = 2'000'000;
    static constexpr int kSubtileNudges = 4;

    // Logs the error of a question asked without a tile manager, once and
    // then at every tenfold count.
    static void ReportNoManager(std::string_view message);

    struct State {
        engine::SceneSingleton<AdventureTileManager> singleton;
        float reloadSpriteWaitTime = 2.0f;
        // How often each question found no tile manager.
        std::unordered_map<std::string, std::uint64_t> noManagerReports;
    };
    static State state;
};
inline AdventureTileManager::State AdventureTileManager::state;

}  // namespace Adventures
