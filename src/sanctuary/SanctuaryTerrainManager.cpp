/*
 * Loads the island's map text, builds the tile grid from it and answers which footprints fit
 * where. GenerateTiles starts a routine that waits for the asset and hands its text to
 * GenerateFromText, which sets the bounds, scans both ranges and swaps the new grid in. The
 * footprint methods read and mark tiles in the same class-level state, whose token tells a routine
 * that comes back after a reset to build nothing.
 */
#include "src/sanctuary/SanctuaryTerrainManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/data/JSONNode.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace {

// Row r of the map is X = x_min + r; character c of a row is Y = y_min + c.
using MapRows = std::vector<std::vector<int>>;

// Splits at line feeds: 12, a line feed and 3x become the rows {1, 2} and {3, 0}. Because start
// may equal the size, text ending in a line feed gives one more, empty row.
MapRows ReadMapRows(const std::string& map) {
    MapRows rows;
    std::size_t start = 0;
    while (start <= map.size()) {
        std::size_t end = map.find('\n', start);
        if (end == std::string::npos) {
            end = map.size();
        }
        std::vector<int>& row = rows.emplace_back();
        row.reserve(end - start);
        for (std::size_t i = start; i < end; ++i) {
            const char c = map[i];
            // Anything but a digit is a Block: a carriage return at a row's
            // end adds one.
            row.push_back(c >= '0' && c <= '9' ? c - '0' : 0);
        }
        start = end + 1;
    }
    return rows;
}

// A bound the asset gives replaces the current one; a missing one, or one
// that is no whole number, keeps it.
void ReadMapBound(const engine::JSONNode& root, const char* key, int& bound) {
    const engine::JSONNode node = root[key];
    if (node.IsNumber()) {
        bound = node.AsInt();
    }
}

}  // namespace

SanctuaryTerrainManager& SanctuaryTerrainManager::Singleton() {
    static SanctuaryTerrainManager instance;
    return instance;
}

void SanctuaryTerrainManager::GenerateTiles() {
    if (state.pending) {
        return;
    }
    // The routine gets only a weak reference, so the token expires once the state lets go of it.
    // isGenerated is not cleared: over an earlier grid it stays true while the new one is awaited.
    auto generation = std::make_shared<const bool>(true);
    state.generation = generation;
    state.pending = std::make_shared<engine::TaskSource<>>();
    engine::RoutineScheduler::Start(GenerateRoutine(generation));
}

engine::Task<> SanctuaryTerrainManager::WaitForGeneration() {
    if (!state.pending) {
        co_return;
    }
    // The source is held here: a reset that drops it from the state still
    // completes it.
    const std::shared_ptr<engine::TaskSource<>> pending = state.pending;
    co_await pending->GetTask();
}

engine::Routine SanctuaryTerrainManager::GenerateRoutine(std::weak_ptr<const bool> generation) {
    // Made before the await: temporaries inside a co_await expression are
    // not safe with every compiler.
    auto load = MainManagerAssetLoaders::LoadTextAssetAsync(kMapAsset, kMapAssetExtension,
                                                            MainManagerAssetLoaders::Bundle::assetPathPrefix,
                                                            nullptr, kBundle);
    const std::shared_ptr<const engine::TextAsset> asset = co_await std::move(load);
    // The lock fails once a reset has dropped the token; the comparison turns away one no longer
    // in force. The reset completes the waiters itself, so pending is left alone.
    const std::shared_ptr<const bool> current = generation.lock();
    if (!current || current != state.generation) {
        co_return;
    }
    if (!asset) {
        engine::Log::Warning(kMapAsset, " did not load; the sanctuary island is all land");
    }
    GenerateFromText(asset ? &asset->text : nullptr);
    state.isGenerated = true;
    // The state is settled before SetResult, so a waiter resumed inside that call finds
    // IsGenerated true and IsGenerating false.
    state.generation.reset();
    const std::shared_ptr<engine::TaskSource<>> pending = std::exchange(state.pending, nullptr);
    pending->SetResult();
}

