// The farm's ground: the floor object's pictures laid over the grid, and the
// floor's collider, and the areas the farm camera keeps to.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/VisitorsRoad.h"

namespace {

// Tiles are addressed here by k = X + Y (a screen row; k + 2 is the next row
// of the same lattice, one world unit up) and d = X - Y (the column; d + 2
// is the next tile of the row, two world units to the right). Tiles with k
// even and those with k odd form two rectangular lattices, shifted by half a
// tile, so a tiled picture of one tile covers a rectangle of either lattice
// with one renderer.
struct Block {
    int d0 = 0;  // first column
    int k0 = 0;  // first row
    int columns = 0;
    int rows = 0;
};

// A tiled renderer holds at most this many tiles (the engine's limit).
constexpr int kMaxTilesPerRenderer = 4096;
// Smaller pieces leave more of the ground out of a frame that does not see it.
constexpr int kChunkSide = 16;
// Tiles along each side of a piece of the stretched backing.
constexpr float kBackingPiece = 32.f;

engine::Vector3 CentreOf(const Block& b) {
    const engine::Vector3 offset = TerrainManager::m_TilesOffset;
    const float d = static_cast<float>(b.d0) + static_cast<float>(b.columns - 1);
    const float k = static_cast<float>(b.k0) + static_cast<float>(b.rows - 1);
    return engine::Vector3{d * TerrainManager::TILE_WIDTH_HALF - offset.x,
                           (k + static_cast<float>(TerrainManager::SIZE_X)) * TerrainManager::TILE_HEIGHT_HALF - offset.y,
                           0.f};
}

void AddRenderer(engine::GameObject& floor, const char* picture, int order, const Block& b) {
    engine::GameObject* piece = floor.CreateChild(picture);
    // The floor is neither turned nor scaled: a child's local place is its
    // offset from the floor.
    engine::Transform::Of(*piece)->SetLocalPosition(CentreOf(b) - engine::Transform::Of(floor)->position());
    auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName("Ground");
    renderer->SetSortingOrder(order);
    renderer->SetDrawMode(engine::SpriteRenderer::DrawMode::Tiled);
    renderer->SetSize({static_cast<float>(b.columns) * 2.f * TerrainManager::TILE_WIDTH_HALF,
                       static_cast<float>(b.rows) * 2.f * TerrainManager::TILE_HEIGHT_HALF});
}

int Parity(int v) { return ((v % 2) + 2) % 2; }

// How far behind the deepest tile the floor's collider lies.
constexpr float kFloorBehindTiles = 1.f;
// How far (world units) the farm camera's area reaches out over the sea
// around the land's box, for the views the game itself takes there: the
// start view a little way out from the left corner, the ship orders' lesson
// from over the water below, the friends' gift balloons above the top edge.
constexpr float kShoreSide = 3.f;
constexpr float kShoreBelow = 1.5f;
constexpr float kShoreAbove = 4.5f;

}  // namespace

