/*
 * Keeps two sparse grids of tiles, the farm's and the island's, and answers where things stand and
 * where there is room. Initialize fills both grids; marking then puts object ids on the tiles of a
 * rectangular footprint, the checks read those tiles, and the searches run candidate spots through
 * a check or a test the caller hands in. A farm lookup makes a tile it does not find, so even a
 * check can grow the grid. The tile offset has to be set before tiles are made, because a tile
 * stores its position. A footprint outside the index limit counts as taken and is not marked.
 */
#include "src/farm/map/TerrainManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/features/trade/IslandTraderBehaviour.h"
#include "src/net/api/WWWManager.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

TerrainManager::State TerrainManager::state;

// Two entries describe each side of a square ring around a point, each walking half the side. At
// distance d a walk begins at d * start and takes d steps along dest. The corrector pushes the
// block's centre outwards by half a block on the axis that faces away from the point, and its 0
// leaves the other axis centred.
const std::array<TerrainManager::CircularData, 8> TerrainManager::fieldCircularList = {{
    {{-1, -1}, {1, 0}, {0, -1}},
    {{0, -1}, {1, 0}, {0, -1}},
    {{1, -1}, {0, 1}, {1, 0}},
    {{1, 0}, {0, 1}, {1, 0}},
    {{-1, -1}, {0, 1}, {-1, 0}},
    {{-1, 0}, {0, 1}, {-1, 0}},
    {{-1, 1}, {1, 0}, {0, 1}},
    {{0, 1}, {1, 0}, {0, 1}},
}};

// Block shapes in multiples of the field's size, largest first. The order matters: at one distance
// the search settles for a smaller block after the larger ones have failed.
const std::array<Vector2Int, 5> TerrainManager::fieldSizeList = {{{3, 3}, {3, 2}, {3, 1}, {2, 1}, {1, 1}}};

