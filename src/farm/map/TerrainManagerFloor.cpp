// The farm's ground: the floor object's pictures laid over the grid, and the
// floor's collider that bounds the camera.
#include <algorithm>
#include <climits>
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
