/*
 * Turns the map's JSON into painted ground with water around it, and answers questions about
 * tiles: where a point falls, what can be walked on, where the level drops. SetupTiles unpacks the
 * ground, floods the water and then paints the ground cells over several frames. Lookups by cell
 * read a dictionary that is filled before painting starts, while the drop data grows as the edge
 * tiles are painted. Cells without an entry count as water. Position queries use the scene's
 * tilemap when there is one and otherwise compute on a 2 by 1 isometric grid.
 */
#include "src/adventure/map/AdventureTileManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "src/services/MissingContent.h"
#include "engine/core/Screen.h"
#include "engine/core/Wait.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"

namespace Adventures {

namespace {

using engine::Vector3;
using engine::Vector3Int;

// Tile types are matched by substring, so one type can carry several marks at once, such as edge
// together with water or slope in IsWalkable.
bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The engine's tolerance for equal points: within 1e-5 of each other.
bool Approximately(Vector3 a, Vector3 b) {
    const Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

}  // namespace

// The geometry is asked many times a frame: without a tile manager each
// question would write its line again. The first of each is written, then
// one at every tenfold count.
void AdventureTileManager::ReportNoManager(std::string_view message) {
    // Counts are kept per message text, so a frequent question does not silence the first report
    // of another.
    std::uint64_t& count = state.noManagerReports[std::string(message)];
    ++count;
    std::uint64_t step = 1;
    // Finds the largest power of ten not above the count. At 250 the step is 100, which differs,
    // so nothing is written; at 1000 the two match and a line appears.
    while (step * 10 <= count) {
        step *= 10;
    }
    if (count == step) {
        if (count == 1) {
            engine::Log::Error(message);
        } else {
            engine::Log::Error(message, " (", count, " раз)");
        }
    }
}

namespace {

void RaiseCheckpoint(float fraction) {
    if (AdventureLoadingScreen* screen = AdventureLoadingScreen::Singleton()) {
        screen->SetCheckpoint(fraction);
    }
}

// The bounds the start-up keeps; without a keeper those of a ground without
// tiles, 20 by 10 around the origin.
AdventureTileManager::AdventureMapBounds StartupMapBounds() {
    if (const AdventureMainManager* main = AdventureMainManager::Singleton()) {
        return main->MapBounds;
    }
    return AdventureTileManager::AdventureMapBounds(20.0f, 10.0f, 0.0f, 0.0f);
}

// Without a main manager the answer is false, which gives GetSubtile its steeper dividing lines.
bool IsLimitedAdventure() {
    const AdventureMainManager* main = AdventureMainManager::Singleton();
    return main != nullptr && main->isLimitedAdventure;
}

}  // namespace

engine::Task<void> AdventureTileManager::SetupTiles(engine::JSONNode map) {
    AdventureTileManager* found = Singleton();
    if (found == nullptr) {
        engine::Log::Warning("Вызван SetupTiles, но на сцене нет AdventureTileManager!");
        co_return;
    }
    // Cleared before the map is checked, so a call with a null map drops the old level edges but
    // keeps the old ground entries.
    found->zLevelFences.clear();
    if (map.IsNull()) {
        engine::Log::Error("Вызван SetupTiles, но передан null в качестве map node");
        co_return;
    }
    // The routine spans frames and the manager may be destroyed meanwhile; this reference is asked
    // again after each wait, where a raw pointer would dangle.
    engine::Ref<AdventureTileManager> self(found);
    found->UnpackGround(map);
    found->GroundTilemap();
    // The flood runs before the ground is painted. The loop below then overwrites the cells that
    // belong to the island.
    found->FillWater();

    std::size_t total = 0;
    for (const auto& entry : found->groundTiles) {
        total += entry->coords.size();
    }
    // The entries are held here: the walk spans frames, and the manager's
    // list may be replaced meanwhile by another unpacking.
    const std::vector<std::shared_ptr<AdventureGroundTile>> entries = found->groundTiles;
    std::size_t n = 0;
    int thisFrame = 0;
    bool warned = false;
    for (const auto& entry : entries) {
        const bool edge = Contains(entry->type, TILE_TYPE_EDGE);
        for (const Vector3Int& cell : entry->coords) {
            ++n;
            // With 4000 cells the marks fall at the 1000th and 2000th. The count starts at 1, so
            // with fewer than four cells the quarter is 0 and its checkpoint is simply passed
            // over.
            if (n == total / 4) {
                RaiseCheckpoint(0.325f);
            } else if (n == total / 2) {
                RaiseCheckpoint(0.35f);
            }
            // The wait comes before the cell is handled, so the manager is checked again before it
            // is used for this cell.
            if (++thisFrame == kCellsPerFrame) {
                thisFrame = 0;
                co_await engine::EndOfFrame();
                if (self.Get() == nullptr) {
                    co_return;
                }
            }
            AdventureTileManager& manager = *self.Get();
            // Looked up for each cell, since the tilemap can disappear between frames. The flag
            // keeps the error to one line per run.
            engine::Tilemap* tilemap = manager.GroundTilemap();
            if (tilemap != nullptr) {
                tilemap->SetTile(cell, entry->tile);
            } else if (!warned) {
                warned = true;
                engine::Log::Error("AdventureTileManager: на сцене нет тайлмапа земли");
            }
            if (edge) {
                // Keyed by the tile's centre, the same key GetZLevelNeighborDrops builds from a
                // position. This happens even without a tilemap, so drops do not depend on
                // anything being drawn.
                manager.zLevelFences[SubtileKey::Of(manager.CellCenter(cell))] = entry->side;
            }
        }
    }
}

// Replaces both containers at the start, so a map without "ground" leaves no tiles at all and
// every cell then reads as water. Old entries live on as long as a running routine still holds
// them.
void AdventureTileManager::UnpackGround(const engine::JSONNode& map) {
    groundTiles = {};
    groundTilesDict = {};
    if (!map.HasKey("ground")) {
        engine::Log::Error("Переданный JSON Map не содержит \"ground\"");
        return;
    }
    engine::Ref<AdventureTileManager> self(this);
    const engine::JSONNode ground = map["ground"];
    const std::size_t count = ground.Count();
    for (std::size_t i = 0; i < count; ++i) {
        const engine::JSONNode element = ground[i];
        auto entry = std::make_shared<AdventureGroundTile>();
        entry->type = element["type"].Value();
        entry->tile = AdventureBundleManager::GetTile(entry->type);
        entry->side = AdventureBundleManager::GetTileSide(entry->type);
        // The routine shares the entry and starts before its cells are read. That works because it
        // waits for a sprite before walking the cells, and by then the list below is filled.
        if (entry->tile != nullptr && entry->tile->sprite() == nullptr) {
            engine::Routine reload = AdventureGroundTile::ReloadSprite(entry, self);
            StartRoutine(std::move(reload));
        }
        const engine::JSONNode coords = element["coords"];
        const std::size_t cells = coords.Count();
        entry->coords.reserve(cells);
        for (std::size_t k = 0; k < cells; ++k) {
            const engine::JSONNode cell = coords[k];
            entry->coords.push_back(Vector3Int{cell[0].AsInt(), cell[1].AsInt(), cell[2].AsInt()});
        }
        groundTilesDict.reserve(groundTilesDict.size() + entry->coords.size());
        // When two entries list the same cell, the later one wins. SetupTiles paints in the same
        // order, so the lookup and the picture agree.
        for (const Vector3Int& cell : entry->coords) {
            groundTilesDict[cell] = entry;
        }
        groundTiles.push_back(std::move(entry));
    }
}

void AdventureTileManager::FillWater() {
    engine::Tilemap* tilemap = GroundTilemap();
    std::shared_ptr<engine::Tile> water = AdventureBundleManager::GetTile(std::string(TILE_TYPE_WATER));
    if (water == nullptr) {
        engine::Log::Error("Вызван FillWater, но тайл Water не найден");
        return;
    }
    if (tilemap == nullptr) {
        return;
    }
    const AdventureMapBounds bounds = StartupMapBounds();
    const engine::Vector2 min = bounds.min;
    const engine::Vector2 max = bounds.max;
    const engine::Vector2 center = bounds.center;
    // The bounds' min and max are relative to the centre. With min.x -10, max.x 10 and centre.x
    // -4, the left seed is at -25 and the right one at 21, while the edges lie at -14 and 6. On
    // the side the centre leans to, the seed is nearer than 15 units, never farther, so it stays
    // within the margin of WaterRect.
    const std::array<Vector3, 4> seeds{
        Vector3{center.x < 0.0f ? min.x - 15.0f : min.x - 15.0f + center.x, center.y, 0.0f},
        Vector3{center.x, center.y < 0.0f ? min.y - 15.0f : min.y - 15.0f + center.y, 0.0f},
        Vector3{center.x, center.y < 0.0f ? max.y + 15.0f + center.y : max.y + 15.0f, 0.0f},
        Vector3{center.x < 0.0f ? max.x + 15.0f + center.x : max.x + 15.0f, center.y, 0.0f},
    };
    const engine::Rect rect = WaterRect(bounds);
    const engine::BoundsInt limit = WaterLimit(*tilemap, rect);
    // Counted in 64 bits because the product can exceed 32: a box of 100000 by 100000 cells gives
    // 10 billion. Both ends of the limit are inclusive, hence the added ones.
    const std::int64_t cells = (static_cast<std::int64_t>(limit.max.x) - limit.min.x + 1) *
                               (static_cast<std::int64_t>(limit.max.y) - limit.min.y + 1);
    if (cells > kMaxSeaCells) {
        engine::Log::Warning("The sea around the island would take ", cells, " cells (more than ", kMaxSeaCells,
                             "): a ground cell far from the rest? The camera's background stands in for it");
        return;
    }
    // The box of cells holds the world's rectangle turned on its corner:
    // only cells whose diamonds reach into the rectangle are flooded.
    const auto inside = [&](const Vector3Int& cell) {
        // The slack of 1.0 and 0.5 is half the width and half the height of a 2 by 1 diamond, so a
        // cell whose centre lies just outside still counts when its body reaches in.
        const Vector3 c = tilemap->GetCellCenterWorld(cell);
        return c.x >= rect.x - 1.0f && c.x <= rect.x + rect.width + 1.0f && c.y >= rect.y - 0.5f &&
               c.y <= rect.y + rect.height + 0.5f;
    };
    for (const Vector3& seed : seeds) {
        tilemap->FloodFill(tilemap->WorldToCell(seed), water, limit, inside);
    }
}

float AdventureTileManager::WaterMargin() {
    // Beyond the seeds (15 units out), and as far as the most zoomed-out
    // camera can see past the bounds its centre is held within.
    const float aspect = engine::Screen::height() > 0
                             ? static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height())
                             : 1.0f;
    // An aspect below 1 is raised to 1, so on a screen of 1080 by 1920 the size is used as it is
    // and not shrunk to 0.5625 of it. A size that is not finite counts as 0, which leaves the
    // reach of the seeds to set the margin.
    const float size = AdventureCameraManager::MaxSize();
    float view = (std::isfinite(size) ? std::clamp(size, 0.0f, kMaxCameraSize) : 0.0f) *
                 std::clamp(std::isfinite(aspect) ? aspect : 1.0f, 1.0f, kMaxAspect);
    return std::max(kSeedReach + 1.0f, view + 1.0f);
}

engine::Rect AdventureTileManager::WaterRect(const AdventureMapBounds& bounds) {
    const float margin = WaterMargin();
    // A bound that is NaN or infinite becomes 0 and a huge one is clamped, which keeps the later
    // conversion to integer cells in range.
    const auto finite = [](float v) { return std::isfinite(v) ? std::clamp(v, -kMaxExtent, kMaxExtent) : 0.0f; };
    const float x0 = finite(bounds.center.x + bounds.min.x) - margin;
    const float x1 = finite(bounds.center.x + bounds.max.x) + margin;
    const float y0 = finite(bounds.center.y + bounds.min.y) - margin;
    const float y1 = finite(bounds.center.y + bounds.max.y) + margin;
    // Bounds given the wrong way round yield a width or height of 0 instead of a negative one.
    return engine::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

engine::BoundsInt AdventureTileManager::WaterLimit(const engine::Tilemap& tilemap, const engine::Rect& rect) {
    const float x0 = rect.x;
    const float x1 = rect.x + rect.width;
    const float y0 = rect.y;
    const float y1 = rect.y + rect.height;
    // The cells of the box's four corners span every cell inside it.
    engine::BoundsInt box{{0, 0, 0}, {0, 0, 0}};
    bool first = true;
    // All four corners are needed because the isometric axes run diagonally. For a rectangle from
    // (-10,-5) to (10,5), the lower left and upper right corners give cell x of about -10 and 10,
    // while the lower right and upper left give cell y of about -10 and 10.
    for (const Vector3& corner : {Vector3{x0, y0, 0.0f}, Vector3{x1, y0, 0.0f}, Vector3{x0, y1, 0.0f}, Vector3{x1, y1, 0.0f}}) {
        const Vector3Int c = tilemap.WorldToCell(corner);
        // The box starts from the first corner and not from its initial zeros, which would pull
        // the origin's cell into every box.
        if (first) {
            box = engine::BoundsInt{c, c};
            first = false;
            continue;
        }
        box.min = Vector3Int{std::min(box.min.x, c.x), std::min(box.min.y, c.y), 0};
        box.max = Vector3Int{std::max(box.max.x, c.x), std::max(box.max.y, c.y), 0};
    }
    box.min.z = 0;
    box.max.z = 0;
    return box;
}

engine::Routine AdventureTileManager::AdventureGroundTile::ReloadSprite(std::shared_ptr<AdventureGroundTile> entry,
                                                                        engine::Ref<AdventureTileManager> manager) {
    // Both the manager and its tilemap must exist. The check is repeated after waits and before
    // each refresh, since either can go while the routine sleeps.
    const auto alive = [&] {
        return manager.Get() != nullptr && manager.Get()->GroundTilemap() != nullptr;
    };
    if (entry->tile != nullptr && entry->tile->sprite() == nullptr) {
        // Asked again below while the island is shown; reported once.
        MissingContent::ReportPicture(entry->type);
    }
    while (entry->tile != nullptr && entry->tile->sprite() == nullptr && alive()) {
        // The interval comes from a text asset: a value that is no number of
        // seconds (or none at all) waits the default, so the asking stays
        // one try a while and never one a frame.
        const float interval = reloadSpriteWaitTime();
        co_await engine::WaitForSeconds(std::isfinite(interval) && interval > 0.0f ? interval : 2.0);
        if (entry->tile == nullptr || !alive()) {
            co_return;
        }
        // The sprite may have arrived during the wait by another route, in which case no new
        // lookup is made.
        if (entry->tile->sprite() == nullptr) {
            entry->tile->SetSprite(AdventureBundleManager::GetSpriteFromAtlases(entry->type, true));
        }
    }
    // The loop also ends when the map is gone, so a missing sprite has to be ruled out before the
    // cells are refreshed.
    if (entry->tile == nullptr || entry->tile->sprite() == nullptr) {
        co_return;
    }
    int thisFrame = 0;
    // A cell painted earlier does not pick up the tile's new sprite by itself, so each is
    // refreshed. The work is spread over frames with the same limit as the painting.
    for (const Vector3Int& cell : entry->coords) {
        if (++thisFrame == kCellsPerFrame) {
            thisFrame = 0;
            co_await engine::EndOfFrame();
        }
        if (!alive()) {
            co_return;
        }
        manager.Get()->GroundTilemap()->RefreshTile(cell);
    }
}

engine::Tilemap* AdventureTileManager::GroundTilemap() {
    // The component found is cached, and the search is repeated on each call for as long as there
    // is none, so a tilemap added later is still picked up.
    if (groundTilemap.Get() == nullptr) {
        groundTilemap = gameObject().GetComponentInChildren<engine::Tilemap>();
    }
    return groundTilemap.Get();
}

// The pointer belongs to the dictionary's entry and should not be kept past the next unpacking.
// The key includes z, so the same x and y at another z finds nothing.
const AdventureTileManager::AdventureGroundTile* AdventureTileManager::EntryAt(Vector3Int cell) const {
    const auto it = groundTilesDict.find(cell);
    return it != groundTilesDict.end() ? it->second.get() : nullptr;
}

Vector3Int AdventureTileManager::GetTileIndexFromWorldPos(Vector3 position) {
    AdventureTileManager* self = Singleton();
    // Returns cell (0,0,0) without a report when there is no manager, so a caller cannot tell this
    // from a real hit on that cell.
    if (self == nullptr) {
        return {};
    }
    engine::Tilemap* map = self->GroundTilemap();
    return map != nullptr ? map->WorldToCell(position)
                          : engine::Grid::CellOf(engine::Grid::CellLayout::Isometric, {2.0f, 1.0f, 1.0f}, {}, position);
}

Vector3 AdventureTileManager::GetTileCenterIndex(Vector3Int cell) {
    AdventureTileManager* self = Singleton();
    if (self == nullptr) {
        ReportNoManager("Вызван GetTileCenterIndex, но на сцене нет AdventureTileManager");
        return {};
    }
    engine::Tilemap* map = self->GroundTilemap();
    return map != nullptr ? map->GetCellCenterWorld(cell)
                          : engine::Grid::CellCenter(engine::Grid::CellLayout::Isometric, {2.0f, 1.0f, 1.0f}, {}, cell);
}

Vector3 AdventureTileManager::GetTileCenterWorldPosition(Vector3 position) {
    if (Singleton() == nullptr) {
        ReportNoManager("Вызван GetTileCenterWorldPosition, но на сцене нет AdventureTileManager");
        return {};
    }
    return GetTileCenterIndex(GetTileIndexFromWorldPos(position));
}

bool AdventureTileManager::IsSameTile(Vector3 a, Vector3 b) {
    // Without this check both centres would come back as the zero vector and any two points would
    // seem to share a tile.
    if (Singleton() == nullptr) {
        ReportNoManager("Вызван IsSameTile, но на сцене нет AdventureTileManager");
        return false;
    }
    return SubtileKey::Of(GetTileCenterWorldPosition(a)) == SubtileKey::Of(GetTileCenterWorldPosition(b));
}

bool AdventureTileManager::IsTileWater(Vector3Int cell) {
    AdventureTileManager* self = Singleton();
    // Decided by the lack of an entry, not by the type: a listed cell whose type contains the
    // water mark gives false here, while IsWalkable does look at that mark.
    return self == nullptr || self->EntryAt(cell) == nullptr;
}

bool AdventureTileManager::IsTileAtPointWater(Vector3 position) {
    return IsTileWater(GetTileIndexFromWorldPos(position));
}

// Water and slope types are barred except for edges with a side above 6, whose drops in
// GetZLevelNeighborDrops all lead upward. A slope edge of side 8 is walkable, one of side 2 is
// not.
bool AdventureTileManager::IsWalkable(std::string_view type, int side) {
    if (!Contains(type, TILE_TYPE_WATER) && !Contains(type, TILE_TYPE_SLOPE)) {
        return true;
    }
    return Contains(type, TILE_TYPE_EDGE) && side > 6;
}

bool AdventureTileManager::IsTileWalkable(Vector3Int cell) {
    AdventureTileManager* self = Singleton();
    const AdventureGroundTile* entry = self != nullptr ? self->EntryAt(cell) : nullptr;
    // A cell without an entry is not walkable, and neither is anything while there is no manager.
    return entry != nullptr && IsWalkable(entry->type, entry->side);
}

bool AdventureTileManager::IsTileAtPointWalkable(Vector3 position) {
    return IsTileWalkable(GetTileIndexFromWorldPos(position));
}

std::string AdventureTileManager::GetTileTypeFromWorldPos(Vector3 position) {
    AdventureTileManager* self = Singleton();
    if (self == nullptr) {
        return {};
    }
    const AdventureGroundTile* entry = self->EntryAt(GetTileIndexFromWorldPos(position));
    // An empty string stands both for a cell without an entry and for a missing manager.
    return entry != nullptr ? entry->type : std::string();
}

// Two lines through the centre with slopes k and -k cut the tile into left, right, top and bottom,
// and the centre of the matching part is returned. For an offset of (0.3,0.2), k = 1 gives right
// because 0.2 <= 0.3, while k = 0.5 gives top because 0.2 > 0.15.
Vector3 AdventureTileManager::SubtileIn(Vector3 c, Vector3 p, float k) {
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    if (dy > k * dx && dy <= -k * dx) {
        return c + Vector3{-0.5f, 0.0f, 0.0f};
    }
    if (dy <= k * dx && dy > -k * dx) {
        return c + Vector3{0.5f, 0.0f, 0.0f};
    }
    if (dy > k * dx && dy > -k * dx) {
        return c + Vector3{0.0f, 0.25f, 0.0f};
    }
    // Takes all that is left, including the exact centre: with both differences 0, each test above
    // fails on its strict comparison.
    return c + Vector3{0.0f, -0.25f, 0.0f};
}

Vector3 AdventureTileManager::GetSubtile(Vector3 position) {
    const float k = IsLimitedAdventure() ? 0.5f : 1.0f;
    // A point on a cell's very centre has no quarter: it is nudged into one.
    // Far from the origin a nudge may be lost in the float's rounding, so
    // the nudges are bounded.
    Vector3 p = position;
    Vector3 c;
    Vector3 s;
    for (int attempt = 0; attempt < kSubtileNudges; ++attempt) {
        c = GetTileCenterWorldPosition(p);
        s = SubtileIn(c, p, k);
        // The offsets SubtileIn adds are 0.25 or more, so this returns on the first attempt unless
        // the coordinates are so large that rounding swallows the offset.
        if (!Approximately(s, c)) {
            return s;
        }
        p = p + Vector3{0.01f, 0.01f, 0.0f};
    }
    return s;
}

// Expects the centre of a subtile and returns the centres of the subtiles it faces across the
// tile's dropping sides. The result stays empty for tiles not marked as edges, and for edges that
// SetupTiles has not reached yet.
std::vector<Vector3> AdventureTileManager::GetZLevelNeighborDrops(Vector3 s) {
    std::vector<Vector3> drops;
    AdventureTileManager* self = Singleton();
    if (self == nullptr) {
        return drops;
    }
    const Vector3 c = GetTileCenterWorldPosition(s);
    const auto fence = self->zLevelFences.find(SubtileKey::Of(c));
    if (fence == self->zLevelFences.end()) {
        return drops;
    }
    // The comparisons include equality so that the left subtile, level with the centre, is
    // lowerLeft and the right one lowerRight. The bottom subtile is both and the top one neither,
    // so !lowerRight below means left or top, and !lowerLeft means right or top.
    const bool lowerLeft = s.y <= c.y && s.x <= c.x;
    const bool lowerRight = s.y <= c.y && s.x >= c.x;
    // Each step lands on a subtile centre of the adjoining tile. From the bottom subtile (0,-0.25)
    // of a tile centred at the origin, DL gives (-0.5,-0.5), the right subtile of the tile centred
    // at (-1,-0.5).
    const auto add = [&](float dx, float dy) { drops.push_back(Vector3{s.x + dx, s.y + dy, 0.0f}); };
    const auto DL = [&] { add(-0.5f, -0.25f); };
    const auto DR = [&] { add(0.5f, -0.25f); };
    const auto UL = [&] { add(-0.5f, 0.25f); };
    const auto UR = [&] { add(0.5f, 0.25f); };
    switch (fence->second) {
    case 1:
        if (lowerLeft) DL();
        break;
    case 2:
        if (lowerLeft) DL();
        if (lowerRight) DR();
        break;
    case 3:
        if (lowerRight) DR();
        break;
    // Side 4 drops on both left faces: the left subtile gets two neighbours, the bottom and top
    // ones get one each, and the right one gets none. Side 6 mirrors this.
    case 4:
        if (lowerLeft) DL();
        if (!lowerRight) UL();
        break;
    case 6:
        if (lowerRight) DR();
        if (!lowerLeft) UR();
        break;
    case 7:
        if (!lowerRight) UL();
        break;
    case 8:
        if (!lowerRight) UL();
        if (!lowerLeft) UR();
        break;
    case 9:
        if (!lowerLeft) UR();
        break;
    default:
        break;
    }
    return drops;
}

std::vector<Vector3> AdventureTileManager::GetAllFogableSubtiles() {
    std::vector<Vector3> subtiles;
    AdventureTileManager* self = Singleton();
    if (self == nullptr) {
        return subtiles;
    }
    // The four quarters of a tile are listed one after another, with the same offsets SubtileIn
    // uses, so these positions match what GetSubtile returns. A cell listed by two walkable
    // entries appears twice.
    for (const auto& entry : self->groundTiles) {
        if (!IsWalkable(entry->type, entry->side)) {
            continue;
        }
        for (const Vector3Int& cell : entry->coords) {
            const Vector3 c = self->CellCenter(cell);
            subtiles.push_back(c + Vector3{-0.5f, 0.0f, 0.0f});
            subtiles.push_back(c + Vector3{0.5f, 0.0f, 0.0f});
            subtiles.push_back(c + Vector3{0.0f, 0.25f, 0.0f});
            subtiles.push_back(c + Vector3{0.0f, -0.25f, 0.0f});
        }
    }
    return subtiles;
}

// Must convert exactly as GetTileCenterIndex does: the keys of zLevelFences are written with this
// centre and looked up with that one, and a difference would lose the drops.
Vector3 AdventureTileManager::CellCenter(Vector3Int cell) {
    engine::Tilemap* map = GroundTilemap();
    return map != nullptr ? map->GetCellCenterWorld(cell)
                          : engine::Grid::CellCenter(engine::Grid::CellLayout::Isometric, {2.0f, 1.0f, 1.0f}, {}, cell);
}

}  // namespace Adventures