namespace {

constexpr Vector2Int Add(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2Int Sub(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }

// Refuses zero and negative sides as well as large ones, so a footprint that passes has at least
// one tile and a bounded tile count.
bool SizeIsValid(Vector2Int size) {
    return size.x >= 1 && size.y >= 1 && size.x <= TerrainManager::kMaxFootprintSide &&
           size.y <= TerrainManager::kMaxFootprintSide;
}

// A search starts from a point and a size that keep every candidate's
// arithmetic far from int overflow.
bool SearchInputIsValid(Vector2Int start, Vector2Int size, const char* search) {
    if (TerrainManager::IsWithinLimit(start) && SizeIsValid(size)) {
        return true;
    }
    engine::Log::Warning("TerrainManager::", search, ": start (", start.x, ", ", start.y, ") size (", size.x, ", ",
                         size.y, ") is outside the grid; nothing searched");
    return false;
}

void WarnSkipped(const char* operation, Vector2Int bottom, Vector2Int size) {
    engine::Log::Warning("TerrainManager::", operation, ": footprint (", bottom.x, ", ", bottom.y, ") size (", size.x,
                         ", ", size.y, ") is outside the grid; skipped");
}

}  // namespace

TerrainManager* TerrainManager::Singleton() { return state.singleton.Get(); }

void TerrainManager::Initialize() {
    m_TilesOffset = Vector3{0.f, 23.5f, 0.f};
    GenerateTiles();
    // The ground follows the grid it was made from.
    if (TerrainManager* grid = Singleton()) {
        grid->LayOutFloor();
    }
}

// Replaces the whole state at once, so the singleton handle and the shared outside tile go back to
// their defaults together.
void TerrainManager::ResetStaticParams() { state = State{}; }

bool TerrainManager::IsWithinLimit(Vector2Int indexes) {
    return indexes.x >= -kIndexLimit && indexes.x <= kIndexLimit && indexes.y >= -kIndexLimit &&
           indexes.y <= kIndexLimit;
}

// The bottom is the corner with the smallest x and y. Size (3, 2) at (4, 7) covers x 4..6 and y
// 7..8, so the far corner tested is (6, 8).
bool TerrainManager::IsValidFootprint(Vector2Int bottom, Vector2Int size) {
    // Both bounded, so the far corner cannot overflow.
    return SizeIsValid(size) && IsWithinLimit(bottom) &&
           IsWithinLimit(Vector2Int{bottom.x + size.x - 1, bottom.y + size.y - 1});
}

// Looks without making a tile; null means the grid has none there.
TileEntity* TerrainManager::FindTile(TilesMap& tiles, Vector2Int indexes) {
    const auto found = tiles.find(indexes);
    return found == tiles.end() ? nullptr : &found->second;
}

// ---- tiles ----

TileEntity& TerrainManager::GetTile(Vector2Int indexes) {
    // Indexes past the limit share one border tile that is rewritten by the next such lookup, so
    // its reference is short-lived and ids added to it do not last. This also keeps stray indexes
    // from growing the grid.
    if (!IsWithinLimit(indexes)) {
        state.outside = TileEntity(GetPosition(indexes), indexes, true);
        return state.outside;
    }
    if (TileEntity* tile = FindTile(m_Tiles, indexes)) {
        return *tile;
    }
    // A tile made on demand takes its border flag from the playable area at that moment and stores
    // it. The fence checks hold a tile's reference across further lookups, so the container must
    // not move its elements on insertion.
    const bool border = !GrassBehaviour::GrassCoords::IsPlayableArea(indexes);
    return m_Tiles.emplace(indexes, TileEntity(GetPosition(indexes), indexes, border)).first->second;
}

TileEntity& TerrainManager::GetIslandTile(Vector2Int indexes) {
    if (!IsWithinLimit(indexes)) {
        state.outside = TileEntity(GetIslandPosition(indexes), indexes, true);
        return state.outside;
    }
    if (TileEntity* tile = FindTile(m_TilesIsland, indexes)) {
        return *tile;
    }
    const bool inArea = indexes.x >= island_area_x_min && indexes.x < island_area_x_max &&
                        indexes.y >= island_area_y_min && indexes.y < island_area_y_max;
    // Besides the area's rectangle, the corner with the lowest index sums is border: a sum of -2,
    // as at (-1, -1), is still inside, while -3, as at (-2, -1), is not. GenerateTiles uses a
    // different rule for the tiles it makes itself.
    const bool border = !inArea || indexes.x + indexes.y < -2;
    return m_TilesIsland.emplace(indexes, TileEntity(GetIslandPosition(indexes), indexes, border)).first->second;
}

// Starts from empty maps, so ids marked earlier are gone and references to old tiles no longer
// hold. The farm rectangle includes its maximum indexes, while the island's area stops one short
// of them.
void TerrainManager::GenerateTiles() {
    m_Tiles = TilesMap{};
    for (int x = borderMinX; x <= borderMaxX; ++x) {
        for (int y = borderMinY; y <= borderMaxY; ++y) {
            GetTile(Vector2Int{x, y});
        }
    }
    GenerateLandStrip(state.LANDS_BALLOON_START, state.LANDS_BALLOON_END);
    GenerateLandStrip(state.LANDS_RIGHT_SIDE_START, state.LANDS_RIGHT_SIDE_END);
    GenerateLandStrip(state.LANDS_ROCK_START, state.LANDS_ROCK_END);
    GenerateVisitorsRoad();

    m_TilesIsland = TilesMap{};
    for (int x = island_area_x_min; x < island_area_x_max; ++x) {
        for (int y = island_area_y_min; y < island_area_y_max; ++y) {
            const Vector2Int indexes{x, y};
            if (!IsWithinLimit(indexes)) {
                continue;
            }
            // This flag comes from the trader's area and replaces that of a tile already there,
            // unlike a lookup, which leaves an existing tile as it is.
            const bool border = !IslandTraderBehaviour::IsInTradersArea(x, y);
            m_TilesIsland.insert_or_assign(indexes, TileEntity(GetIslandPosition(indexes), indexes, border));
        }
    }

    GenerateLandStrip(state.LANDS_TOP_LEFT_SIDE_START, state.LANDS_TOP_LEFT_SIDE_END);
}

// Widens the strip by the border size on both sides; the padded end itself is left out. The calls
// to GetTile are made for their side effect, and a tile that already exists keeps its marks.
void TerrainManager::GenerateLandStrip(Vector2Int start, Vector2Int end) {
    for (int sx = start.x - BORDER_SIZE_X; sx < end.x + BORDER_SIZE_X; ++sx) {
        for (int sy = start.y - BORDER_SIZE_Y; sy < end.y + BORDER_SIZE_Y; ++sy) {
            GetTile(WWWManager::GetCoordinates_Client(sx, sy, "", false));
        }
    }
}

void TerrainManager::GenerateVisitorsRoad() {
    const auto& settings = MainManager::settings;
    if (!settings) {
        return;
    }
    const VisitorBehaviour::Settings& v = settings->visitors;
    constexpr int kRoadEndX = 90;
    // The limit tests stand before the span tests in the condition below, so the subtractions run
    // on bounded values and cannot overflow. A reversed range passes and simply makes no columns.
    const auto inLimit = [](int value) { return value >= -kIndexLimit && value <= kIndexLimit; };
    // Each pass is bounded before it runs; a road the settings stretch out
    // of the grid is refused whole rather than cut.
    const bool valid = inLimit(v.area_x_min) && inLimit(v.area_x_max) && inLimit(v.appear_y) &&
                       inLimit(v.disappear_y) && v.area_x_max - v.area_x_min <= kMaxRoadSpan &&
                       kRoadEndX - v.area_x_max <= kMaxRoadSpan && v.disappear_y - v.appear_y <= kMaxRoadSpan;
    if (!valid) {
        engine::Log::Warning("TerrainManager: visitors' road x ", v.area_x_min, "..", v.area_x_max, " y ", v.appear_y,
                             "..", v.disappear_y, " is outside the grid; no road tiles made");
        return;
    }
    const auto makeColumn = [&](int x) {
        for (int y = v.appear_y; y <= v.disappear_y; ++y) {
            GetTile(Vector2Int{x, y});
        }
    };
    for (int x = v.area_x_min; x <= v.area_x_max; ++x) {
        makeColumn(x);
    }
    // Starts again at area_x_max, whose column the pass before may have made already; a second
    // lookup just finds those tiles. When area_x_max is beyond the road's end this pass does
    // nothing.
    for (int x = v.area_x_max; x <= kRoadEndX; ++x) {
        makeColumn(x);
    }
}

// ---- geometry ----

Vector3 TerrainManager::GetPosition(Vector2Int indexes) {
    // Turns the square grid into a diamond one: x - y runs sideways, and half of x + y runs
    // upwards. With the offset set by Initialize, (3, 1) gives the sum 52 and the position (2,
    // 2.5, 52). GetIndexes undoes this, so the two must change together.
    const float sum = static_cast<float>(indexes.x) + static_cast<float>(indexes.y) + 48.f;
    return Vector3{static_cast<float>(indexes.x) - static_cast<float>(indexes.y) - m_TilesOffset.x,
                   sum * 0.5f - m_TilesOffset.y, sum - m_TilesOffset.z};
}

Vector3 TerrainManager::GetIslandPosition(Vector2Int indexes) {
    // Mirrored sideways against the farm, with y - x in place of x - y, so GetIndexes does not
    // reverse it.
    const float x = static_cast<float>(indexes.x);
    const float y = static_cast<float>(indexes.y);
    return Vector3{y - x + m_TilesOffsetIsland.x, (x + y) * 0.5f + m_TilesOffsetIsland.y,
                   x + y + 50.f + m_TilesOffsetIsland.z};
}

// Solves GetPosition for x and y. For the position (2, 2.5), px is 2 and py is 26, so gx is (2 +
// 52) / 2 = 27 and gy is (52 - 2) / 2 = 25. Taking 24 from each, half of the 48 added there, gives
// (3, 1). Rounding comes before the cast, which would otherwise cut towards zero.
Vector2Int TerrainManager::GetIndexes(float posX, float posY) {
    const double px = static_cast<double>(posX) + static_cast<double>(m_TilesOffset.x);
    const double py = static_cast<double>(posY) + static_cast<double>(m_TilesOffset.y);
    const double gx = std::nearbyint((px + 2.0 * py) * 0.5);
    const double gy = std::nearbyint((2.0 * py - px) * 0.5);
    // A point far off the map (or not a number) lands on the nearest edge
    // of the index range instead of an undefined cast.
    const auto toIndex = [](double value) {
        constexpr double kEdge = static_cast<double>(kIndexLimit) + 24.0 + 1.0;
        // Written as a negated comparison so that a NaN, for which every ordering comparison is
        // false, ends up here too. The results of both clamps lie beyond the index limit, so
        // IsWithinLimit still refuses them.
        if (!(value > -kEdge)) {
            return -static_cast<int>(kEdge) - 24;
        }
        if (value > kEdge) {
            return static_cast<int>(kEdge) - 24;
        }
        return static_cast<int>(value) - 24;
    };
    return Vector2Int{toIndex(gx), toIndex(gy)};
}

// The step on the map from a footprint's bottom tile to its far corner tile. Size (3, 2) gives (2
// - 1, (2 + 1) / 2) = (1, 1.5), and a single tile gives zero.
Vector2 TerrainManager::GetLocalTop(Vector2 size) {
    const float sx = size.x - 1.f;
    const float sy = size.y - 1.f;
    return Vector2{sx - sy, (sx + sy) * 0.5f};
}

Vector2 TerrainManager::GetOffsetTop(int sizeX, int sizeY) {
    return GetLocalTop(Vector2{static_cast<float>(sizeX), static_cast<float>(sizeY)});
}

// Takes the position as the footprint's centre and goes back half the way to the top. For size (3,
// 2) centred on (0.5, 1.25) that is (0, 0.5), the tile (0, 0) under the offset set by Initialize.
Vector2Int TerrainManager::GetBottomIndexesClamp(Vector3 position, Vector2 size) {
    const Vector2 top = GetLocalTop(size);
    return GetIndexes(position.x - top.x * 0.5f, position.y - top.y * 0.5f);
}

// Lists the tiles column by column, with y running fastest, so the first is the bottom and the
// last the far corner; the fence check relies on this to find a run's two ends. An invalid
// footprint gives an empty list, which makes the removing methods do nothing.
std::vector<Vector2Int> TerrainManager::GetUpperIndexes(Vector2Int bottom, Vector2Int size) {
    std::vector<Vector2Int> result;
    if (!IsValidFootprint(bottom, size)) {
        return result;
    }
    result.reserve(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y));
    for (int i = 0; i < size.x; ++i) {
        for (int j = 0; j < size.y; ++j) {
            result.push_back(Vector2Int{bottom.x + i, bottom.y + j});
        }
    }
    return result;
}

