#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSingleton.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"
#include "src/farm/map/TileEntity.h"

struct Vector2IntHash {
    std::size_t operator()(const engine::Vector2Int& v) const noexcept {
        return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(static_cast<std::uint32_t>(v.x)) << 32) |
                                          static_cast<std::uint32_t>(v.y));
    }
};

// The farm's isometric tile grid (and the trade island's): tiles made at
// start-up and on demand, the projection between grid indexes and world
// positions, occupancy by map id, the footprint checks and the searches for
// a free place. Class-level state; it survives a scene reload and is rebuilt
// by Initialize. Main thread only.
//
// Footprint: a bottom corner (smallest X and Y) and a size (width along X,
// depth along Y). Positions and sizes reach here from answers and settings,
// so a footprint is only walked when it lies within kIndexLimit and each side
// is 1..kMaxFootprintSide: anything else is logged and skipped (marks) or
// answered false (checks), and tiles are never made beyond kIndexLimit.
class TerrainManager : public engine::Component {
public:
    // The farm scene's grid component, or null outside the farm scene. The
    // grid itself is class-level and needs no instance.
    static TerrainManager* Singleton();

    using TilesMap = std::unordered_map<engine::Vector2Int, TileEntity, Vector2IntHash>;
    // A free-place check: (bottom corner, size) -> the footprint fits.
    using CheckMethod = std::function<bool(engine::Vector2Int, engine::Vector2Int)>;
    // Told every position a linear search is about to test.
    using CheckAction = std::function<void(engine::Vector2Int)>;

    static constexpr int SIZE_X = 48;
    static constexpr int SIZE_Y = 48;
    static constexpr int borderMinX = -24;
    static constexpr int borderMinY = -24;
    static constexpr int borderMaxX = 23;
    static constexpr int borderMaxY = 23;
    // The square the server's coordinates 0..31 fall on.
    static constexpr int minX = -16;
    static constexpr int minY = -16;
    static constexpr int maxX = 15;
    static constexpr int maxY = 15;
    static constexpr engine::Vector2Int bottomCorner{-16, -16};
    static constexpr float TILE_WIDTH_HALF = 1.0f;
    static constexpr float TILE_HEIGHT_HALF = 0.5f;
    static constexpr int BORDER_SIZE_X = 8;
    static constexpr int BORDER_SIZE_Y = 8;
    static constexpr int LAYERS_COUNT = 2;
    static constexpr int DECORATION_TILES_LAYER_ID = 1;

    // Tiles exist only within this distance of the grid's origin; the
    // largest legitimate reach (land strips, the visitors' road to 90,
    // searches 120 rings out of the square) stays far inside it.
    static constexpr int kIndexLimit = 1024;
    static constexpr int kMaxFootprintSide = 64;
    // The visitors' road from the settings spans at most this many tiles per axis.
    static constexpr int kMaxRoadSpan = 256;

    // One side of the ring the field search walks.
    struct CircularData {
        engine::Vector2Int start;
        engine::Vector2Int dest;
        engine::Vector2Int corrector;
    };
    static const std::array<CircularData, 8> fieldCircularList;
    // Block shapes of the field search, counted in objects along X and Y.
    static const std::array<engine::Vector2Int, 5> fieldSizeList;