// Bounds read from the text stay in the state, so a later call with null text or missing keys
// builds with them, not with the defaults, until a reset.
void SanctuaryTerrainManager::GenerateFromText(const std::string* text) {
    MapRows rows;
    if (text != nullptr) {
        const engine::JSONNode root = engine::JSONNode::Parse(*text);
        const engine::JSONNode map = root["map"];
        if (map.IsString()) {
            rows = ReadMapRows(map.Value());
        }
        // The scan range is read into copies because its two ends are judged as a pair. The
        // borders go straight into the state: they only leave tiles out and cannot lengthen the
        // scan.
        int xMin = state.sanctuary_area_x_min;
        int xMax = state.sanctuary_area_x_max;
        int yMin = state.sanctuary_area_y_min;
        int yMax = state.sanctuary_area_y_max;
        ReadMapBound(root, "x_min", xMin);
        ReadMapBound(root, "x_max", xMax);
        ReadMapBound(root, "y_min", yMin);
        ReadMapBound(root, "y_max", yMax);
        ReadMapBound(root, "border_bottom", state.sanctuary_area_border_bottom);
        ReadMapBound(root, "border_top", state.sanctuary_area_border_top);
        ReadMapBound(root, "border_left", state.sanctuary_area_border_left);
        ReadMapBound(root, "border_right", state.sanctuary_area_border_right);
        // A scanned range far wider than any island would stall the frame
        // that builds it: such a pair keeps the range in force.
        const auto span = [](int from, int to) { return static_cast<std::int64_t>(to) - from; };
        // The default X range spans 95 - (-90) = 185. A reversed range has a negative span and
        // passes; it gives an empty grid.
        if (span(xMin, xMax) <= kMaxScanSpan) {
            state.sanctuary_area_x_min = xMin;
            state.sanctuary_area_x_max = xMax;
        } else {
            engine::Log::Warning(kMapAsset, ": the X range ", xMin, "..", xMax, " is too wide; kept ",
                                 state.sanctuary_area_x_min, "..", state.sanctuary_area_x_max);
        }
        if (span(yMin, yMax) <= kMaxScanSpan) {
            state.sanctuary_area_y_min = yMin;
            state.sanctuary_area_y_max = yMax;
        } else {
            engine::Log::Warning(kMapAsset, ": the Y range ", yMin, "..", yMax, " is too wide; kept ",
                                 state.sanctuary_area_y_min, "..", state.sanctuary_area_y_max);
        }
    }

    TilesMap tiles;
    const int xMin = state.sanctuary_area_x_min;
    const int yMin = state.sanctuary_area_y_min;
    // The product only sizes the reserve, cut at 65536 entries: 185 x 185 = 34225 fits, and a
    // larger grid grows as it fills. Reversed ranges count as zero.
    const std::int64_t width = std::max<std::int64_t>(0, static_cast<std::int64_t>(state.sanctuary_area_y_max) - yMin);
    const std::int64_t height = std::max<std::int64_t>(0, static_cast<std::int64_t>(state.sanctuary_area_x_max) - xMin);
    tiles.reserve(static_cast<std::size_t>(std::min<std::int64_t>(width * height, 1 << 16)));
    for (int x = xMin; x < state.sanctuary_area_x_max; ++x) {
        const std::size_t r = static_cast<std::size_t>(x - xMin);
        const std::vector<int>* row = r < rows.size() ? &rows[r] : nullptr;
        for (int y = yMin; y < state.sanctuary_area_y_max; ++y) {
            const std::int64_t sum = static_cast<std::int64_t>(x) + y;
            const std::int64_t difference = static_cast<std::int64_t>(x) - y;
            // The borders include their own values, unlike the upper ends of the scan: with the
            // defaults (57, 0) is kept and (58, 0) is skipped, its difference being above 57.
            if (sum < state.sanctuary_area_border_bottom || sum > state.sanctuary_area_border_top ||
                difference < state.sanctuary_area_border_right || difference > state.sanctuary_area_border_left) {
                continue;
            }
            const std::size_t c = static_cast<std::size_t>(y - yMin);
            // A place the rows do not reach is Land, whereas a character that is no digit has
            // already become Block.
            const TileType type = row != nullptr && c < row->size() ? static_cast<TileType>((*row)[c]) : TileType::Land;
            const engine::Vector2Int indexes{x, y};
            tiles.insert_or_assign(indexes, SanctuaryTileEntity(GetPosition(indexes), indexes, type));
        }
    }
    // Marks on the old tiles go with them. Assigning to the member keeps the header's
    // m_TilesSanctuary reference on the live map.
    state.m_TilesSanctuary = std::move(tiles);
}

// One step in X moves a tile half a width left and half a height up, one step in Y half a width
// right and half a height up. With the default offset, (2, 5) lies at x = -5.4 + 3 = -2.4, y =
// -405.3 + 3.5 = -401.8 and z = 7 + 50 = 57.
engine::Vector3 SanctuaryTerrainManager::GetPosition(engine::Vector2Int indexes) {
    const engine::Vector3& offset = state.m_TilesOffsetSanctuary;
    return {offset.x + static_cast<float>(indexes.y - indexes.x) * TILE_WIDTH_HALF,
            offset.y + static_cast<float>(indexes.x + indexes.y) * TILE_HEIGHT_HALF,
            offset.z + static_cast<float>(indexes.x + indexes.y) + 50.f};
}