Vector2Int TerrainManager::GetBasementTopIndexes(Vector2Int bottom, Vector2Int size) {
    return {bottom.x + size.x - 1, bottom.y + size.y - 1};
}

Vector2Int TerrainManager::GetBasementRightIndexes(Vector2Int bottom, Vector2Int size) {
    return {bottom.x + size.x - 1, bottom.y};
}

Vector2Int TerrainManager::GetBasementLeftIndexes(Vector2Int bottom, Vector2Int size) {
    return {bottom.x, bottom.y + size.y - 1};
}

// Shifts depth alone. A farm tile's z grows by one per step of x + y, so one layer weighs as much
// as 96 such steps.
Vector3 TerrainManager::LayerOffset(int layerId) { return Vector3{0.f, 0.f, 96.f * static_cast<float>(layerId)}; }

// The step between neighbouring points when pointsCount points are spread evenly with both ends
// included: 5 points over a difference of (8, 4) are (2, 1) apart. Fewer than two points have no
// step, and one would divide by zero.
Vector2 TerrainManager::CalculateOffset(Vector2Int from, Vector2Int to, int pointsCount) {
    if (pointsCount < 2) {
        return Vector2{};
    }
    // The positions are copied rather than held by reference, since two lookups outside the limit
    // return the same tile and the second overwrites the first.
    const Vector3 a = GetTile(from).position;
    const Vector3 b = GetTile(to).position;
    const float steps = static_cast<float>(pointsCount - 1);
    return Vector2{(b.x - a.x) / steps, (b.y - a.y) / steps};
}

