#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/core/TaskSource.h"
#include "engine/math/Vector.h"
#include "engine/scene/Bounds.h"
#include "src/farm/map/TerrainManager.h"
#include "src/sanctuary/SanctuaryTileEntity.h"

// The sanctuary island's tile grid, apart from the farm's: every tile keyed
// by its two indexes, its terrain read from the island's map asset, and the
// map ids of what stands on it. The island's objects mark their footprints
// here and take their places from it; the walkers ask it where they may step.
//
// Class-level state: the grid survives a scene reload and each scene's first
// visit generates it again. Main thread only.
//
// The generation waits frames for the map asset and then builds the whole
// grid in one frame, dropping every tile and mark made before it. Whoever
// places objects on the island first awaits it:
//
//   SanctuaryTerrainManager::GenerateTiles();
//   co_await SanctuaryTerrainManager::WaitForGeneration();
//   // IsGenerated() now tells whether the grid holds the island's map.
//
// Footprint: a bottom corner (smallest X and Y) and a size S; it covers
// (B.x + i, B.y + j) for 0 <= i < S.x, 0 <= j < S.y. A side of zero or less
// makes an empty footprint. Sides come from configuration, so one beyond
// kMaxFootprintSide is refused: such a footprint is never placed, marked or
// walked.
class SanctuaryTerrainManager {
public:
    using TileType = SanctuaryTileEntity::TileType;
    using TilesMap = std::unordered_map<engine::Vector2Int, SanctuaryTileEntity, Vector2IntHash>;

    static constexpr float TILE_WIDTH_HALF = 1.0f;
    static constexpr float TILE_HEIGHT_HALF = 0.5f;
    static constexpr int kMaxFootprintSide = 64;
    // The scanned ranges a map asset may ask for, per axis: the default
    // island spans 185 by 185.
    static constexpr std::int64_t kMaxScanSpan = 2048;

    static constexpr const char* kMapAsset = "TextAssets/sanctuary_map_tiles";
    static constexpr const char* kMapAssetExtension = ".txt";
    static constexpr const char* kBundle = "sanctuary_island";

    // The one instance, made on first use and kept for the application's life.
    static SanctuaryTerrainManager& Singleton();

    // --- generation --------------------------------------------------------
    // Starts the generation and returns at once; the grid is built on a later
    // frame, once the content loader has answered for the map asset. While
    // one is under way a second call changes nothing.
    static void GenerateTiles();
    static void Initialize() { GenerateTiles(); }
    // A generation has built the grid since the last reset.
    static bool IsGenerated() { return state.isGenerated; }
    // A generation has started and not yet built the grid.
    static bool IsGenerating() { return state.pending != nullptr; }
    // Completes once no generation is under way: at once when none is, else
    // when the one under way has built the grid, or on the frame after a
    // reset dropped it (the waiter then finds IsGenerated() false and places
    // nothing).
    static engine::Task<> WaitForGeneration();
    // The generation's building step with the map asset's text at hand; null
    // when the asset is missing (every tile Land, the bounds as they are).
    static void GenerateFromText(const std::string* text);

    // --- tiles ---------------------------------------------------------------
    // The tile, made as Land at its place when missing; never none. The
    // reference holds until the grid is generated again or reset.
    static SanctuaryTileEntity& GetSanctuaryTile(engine::Vector2Int indexes);
    static SanctuaryTileEntity& GetSanctuaryTile(int x, int y) { return GetSanctuaryTile(engine::Vector2Int{x, y}); }
    // Where tile (X, Y) lies in the world.
    static engine::Vector3 GetPosition(engine::Vector2Int indexes);
    // The world box around every place a tile can have within the diagonal
    // bounds in force: what the island's map covers.
    static engine::Bounds AreaBounds();

    // --- footprints ----------------------------------------------------------
    // The footprint's indexes, i (along X) outer, j inner; empty for an
    // empty or refused footprint.
    static std::vector<engine::Vector2Int> GetUpperIndexes(engine::Vector2Int bottomIndexes, engine::Vector2Int size);
    static engine::Vector2Int GetBasementTopIndexes(engine::Vector2Int bottomIndexes, engine::Vector2Int size) {
        return {bottomIndexes.x + size.x - 1, bottomIndexes.y + size.y - 1};
    }
    // Every tile of the footprint has one of `tileTypes` (any type when
    // null) and holds nothing but `map_id`, if anything; tiles are made as
    // they are looked at. An empty footprint fits, a refused one does not.
    // `ignoreNull` would let a missing tile pass; the lookup never leaves one.
    static bool IsCanPlace(engine::Vector2Int bottomIndexes, engine::Vector2Int size, std::uint64_t map_id,
                           const std::vector<TileType>* tileTypes, bool ignoreNull);
    // Adds the id to every tile of the footprint (made when missing), once.
    static void MarkSanctuaryMapId(engine::Vector2Int bottomIndexes, engine::Vector2Int size, std::uint64_t ID);
    // Takes the id off every tile of the footprint there is; makes none.
    static void RemoveSanctuaryMapId(engine::Vector2Int bottomIndexes, engine::Vector2Int size, std::uint64_t ID);

    static void ResetStaticParams();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        TilesMap m_TilesSanctuary;
        int sanctuary_area_x_min = -90;
        int sanctuary_area_x_max = 95;
        int sanctuary_area_y_min = -85;
        int sanctuary_area_y_max = 100;
        int sanctuary_area_border_bottom = -114;
        int sanctuary_area_border_top = 134;
        int sanctuary_area_border_right = -68;
        int sanctuary_area_border_left = 57;
        engine::Vector3 m_TilesOffsetSanctuary{-5.4f, -405.3f, 0.f};
        bool isGenerated = false;
        // Under way: the generation's token and what its waiters await. A
        // reset drops the token, so a generation still waiting for its
        // asset finds itself stale and builds nothing.
        std::shared_ptr<const bool> generation;
        std::shared_ptr<engine::TaskSource<>> pending;
    };
    static State state;

    static engine::Routine GenerateRoutine(std::weak_ptr<const bool> generation);
    // The footprint may be walked: each side at most kMaxFootprintSide.
    static bool IsWalkable(engine::Vector2Int size);

public:
    static inline TilesMap& m_TilesSanctuary = state.m_TilesSanctuary;
    static inline int& sanctuary_area_x_min = state.sanctuary_area_x_min;
    static inline int& sanctuary_area_x_max = state.sanctuary_area_x_max;
    static inline int& sanctuary_area_y_min = state.sanctuary_area_y_min;
    static inline int& sanctuary_area_y_max = state.sanctuary_area_y_max;
    static inline int& sanctuary_area_border_bottom = state.sanctuary_area_border_bottom;
    static inline int& sanctuary_area_border_top = state.sanctuary_area_border_top;
    static inline int& sanctuary_area_border_right = state.sanctuary_area_border_right;
    static inline int& sanctuary_area_border_left = state.sanctuary_area_border_left;
    static inline engine::Vector3& m_TilesOffsetSanctuary = state.m_TilesOffsetSanctuary;
};
inline SanctuaryTerrainManager::State SanctuaryTerrainManager::state;