engine::Bounds SanctuaryTerrainManager::AreaBounds() {
    // A tile's X on screen follows Y - X and its height X + Y, so the
    // diagonal bounds are the box's sides.
    const engine::Vector3& offset = state.m_TilesOffsetSanctuary;
    // The left border is the largest X - Y, hence the smallest x on screen. The defaults give left
    // -62.4, right 62.6, bottom -462.3 and top -338.3: a box 125 x 124 centred on (0.1, -400.3).
    // Reversed borders give a size of zero, not a negative one.
    const float left = offset.x - static_cast<float>(state.sanctuary_area_border_left) * TILE_WIDTH_HALF;
    const float right = offset.x - static_cast<float>(state.sanctuary_area_border_right) * TILE_WIDTH_HALF;
    const float bottom = offset.y + static_cast<float>(state.sanctuary_area_border_bottom) * TILE_HEIGHT_HALF;
    const float top = offset.y + static_cast<float>(state.sanctuary_area_border_top) * TILE_HEIGHT_HALF;
    return engine::Bounds{{(left + right) * 0.5f, (bottom + top) * 0.5f, 0.f},
                          {std::max(0.f, right - left), std::max(0.f, top - bottom), 0.f}};
}

SanctuaryTileEntity& SanctuaryTerrainManager::GetSanctuaryTile(engine::Vector2Int indexes) {
    auto found = state.m_TilesSanctuary.find(indexes);
    // Inserting may rehash the map, but references to tiles already handed out stay valid.
    if (found == state.m_TilesSanctuary.end()) {
        found = state.m_TilesSanctuary.emplace(indexes, SanctuaryTileEntity(GetPosition(indexes), indexes, TileType::Land))
                    .first;
    }
    return found->second;
}

// Judges the size alone, not terrain or marks; zero and negative sides pass.
bool SanctuaryTerrainManager::IsWalkable(engine::Vector2Int size) {
    if (size.x > kMaxFootprintSide || size.y > kMaxFootprintSide) {
        engine::Log::Warning("SanctuaryTerrainManager: a footprint of ", size.x, " x ", size.y,
                             " tiles is refused");
        return false;
    }
    return true;
}

std::vector<engine::Vector2Int> SanctuaryTerrainManager::GetUpperIndexes(engine::Vector2Int bottomIndexes,
                                                                          engine::Vector2Int size) {
    std::vector<engine::Vector2Int> indexes;
    if (!IsWalkable(size) || size.x <= 0 || size.y <= 0) {
        return indexes;
    }
    indexes.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    // Bottom corner (4, 7) with size 2 x 2 gives (4, 7), (4, 8), (5, 7), (5, 8).
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            indexes.push_back({bottomIndexes.x + i, bottomIndexes.y + j});
        }
    }
    return indexes;
}

bool SanctuaryTerrainManager::IsCanPlace(engine::Vector2Int bottomIndexes, engine::Vector2Int size,
                                         std::uint64_t map_id, const std::vector<TileType>* tileTypes,
                                         bool /*ignoreNull*/) {
    if (!IsWalkable(size)) {
        return false;
    }
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            const SanctuaryTileEntity& tile = GetSanctuaryTile(bottomIndexes.x + i, bottomIndexes.y + j);
            // A null list skips the terrain test, while an empty list matches nothing and refuses
            // every footprint that has a tile.
            if (tileTypes != nullptr &&
                std::find(tileTypes->begin(), tileTypes->end(), tile.tileType) == tileTypes->end()) {
                return false;
            }
            // The asker's own id does not stand in its way, so a walker may test places that
            // overlap tiles it already holds.
            if (std::any_of(tile.m_MapIds.begin(), tile.m_MapIds.end(),
                            [map_id](std::uint64_t id) { return id != map_id; })) {
                return false;
            }
        }
    }
    return true;
}

void SanctuaryTerrainManager::MarkSanctuaryMapId(engine::Vector2Int bottomIndexes, engine::Vector2Int size,
                                                 std::uint64_t ID) {
    for (const engine::Vector2Int& indexes : GetUpperIndexes(bottomIndexes, size)) {
        GetSanctuaryTile(indexes).AddMapId(ID);
    }
}

void SanctuaryTerrainManager::RemoveSanctuaryMapId(engine::Vector2Int bottomIndexes, engine::Vector2Int size,
                                                   std::uint64_t ID) {
    for (const engine::Vector2Int& indexes : GetUpperIndexes(bottomIndexes, size)) {
        const auto found = state.m_TilesSanctuary.find(indexes);
        if (found != state.m_TilesSanctuary.end()) {
            found->second.RemoveMapId(ID);
        }
    }
}

void SanctuaryTerrainManager::ResetStaticParams() {
    // Waiters on a generation the reset drops are let go on the main thread's
    // next turn, not inside the reset: they find the grid not generated.
    const std::shared_ptr<engine::TaskSource<>> pending = std::move(state.pending);
    // Assigns over the members in place, so the header's references to them stay valid. Bounds
    // read from an asset go back to the defaults, and dropping the token makes a generation under
    // way stale.
    state = State{};
    if (pending) {
        engine::MainThread::Post([pending] { pending->SetResult(); });
    }
}