// ---- marking ----

void TerrainManager::MarkMapId(Vector2Int bottom, Vector2Int size, std::uint64_t id) {
    // Marking makes the tiles it needs, so the footprint is tested first and refused whole; no
    // part of it is marked.
    if (!IsValidFootprint(bottom, size)) {
        WarnSkipped("MarkMapId", bottom, size);
        return;
    }
    for (const Vector2Int& indexes : GetUpperIndexes(bottom, size)) {
        GetTile(indexes).AddMapId(id);
    }
}

// Removal looks tiles up without making them: a tile that does not exist carries no id to remove.
void TerrainManager::RemoveMapId(Vector2Int bottom, Vector2Int size, std::uint64_t id) {
    for (const Vector2Int& indexes : GetUpperIndexes(bottom, size)) {
        if (TileEntity* tile = FindTile(m_Tiles, indexes)) {
            tile->RemoveMapId(id);
        }
    }
}

// A tile has room for one decoration id, so a later mark replaces the earlier one. Tiles that do
// not exist yet are passed over, not made.
void TerrainManager::MarkDecorationId(Vector2Int bottom, Vector2Int size, std::uint64_t map_id) {
    for (const Vector2Int& indexes : GetUpperIndexes(bottom, size)) {
        if (TileEntity* tile = FindTile(m_Tiles, indexes)) {
            tile->decorationTileID = map_id;
        }
    }
}