    struct State {
        TilesMap m_Tiles;
        TilesMap m_TilesIsland;
        int island_area_x_min = -1;
        int island_area_x_max = 9;
        int island_area_y_min = 0;
        int island_area_y_max = 13;
        engine::Vector3 m_TilesOffsetIsland{-5.4f, -205.3f, 0.f};
        engine::Vector3 m_TilesOffset{};
        // The box of the playable tiles, read for the camera's areas once per
        // grid (the tile count and offset it was read at).
        std::optional<engine::Bounds> landBox;
        std::size_t landBoxTiles = 0;
        engine::Vector3 landBoxOffset{};
        // Land strips, server coordinates.
        engine::Vector2Int LANDS_BALLOON_START{0, 32};
        engine::Vector2Int LANDS_BALLOON_END{32, 64};
        engine::Vector2Int LANDS_RIGHT_SIDE_START{0, -54};
        engine::Vector2Int LANDS_RIGHT_SIDE_END{32, -14};
        engine::Vector2Int LANDS_ROCK_START{-70, 6};
        engine::Vector2Int LANDS_ROCK_END{-46, 38};
        engine::Vector2Int LANDS_TOP_LEFT_SIDE_START{-37, -45};
        engine::Vector2Int LANDS_TOP_LEFT_SIDE_END{-15, -13};
        // Handed out for indexes beyond kIndexLimit: a border tile that is
        // never stored, so such lookups neither grow the map nor pass a check.
        TileEntity outside;
        // The scene's grid, found once: the camera asks for it on every zoom
        // step, and it sits behind the whole interface in the components.
        engine::SceneSingleton<TerrainManager> singleton;
    };
    static State state;
    static inline TilesMap& m_Tiles = state.m_Tiles;
    static inline TilesMap& m_TilesIsland = state.m_TilesIsland;
    static inline int& island_area_x_min = state.island_area_x_min;
    static inline int& island_area_x_max = state.island_area_x_max;
    static inline int& island_area_y_min = state.island_area_y_min;
    static inline int& island_area_y_max = state.island_area_y_max;
    static inline engine::Vector3& m_TilesOffsetIsland = state.m_TilesOffsetIsland;
    static inline engine::Vector3& m_TilesOffset = state.m_TilesOffset;

    // Lifetime.
    static void Initialize();
    static void InitializeContent();
    static void ResetStaticParams();
    static void GenerateTiles();
    // World bounds of the ground's collider, which spans every tile made.
    // Nothing before the ground is laid over a grid.
    static std::optional<engine::Bounds> FloorBounds();
    // Where the farm camera may look, in world units: the box of the farm's
    // own land with a strip of shore, then boxes of `widestView` (the
    // largest view the camera takes) centred along the visitors' road,
    // which leads to the outer map, as far as a view there still ends on
    // the road. The floor spans the open sea around them as well, which is
    // no place to leave the view. Empty while the grid holds no land.
    static std::vector<engine::Bounds> CameraAreas(engine::Vector2 widestView);

    // --- the ground ---
    // The floor: its box collider takes the taps on the ground; its child
    // sprite renderers carry the ground pictures and are named after the
    // picture each shows.
    engine::Ref<engine::BoxCollider2D> floor;
    static constexpr const char* GROUND_TILE_NAME = "ground_tile";
    static constexpr const char* GROUND_BORDER_NAME = "ground_border";
    // Sorting orders on the "Ground" layer: playable land over the border.
    static constexpr int GROUND_BORDER_ORDER = 0;
    static constexpr int GROUND_TILE_ORDER = 1;
    // Lays the ground's renderers over the tiles the grid holds and sizes
    // the floor's collider to them; the pictures come with InitializeContent.
    void LayOutFloor();

    // Tiles; a missing one is made (within kIndexLimit). Beyond the limit
    // the answer is a scratch border tile, valid until the next lookup.
    static TileEntity& GetTile(engine::Vector2Int indexes);
    // 0-based indexes of the 48 x 48 core.
    static TileEntity& GetTile(int x, int y) { return GetTile(engine::Vector2Int{x - 24, y - 24}); }
    static TileEntity& GetIslandTile(engine::Vector2Int indexes);
    static TileEntity& GetIslandTile(int x, int y) { return GetIslandTile(engine::Vector2Int{x - 24, y - 24}); }
    static bool IsWithinLimit(engine::Vector2Int indexes);
    // The footprint can be walked: inside the limit, each side 1..kMaxFootprintSide.
    static bool IsValidFootprint(engine::Vector2Int bottom, engine::Vector2Int size);

    // Geometry.
    static engine::Vector3 GetPosition(engine::Vector2Int indexes);
    static engine::Vector3 GetIslandPosition(engine::Vector2Int indexes);
    static engine::Vector2Int GetIndexes(float posX, float posY);
    static engine::Vector2Int GetIndexes(engine::Vector3 position) { return GetIndexes(position.x, position.y); }
    static engine::Vector2Int GetBottomIndexesClamp(engine::Vector3 position, engine::Vector2 size);
    static engine::Vector2 GetLocalTop(engine::Vector2 size);
    static engine::Vector2 GetOffsetTop(int sizeX, int sizeY);
    static std::vector<engine::Vector2Int> GetUpperIndexes(engine::Vector2Int bottom, engine::Vector2Int size);
    static engine::Vector2Int GetBasementTopIndexes(engine::Vector2Int bottom, engine::Vector2Int size);
    static engine::Vector2Int GetBasementRightIndexes(engine::Vector2Int bottom, engine::Vector2Int size);
    static engine::Vector2Int GetBasementLeftIndexes(engine::Vector2Int bottom, engine::Vector2Int size);
    static engine::Vector3 LayerOffset(int layerId);
    static engine::Vector2 CalculateOffset(engine::Vector2Int from, engine::Vector2Int to, int pointsCount);