void TerrainManager::LayOutFloor() {
    engine::BoxCollider2D* box = floor.Get();
    if (box == nullptr) {
        return;
    }
    engine::GameObject& floorObject = box->gameObject();
    for (engine::GameObject* child : floorObject.children()) {
        engine::Object::Destroy(child);
    }
    if (m_Tiles.empty()) {
        box->SetSize({0.f, 0.f});
        return;
    }
    int dMin = INT_MAX;
    int dMax = INT_MIN;
    int kMin = INT_MAX;
    int kMax = INT_MIN;
    // Playable runs per row: row k -> the columns of its playable tiles.
    std::map<int, std::vector<int>> playable;
    for (const auto& [indexes, tile] : m_Tiles) {
        const int d = indexes.x - indexes.y;
        const int k = indexes.x + indexes.y;
        dMin = std::min(dMin, d);
        dMax = std::max(dMax, d);
        kMin = std::min(kMin, k);
        kMax = std::max(kMax, k);
        // The road outside the farm is ground too, not border.
        if (!tile.isBorder || VisitorsRoad::Contains(indexes)) {
            playable[k].push_back(d);
        }
    }

    // The collider spans every generated tile's picture and lies behind
    // every tile: hits are taken nearest first, and a touch on an object
    // standing on the floor must find the object before the ground.
    float deepest = 0.f;
    for (const auto& [indexes, tile] : m_Tiles) {
        deepest = std::max(deepest, tile.position.z);
    }
    const engine::Vector3 centre{
        static_cast<float>(dMin + dMax) * 0.5f * TILE_WIDTH_HALF - m_TilesOffset.x,
        (static_cast<float>(kMin + kMax) * 0.5f + static_cast<float>(SIZE_X)) * TILE_HEIGHT_HALF - m_TilesOffset.y,
        deepest + kFloorBehindTiles};
    engine::Transform::Of(floorObject)->SetPosition(centre);
    box->SetOffset({0.f, 0.f});
    box->SetSize({static_cast<float>(dMax - dMin + 2) * TILE_WIDTH_HALF,
                  static_cast<float>(kMax - kMin + 2) * TILE_HEIGHT_HALF});

    // The border picture under the whole floor, both lattices, reaching a
    // tile beyond it on every side: the pictures' thin tips leave no gap at
    // the floor's edge.
    for (int parity = 0; parity < 2; ++parity) {
        const int d0 = Parity(dMin - 2) == parity ? dMin - 2 : dMin - 3;
        const int k0 = Parity(kMin - 2) == parity ? kMin - 2 : kMin - 3;
        const int columns = (dMax + 3 - d0) / 2 + 1;
        const int rows = (kMax + 3 - k0) / 2 + 1;
        for (int r = 0; r < rows; r += kChunkSide) {
            for (int c = 0; c < columns; c += kChunkSide) {
                AddRenderer(floorObject, GROUND_BORDER_NAME, GROUND_BORDER_ORDER,
                            Block{d0 + 2 * c, k0 + 2 * r, std::min(kChunkSide, columns - c),
                                  std::min(kChunkSide, rows - r)});
            }
        }
    }

    // Under them the middle of the border picture stretched over pieces of
    // the floor: a seam the rasteriser leaves between two rows of tiles
    // shows the border, not the camera's background.
    const engine::Vector2 floorSize = box->size();
    const engine::Vector2 piece{kBackingPiece * 2.f * TILE_WIDTH_HALF, kBackingPiece * 2.f * TILE_HEIGHT_HALF};
    const engine::Vector3 corner = engine::Vector3{-floorSize.x * 0.5f, -floorSize.y * 0.5f, 0.f};
    for (float y = 0.f; y < floorSize.y; y += piece.y) {
        for (float x = 0.f; x < floorSize.x; x += piece.x) {
            engine::GameObject* backing = floorObject.CreateChild(GROUND_BORDER_NAME);
            engine::Transform::Of(*backing)->SetLocalPosition(corner + engine::Vector3{x + piece.x * 0.5f, y + piece.y * 0.5f, 0.f});
            auto* renderer = backing->AddComponent<engine::SpriteRenderer>();
            renderer->SetSortingLayerName("Ground");
            renderer->SetSortingOrder(GROUND_BORDER_ORDER - 1);
            renderer->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
            // A little over the piece, so the pieces leave no seam either.
            renderer->SetSize({piece.x * 1.05f, piece.y * 1.05f});
        }
    }

    // The playable land: each row's runs of neighbouring tiles, a run
    // continued upwards while the next row of its lattice has the same one.
    struct Open {
        Block block;
        int lastRow = 0;
    };
    std::map<std::pair<int, int>, Open> open;  // (first column, columns) -> block
    std::vector<Block> blocks;
    for (auto& [k, columns] : playable) {
        std::sort(columns.begin(), columns.end());
        for (std::size_t i = 0; i < columns.size();) {
            std::size_t j = i + 1;
            while (j < columns.size() && columns[j] == columns[j - 1] + 2) {
                ++j;
            }
            const int first = columns[i];
            const int count = static_cast<int>(j - i);
            const auto key = std::make_pair(first, count);
            const auto found = open.find(key);
            if (found != open.end() && found->second.lastRow == k - 2 &&
                (found->second.block.rows + 1) * count <= kMaxTilesPerRenderer) {
                ++found->second.block.rows;
                found->second.lastRow = k;
            } else {
                if (found != open.end()) {
                    blocks.push_back(found->second.block);
                }
                open[key] = Open{Block{first, k, count, 1}, k};
            }
            i = j;
        }
    }
    for (const auto& [key, run] : open) {
        (void)key;
        blocks.push_back(run.block);
    }
    for (const Block& b : blocks) {
        // A row longer than a renderer holds is cut into pieces.
        for (int c = 0; c < b.columns; c += kMaxTilesPerRenderer / b.rows) {
            AddRenderer(floorObject, GROUND_TILE_NAME, GROUND_TILE_ORDER,
                        Block{b.d0 + 2 * c, b.k0, std::min(kMaxTilesPerRenderer / b.rows, b.columns - c), b.rows});
        }
    }
}

void TerrainManager::InitializeContent() {
    TerrainManager* grid = Singleton();
    engine::BoxCollider2D* box = grid != nullptr ? grid->floor.Get() : nullptr;
    if (box == nullptr) {
        return;
    }
    // Many pieces show the same picture: each name is looked up once.
    std::map<std::string, std::shared_ptr<const engine::Sprite>> pictures;
    for (engine::SpriteRenderer* renderer : box->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        const std::string& picture = renderer->gameObject().name();
        auto found = pictures.find(picture);
        if (found == pictures.end()) {
            found = pictures.emplace(picture, MainManager::LoadSpriteGround(picture)).first;
            if (!found->second) {
                engine::Log::Warning("TerrainManager::InitializeContent: no ground picture ", picture);
            }
        }
        if (!found->second) {
            continue;
        }
        if (renderer->drawMode() != engine::SpriteRenderer::DrawMode::Sliced) {
            renderer->SetSprite(found->second);
            continue;
        }
        // A stretched piece shows the middle of the tile, where the picture is whole.
        auto middle = pictures.find(picture + "/middle");
        if (middle == pictures.end()) {
            const engine::Sprite& tile = *found->second;
            const engine::Rect r = tile.rect;
            auto inner = std::make_shared<engine::Sprite>(
                tile.name, tile.texture, engine::Rect{r.x + r.width / 4.f, r.y + r.height / 4.f, r.width / 2.f, r.height / 2.f});
            inner->pixelsPerUnit = tile.pixelsPerUnit;
            middle = pictures.emplace(picture + "/middle", std::move(inner)).first;
        }
        renderer->SetSprite(middle->second);
    }
}