// Clears whichever decoration id the tiles hold, without asking whose it is.
void TerrainManager::ClearDecorationId(Vector2Int bottom, Vector2Int size) {
    for (const Vector2Int& indexes : GetUpperIndexes(bottom, size)) {
        if (TileEntity* tile = FindTile(m_Tiles, indexes)) {
            tile->ClearDecorationTileID();
        }
    }
}

void TerrainManager::MarkIslandMapId(Vector2Int bottom, Vector2Int size, std::uint64_t id) {
    if (!IsValidFootprint(bottom, size)) {
        WarnSkipped("MarkIslandMapId", bottom, size);
        return;
    }
    for (const Vector2Int& indexes : GetUpperIndexes(bottom, size)) {
        GetIslandTile(indexes).AddMapId(id);
    }
}

void TerrainManager::RemoveIslandMapId(Vector2Int bottom, Vector2Int size, std::uint64_t id) {
    for (const Vector2Int& indexes : GetUpperIndexes(bottom, size)) {
        if (TileEntity* tile = FindTile(m_TilesIsland, indexes)) {
            tile->RemoveMapId(id);
        }
    }
}

// ---- checks ----

namespace {

// Stops at the first tile the rule refuses. An invalid footprint is false under any rule, so to
// the searches a spot beyond the limit looks the same as a taken one.
template <typename Rule>
bool EveryTile(Vector2Int bottom, Vector2Int size, Rule rule) {
    if (!TerrainManager::IsValidFootprint(bottom, size)) {
        return false;
    }
    for (const Vector2Int& indexes : TerrainManager::GetUpperIndexes(bottom, size)) {
        if (!rule(TerrainManager::GetTile(indexes))) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool TerrainManager::IsEmpty(Vector2Int bottom, Vector2Int size) {
    return EveryTile(bottom, size, [](const TileEntity& t) { return !t.isBorder && t.IsEmpty(); });
}

bool TerrainManager::IsEmptyOrOwn(Vector2Int bottom, Vector2Int size, std::uint64_t map_id) {
    return EveryTile(bottom, size,
                     [&](const TileEntity& t) { return !t.isBorder && (t.IsEmpty() || t.HasMapId(map_id)); });
}

// The counterpart of IsEmpty for border land. A footprint lying partly on border tiles and partly
// on others fails both.
bool TerrainManager::IsEmpty_ForBorder(Vector2Int bottom, Vector2Int size) {
    return EveryTile(bottom, size, [](const TileEntity& t) { return t.isBorder && t.IsEmpty(); });
}

bool TerrainManager::IsEmptyOrOwn_ForBorder(Vector2Int bottom, Vector2Int size, std::uint64_t map_id,
                                            bool /*ignoreNull*/) {
    // Every lookup makes its tile, so there is never a missing one to let pass.
    return EveryTile(bottom, size,
                     [&](const TileEntity& t) { return t.isBorder && (t.IsEmpty() || t.HasMapId(map_id)); });
}

// Does not ask whether the tile is empty, so an object without the Grass tag is no obstacle here.
bool TerrainManager::IsEmptyFromGrass(Vector2Int bottom, Vector2Int size) {
    return EveryTile(bottom, size, [](const TileEntity& t) { return !t.isBorder && !t.HasTags({"Grass"}); });
}

// Decorations have their own slot beside the map ids, so an occupied tile can still take one
// unless the tags or a decoration already there rule it out.
bool TerrainManager::IsEmpty_ForDecorationTile(Vector2Int bottom, Vector2Int size) {
    return EveryTile(bottom, size, [](const TileEntity& t) {
        return !t.isBorder && !t.hasDecorationTile() && !t.HasTags({"Hurdle", "Chest", "Grass"});
    });
}

bool TerrainManager::IsEmptyOrOwn_ForDecorationTile(Vector2Int bottom, Vector2Int size, std::uint64_t map_id) {
    return EveryTile(bottom, size, [&](const TileEntity& t) {
        return !t.isBorder && !t.HasTags({"Hurdle", "Chest", "Grass"}) &&
               (!t.hasDecorationTile() || t.decorationTileID == map_id);
    });
}

bool TerrainManager::IsEmptyOrOwn_Island(Vector2Int bottom, Vector2Int size, std::uint64_t map_id,
                                         bool ignoreNull) {
    if (!IsValidFootprint(bottom, size)) {
        return false;
    }
    for (const Vector2Int& indexes : GetUpperIndexes(bottom, size)) {
        // A tile the island never made is no obstacle to a look around; a
        // lookup would make it, as a border tile off the island's area.
        if (ignoreNull && FindTile(m_TilesIsland, indexes) == nullptr) {
            continue;
        }
        const TileEntity& t = GetIslandTile(indexes);
        if (t.isBorder || !(t.IsEmpty() || t.HasMapId(map_id))) {
            return false;
        }
    }
    return true;
}

bool TerrainManager::IsEmpty_ForFences(Vector2Int bottom, Vector2Int size, const std::string& name_id) {
    if (!IsValidFootprint(bottom, size)) {
        return false;
    }
    // Looks at the two ends of the run alone; what stands on the tiles between them does not
    // affect the answer. An end may already hold an object with the given name id.
    const TileEntity& first = GetTile(bottom);
    const TileEntity& last = GetTile(GetBasementTopIndexes(bottom, size));
    for (const TileEntity* end : {&first, &last}) {
        if (end->isBorder || !(end->IsEmpty() || end->HasNameId(name_id))) {
            return false;
        }
    }
    // A one-tile run is its own two ends: any occupant is shared.
    return !first.HasMapId(last);
}

bool TerrainManager::IsEmptyOrOwn_ForFences(Vector2Int bottom, Vector2Int size, const std::string& name_id,
                                            std::uint64_t map_id) {
    if (!IsValidFootprint(bottom, size)) {
        return false;
    }
    // The direction across the run: a run along y, such as size (1, 4), looks at its neighbours in
    // x, and one along x looks in y. A single tile counts as running along x.
    const Vector2Int side = size.x < size.y ? Vector2Int{1, 0} : Vector2Int{0, 1};
    const std::vector<std::string> family = FenceBehaviour::GetFenceNameIds(name_id);
    const std::vector<Vector2Int> indexes = GetUpperIndexes(bottom, size);
    // The footprint has passed its test, so the list has at least one entry and this cannot wrap
    // around.
    const std::size_t last = indexes.size() - 1;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        const TileEntity& tile = GetTile(indexes[i]);
        if (tile.isBorder) {
            return false;
        }
        if (tile.IsEmpty()) {
            continue;
        }
        // Ends may be shared with fences of the same family, where runs join. A tile between them
        // must be empty or hold the run's own object and nothing else.
        if (i == 0 || i == last) {
            bool ofFamily = false;
            for (const std::string& member : family) {
                ofFamily = ofFamily || tile.HasNameId(member);
            }
            if (!ofFamily) {
                return false;
            }
            // Another fence crossing this end shows as one object on both sides.
            const TileEntity& plus = GetTile(Add(indexes[i], side));
            const TileEntity& minus = GetTile(Sub(indexes[i], side));
            if (plus.HasMapId(minus, map_id)) {
                return false;
            }
        } else if (tile.MapObjectsCount() != 1 || !tile.HasMapId(map_id)) {
            return false;
        }
    }
    // Ends that share an object would lay this run along one that already spans them. The run's
    // own id goes in too, since its object may be standing on both ends.
    return !GetTile(indexes.front()).HasMapId(GetTile(indexes.back()), map_id);
}

// ---- searches ----

Vector2Int TerrainManager::FindEmptyNearOrMax(Vector2Int indexes, Vector2Int size) {
    if (!SearchInputIsValid(indexes, size, "FindEmptyNearOrMax")) {
        return indexes;
    }
    const int x = indexes.x;
    const int y = indexes.y;
    const int w = size.x;
    const int h = size.y;
    // The four spots that touch the start's footprint side by side come first. From (10, 10) with
    // size (2, 2) they are (12, 10), (8, 10), (10, 12) and (10, 8).
    for (const Vector2Int candidate : {Vector2Int{x + w, y}, Vector2Int{x - w, y}, Vector2Int{x, y + h},
                                       Vector2Int{x, y - h}}) {
        if (IsEmpty(candidate, size)) {
            return candidate;
        }
    }
    // Rectangles that grow by one tile per pass, each walked right side, left side, top, bottom.
    // In the example above the first spans 8 to 12 on both axes.
    for (int i = 0; i < kNearOrMaxRings; ++i) {
        const int top = y + h + i;
        const int bottom = y - h - i;
        const int left = x - w - i;
        const int right = x + w + i;
        if (top >= bottom) {
            for (int cy = top; cy >= bottom; --cy) {
                if (IsEmpty(Vector2Int{right, cy}, size)) {
                    return Vector2Int{right, cy};
                }
            }
            for (int cy = top; cy >= bottom; --cy) {
                if (IsEmpty(Vector2Int{left, cy}, size)) {
                    return Vector2Int{left, cy};
                }
            }
        }
        if (left < right) {
            // Stops before the left column, whose corners the walk above has already tried.
            for (int cx = right; cx > left; --cx) {
                if (IsEmpty(Vector2Int{cx, top}, size)) {
                    return Vector2Int{cx, top};
                }
            }
            for (int cx = right; cx > left; --cx) {
                if (IsEmpty(Vector2Int{cx, bottom}, size)) {
                    return Vector2Int{cx, bottom};
                }
            }
        }
    }
    // The fallback when nothing was free, so a returned place is no proof of room; a caller that
    // needs it empty has to check it.
    return Vector2Int{x + w, y + h};
}

// Tries eight points at one distance, straight and diagonal, not the whole ring: around (5, 5) at
// distance 2 it tries (7, 5) and (7, 7) but not (7, 6). The indexes are written on success alone.
// The bound on the distance keeps the sums below from overflowing.
bool TerrainManager::FindEmptyCircular(Vector2Int& indexes, Vector2Int size, int searchDistance) {
    if (searchDistance < 0 || searchDistance >= kIndexLimit || !SearchInputIsValid(indexes, size, "FindEmptyCircular")) {
        return false;
    }
    const int x = indexes.x;
    const int y = indexes.y;
    const int d = searchDistance;
    for (const Vector2Int candidate : {Vector2Int{x, y + d}, Vector2Int{x + d, y}, Vector2Int{x + d, y + d},
                                       Vector2Int{x, y - d}, Vector2Int{x - d, y}, Vector2Int{x - d, y - d},
                                       Vector2Int{x + d, y - d}, Vector2Int{x - d, y + d}}) {
        if (IsEmpty(candidate, size)) {
            indexes = candidate;
            return true;
        }
    }
    return false;
}

Vector2Int TerrainManager::FindEmptyCircular(Vector2Int indexes, Vector2Int size) {
    if (!SearchInputIsValid(indexes, size, "FindEmptyCircular") || IsEmpty(indexes, size)) {
        return indexes;
    }
    // A failed pass leaves this at the start, so each distance is measured from the same centre.
    // If all of them fail the start comes back, although it was found taken above.
    Vector2Int found = indexes;
    for (int d = 0; d < kSearchDistances; ++d) {
        if (FindEmptyCircular(found, size, d)) {
            return found;
        }
    }
    return indexes;
}

bool TerrainManager::FindEmptyCircularExtra(Vector2Int& indexes, Vector2Int size, int searchDistance,
                                            const CheckMethod& check) {
    if (!check || searchDistance < 0 || searchDistance >= kIndexLimit ||
        !SearchInputIsValid(indexes, size, "FindEmptyCircularExtra")) {
        return false;
    }
    const int x = indexes.x;
    const int y = indexes.y;
    const int d = searchDistance;
    std::vector<Vector2Int> candidates;
    candidates.reserve(static_cast<std::size_t>(8 * d));
    // Eight walks cover the whole square ring without repeats, 8 * d spots in all: 8 at distance 1
    // and 16 at distance 2. Each round takes one spot from each walk, so the middles of the sides
    // and the corners come first. Distance 0 has no spots and fails.
    for (int k = 0; k < d; ++k) {
        candidates.push_back({x + k, y + d});
        candidates.push_back({x + d, y - k});
        candidates.push_back({x - k, y - d});
        candidates.push_back({x - d, y + k});
        candidates.push_back({x + d, y + d - k});
        candidates.push_back({x + d - k, y - d});
        candidates.push_back({x - d, y - d + k});
        candidates.push_back({x - d + k, y + d});
    }
    for (const Vector2Int& candidate : candidates) {
        if (check(candidate, size)) {
            indexes = candidate;
            return true;
        }
    }
    return false;
}

Vector2Int TerrainManager::FindEmptyCircularExtra(Vector2Int indexes, Vector2Int size, const CheckMethod& check) {
    if (!check || !SearchInputIsValid(indexes, size, "FindEmptyCircularExtra") || check(indexes, size)) {
        return indexes;
    }
    Vector2Int found = indexes;
    for (int d = 0; d < kSearchDistances; ++d) {
        if (FindEmptyCircularExtra(found, size, d, check)) {
            return found;
        }
    }
    return indexes;
}

bool TerrainManager::FindEmptyPlaceForFieldCircular(Vector2Int& indexes, Vector2Int size, int searchDistance,
                                                    const CheckMethod& check) {
    if (!check || searchDistance < 0 || searchDistance >= kIndexLimit ||
        !SearchInputIsValid(indexes, size, "FindEmptyPlaceForFieldCircular")) {
        return false;
    }
    const int x = indexes.x;
    const int y = indexes.y;
    const int d = searchDistance;
    // Kept across the shapes: a smaller block also retries the larger
    // blocks' spots, with its own size.
    std::vector<Vector2Int> candidates;
    for (const Vector2Int& shape : fieldSizeList) {
        // Half the block's sides, in tiles. A field of size (2, 2) with the shape {3, 2} gives a =
        // 3 and b = 2, a block of 6 by 4.
        const int a = (size.x * shape.x) / 2;
        const int b = (size.y * shape.y) / 2;
        if (d >= 1) {
            for (const CircularData& side : fieldCircularList) {
                for (int k = 0; k < d; ++k) {
                    // The block's bottom corner: the centre described by the side, less half a
                    // block. From (10, 10) at distance 1, with a = b = 3, the first side gives (10
                    // - 1 - 3, 10 - 1 - 6) = (6, 3), a block over x 6..11 and y 3..8.
                    candidates.push_back({x + d * side.start.x + k * side.dest.x + (side.corrector.x - 1) * a,
                                          y + d * side.start.y + k * side.dest.y + (side.corrector.y - 1) * b});
                }
            }
        }
        for (const Vector2Int& candidate : candidates) {
            if (check(candidate, Vector2Int{2 * a, 2 * b})) {
                // Hands back the block's centre, not its corner: (6, 3) with halves of 3 becomes
                // (9, 6). The overload below counts on this.
                indexes = Vector2Int{candidate.x + a, candidate.y + b};
                return true;
            }
        }
    }
    return false;
}

Vector2Int TerrainManager::FindEmptyPlaceForFieldCircular(Vector2Int indexes, Vector2Int size,
                                                          const CheckMethod& check) {
    if (!check || !SearchInputIsValid(indexes, size, "FindEmptyPlaceForFieldCircular")) {
        return indexes;
    }
    Vector2Int found = indexes;
    // The start itself is not tried first here, and distance 0 yields no spots. Nearness outranks
    // size: a small block at distance 1 is taken before a large one at distance 2.
    for (int d = 0; d < kSearchDistances; ++d) {
        if (FindEmptyPlaceForFieldCircular(found, size, d, check)) {
            // Moves from the block's centre back by one field size: (9, 6) with size (2, 2) gives
            // (7, 4). When nothing is found, the start is returned without this shift.
            return Sub(found, size);
        }
    }
    return indexes;
}

bool TerrainManager::FindEmptyLinear(Vector2Int& indexes, Vector2Int size, const CheckMethod& check,
                                     const CheckAction& action) {
    if (!check || !SearchInputIsValid(indexes, size, "FindEmptyLinear")) {
        return false;
    }
    // Reads the grid row by row: the first row from the start's x, later ones from minX. A start
    // past maxX skips the rest of its own row, and one past maxY finds nothing.
    for (int y = indexes.y; y <= maxY; ++y) {
        for (int x = (y == indexes.y ? indexes.x : minX); x <= maxX; ++x) {
            const Vector2Int position{x, y};
            if (action) {
                // Runs before the check at each position visited, the accepted one included, so
                // the check can rely on what the action has done there.
                action(position);
            }
            if (check(position, size)) {
                indexes = position;
                return true;
            }
        }
    }
    return false;
}