    // Marking.
    static void MarkMapId(engine::Vector2Int bottom, engine::Vector2Int size, std::uint64_t id);
    static void RemoveMapId(engine::Vector2Int bottom, engine::Vector2Int size, std::uint64_t id);
    static void MarkDecorationId(engine::Vector2Int bottom, engine::Vector2Int size, std::uint64_t map_id);
    static void ClearDecorationId(engine::Vector2Int bottom, engine::Vector2Int size);
    static void MarkIslandMapId(engine::Vector2Int bottom, engine::Vector2Int size, std::uint64_t id);
    static void RemoveIslandMapId(engine::Vector2Int bottom, engine::Vector2Int size, std::uint64_t id);

    // Checks.
    static bool IsEmpty(engine::Vector2Int bottom, engine::Vector2Int size);
    static bool IsEmptyOrOwn(engine::Vector2Int bottom, engine::Vector2Int size, std::uint64_t map_id);
    static bool IsEmpty_ForBorder(engine::Vector2Int bottom, engine::Vector2Int size);
    static bool IsEmptyOrOwn_ForBorder(engine::Vector2Int bottom, engine::Vector2Int size, std::uint64_t map_id,
                                       bool ignoreNull);
    static bool IsEmptyFromGrass(engine::Vector2Int bottom, engine::Vector2Int size);
    static bool IsEmpty_ForDecorationTile(engine::Vector2Int bottom, engine::Vector2Int size);
    static bool IsEmptyOrOwn_ForDecorationTile(engine::Vector2Int bottom, engine::Vector2Int size,
                                               std::uint64_t map_id);
    static bool IsEmptyOrOwn_Island(engine::Vector2Int bottom, engine::Vector2Int size, std::uint64_t map_id,
                                    bool ignoreNull);
    static bool IsEmpty_ForFences(engine::Vector2Int bottom, engine::Vector2Int size, const std::string& name_id);
    static bool IsEmptyOrOwn_ForFences(engine::Vector2Int bottom, engine::Vector2Int size,
                                       const std::string& name_id, std::uint64_t map_id);

    // Free-place searches.
    static engine::Vector2Int FindEmptyNearOrMax(engine::Vector2Int indexes, engine::Vector2Int size);
    static bool FindEmptyCircular(engine::Vector2Int& indexes, engine::Vector2Int size, int searchDistance);
    static engine::Vector2Int FindEmptyCircular(engine::Vector2Int indexes, engine::Vector2Int size);
    static bool FindEmptyCircularExtra(engine::Vector2Int& indexes, engine::Vector2Int size, int searchDistance,
                                       const CheckMethod& check);
    static engine::Vector2Int FindEmptyCircularExtra(engine::Vector2Int indexes, engine::Vector2Int size,
                                                     const CheckMethod& check);
    static bool FindEmptyPlaceForFieldCircular(engine::Vector2Int& indexes, engine::Vector2Int size,
                                               int searchDistance, const CheckMethod& check);
    static engine::Vector2Int FindEmptyPlaceForFieldCircular(engine::Vector2Int indexes, engine::Vector2Int size,
                                                             const CheckMethod& check);
    static bool FindEmptyLinear(engine::Vector2Int& indexes, engine::Vector2Int size, const CheckMethod& check,
                                const CheckAction& action);

    // The outer forms of the ring searches give up after this many distances.
    static constexpr int kSearchDistances = 100;
    static constexpr int kNearOrMaxRings = 120;

private:
    static TileEntity* FindTile(TilesMap& tiles, engine::Vector2Int indexes);
    static void GenerateLandStrip(engine::Vector2Int start, engine::Vector2Int end);
    static void GenerateVisitorsRoad();
};