std::optional<engine::Bounds> TerrainManager::FloorBounds() {
    const TerrainManager* grid = Singleton();
    const engine::BoxCollider2D* box = grid != nullptr ? grid->floor.Get() : nullptr;
    if (box == nullptr || box->size().x <= 0.f || box->size().y <= 0.f) {
        return std::nullopt;
    }
    return box->bounds();
}

std::vector<engine::Bounds> TerrainManager::CameraAreas(engine::Vector2 widestView) {
    std::vector<engine::Bounds> areas;
    // The camera asks at every change of zoom: the tiles are walked once per
    // grid. Only border tiles are made after the grid, and they count for
    // nothing here.
    if (state.landBoxTiles != m_Tiles.size() || state.landBoxOffset != m_TilesOffset) {
        float lx0 = std::numeric_limits<float>::infinity();
        float ly0 = lx0;
        float lx1 = -lx0;
        float ly1 = -lx0;
        for (const auto& [indexes, tile] : m_Tiles) {
            (void)indexes;
            if (tile.isBorder) {
                continue;
            }
            lx0 = std::min(lx0, tile.position.x - TILE_WIDTH_HALF);
            lx1 = std::max(lx1, tile.position.x + TILE_WIDTH_HALF);
            ly0 = std::min(ly0, tile.position.y - TILE_HEIGHT_HALF);
            ly1 = std::max(ly1, tile.position.y + TILE_HEIGHT_HALF);
        }
        state.landBox.reset();
        if (lx0 <= lx1) {
            state.landBox = engine::Bounds{{(lx0 + lx1) * 0.5f, (ly0 + ly1) * 0.5f, 0.f}, {lx1 - lx0, ly1 - ly0, 0.f}};
        }
        state.landBoxTiles = m_Tiles.size();
        state.landBoxOffset = m_TilesOffset;
    }
    if (!state.landBox) {
        return areas;
    }
    float x0 = state.landBox->min().x;
    float x1 = state.landBox->max().x;
    float y0 = state.landBox->min().y;
    float y1 = state.landBox->max().y;
    x0 -= kShoreSide;
    x1 += kShoreSide;
    y0 -= kShoreBelow;
    y1 += kShoreAbove;
    areas.push_back(engine::Bounds{{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.f}, {x1 - x0, y1 - y0, 0.f}});

    // The outer map stands beside the road, a band far thinner than a view
    // and slanted across the screen: a box around it would be mostly sea.
    // Boxes just over the widest view follow its middle instead, a column
    // apart, so at any zoom each one's range of centres overlaps the next
    // one's and a pan slides along from the farm to the road's end.
    const auto& settings = MainManager::settings;
    if (!settings) {
        return areas;
    }
    const VisitorBehaviour::Settings& road = settings->visitors;
    if (!VisitorsRoad::Contains({road.area_x_min, road.appear_y})) {
        return areas;
    }
    const float middleY = (static_cast<float>(road.appear_y) + static_cast<float>(road.disappear_y)) * 0.5f;
    const auto middleOf = [middleY](int x) {
        const float column = static_cast<float>(x);
        return engine::Vector3{(column - middleY) * TILE_WIDTH_HALF - m_TilesOffset.x,
                               (column + middleY + static_cast<float>(SIZE_X)) * TILE_HEIGHT_HALF - m_TilesOffset.y,
                               0.f};
    };
    const int last = std::max(road.area_x_max, VisitorsRoad::kEndX);
    const float end = middleOf(last).x;
    const engine::Vector3 size{widestView.x + 2.f * TILE_WIDTH_HALF, widestView.y + 2.f * TILE_HEIGHT_HALF, 0.f};
    const std::size_t land = areas.size();
    for (int x = road.area_x_min; x <= last; ++x) {
        const engine::Vector3 middle = middleOf(x);
        // Nearer the end the view would show the sea past it.
        if (std::fabs(end - middle.x) < widestView.x * 0.5f) {
            break;
        }
        areas.push_back(engine::Bounds{middle, size});
    }
    if (areas.size() == land) {
        areas.push_back(engine::Bounds{middleOf((road.area_x_min + last) / 2), size});
    }
    return areas;
}
