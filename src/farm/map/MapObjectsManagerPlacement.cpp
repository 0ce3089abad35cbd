// Where objects go: the place of an object read from a map, a free spot near
// a point for a new object or field, and the middle of the player's fields.
#include <array>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/production/FieldBehaviour.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

// Fences and decoration tiles are tested with their map_id, so the tiles an object already holds
// do not count against it. Other objects get up to two searches from the same start: the first
// with IsEmpty, and when that finds no place, one with IsEmptyFromGrass. The result of the second
// search is returned without a further test.
Vector2Int MapObjectsManager::GetPositionForPlaceMapObjectWhenPlaceMapObjects(const std::string& name_id,
                                                                             const std::string& name_type,
                                                                             MapId map_id, Vector2Int indexes,
                                                                             bool rotated) {
    Vector2Int size = MainManager::GetSize(name_id);
    if (rotated) {
        size = MainManager::RotatedSize(size);
    }
    // The fence and decoration-tile tests use the object's own footprint,
    // whatever footprint the search hands them.
    if (name_type == "fence") {
        return TerrainManager::FindEmptyCircularExtra(indexes, size, [&](Vector2Int at, Vector2Int) {
            return TerrainManager::IsEmptyOrOwn_ForFences(at, size, name_id, map_id);
        });
    }
    if (name_type == "decorationtile") {
        return TerrainManager::FindEmptyCircularExtra(indexes, size, [&](Vector2Int at, Vector2Int) {
            return TerrainManager::IsEmptyOrOwn_ForDecorationTile(at, size, map_id);
        });
    }
    const Vector2Int found = TerrainManager::FindEmptyCircularExtra(indexes, size, &TerrainManager::IsEmpty);
    // The search hands back a plain tile with no mark for failure, so the tile is tested again to
    // learn whether a place was found.
    if (TerrainManager::IsEmpty(found, size)) {
        return found;
    }
    return TerrainManager::FindEmptyCircularExtra(indexes, size, &TerrainManager::IsEmptyFromGrass);
}

namespace {

// Shared by objects and fields: `field` only picks which search walks the tiles, while the tests
// and their order stay the same for both.
Vector2Int NearPoint(const std::string& name_id, Vector3 start, bool field) {
    const Vector2Int size = MainManager::GetSize(name_id);
    const Vector2Int bottom =
        TerrainManager::GetBottomIndexesClamp(start, Vector2{static_cast<float>(size.x), static_cast<float>(size.y)});
    const auto search = [&](const TerrainManager::CheckMethod& check) {
        return field ? TerrainManager::FindEmptyPlaceForFieldCircular(bottom, size, check)
                     : TerrainManager::FindEmptyCircularExtra(bottom, size, check);
    };
    const Vector2Int found = search(&TerrainManager::IsEmpty);
    if (TerrainManager::IsEmpty(found, size)) {
        // The search works on the bottom tile, and half the size leads from there to the middle. A
        // 3x3 object found at (10, 4) gives (11, 5); a 1x1 object gives its own tile, since 1 / 2
        // is 0.
        return Vector2Int{found.x + size.x / 2, found.y + size.y / 2};
    }
    return search(&TerrainManager::IsEmptyFromGrass);
}

}  // namespace

Vector2Int MapObjectsManager::GetPositionForPlaceMapObject(const std::string& name_id) {
    const CameraManager* camera = CameraManager::Singleton();
    // Without a camera the search starts from the zero point.
    const Vector3 start = camera != nullptr ? engine::Transform::Of(camera->gameObject())->localPosition() : Vector3{};
    return GetPositionForPlaceMapObject(name_id, start);
}

Vector2Int MapObjectsManager::GetPositionForPlaceMapObject(const std::string& name_id, Vector3 start) {
    return NearPoint(name_id, start, false);
}

Vector2Int MapObjectsManager::GetPositionForPlaceField(const std::string& name_id, Vector3 start) {
    return NearPoint(name_id, start, true);
}

namespace {

// Picks the field with the most other fields directly around it, not an average position, so the
// answer is the tile of a real field. Fields at (0, 0), (2, 0) and (4, 0) count 1, 2 and 1
// neighbours, so (2, 0) wins. With no matching field the result is nullopt.
std::optional<Vector2Int> CenterOfFields(const MapObjectsManager& manager, bool emptyOnly) {
    // Registry order decides ties, so the positions are kept in that order.
    std::vector<Vector2Int> fields;
    // Only the keys matter here: they let the neighbour count below look up a tile without walking
    // the whole list.
    std::map<std::pair<int, int>, bool> present;
    for (MapObjectBehaviour* object : manager.GetMapObjects("")) {
        const MapObjectBehaviour::Data tile = object->data();
        const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(tile.map_id);
        const FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(tile.map_id);
        if (root == nullptr || !root->CompareTag("Field") || field == nullptr) {
            continue;
        }
        // Skipped before either container is filled, so with emptyOnly a field that can't be
        // planted is neither a candidate nor a neighbour.
        if (emptyOnly && !field->canPlant()) {
            continue;
        }
        const Vector2Int at{tile.x, tile.y};
        fields.push_back(at);
        present[{at.x, at.y}] = true;
    }
    // The steps are two tiles long, so a field counts as a neighbour only when its tile lies
    // exactly two away on one or both axes; one at a distance of 1 or 3 is not seen.
    static constexpr std::array<Vector2Int, 8> kAround{Vector2Int{-2, 0}, Vector2Int{2, 0},  Vector2Int{0, 2},
                                                       Vector2Int{0, -2}, Vector2Int{2, 2},  Vector2Int{-2, -2},
                                                       Vector2Int{2, -2}, Vector2Int{-2, 2}};
    std::optional<Vector2Int> best;
    // Starts below zero so that a lone field, with a count of 0, still becomes the best.
    int bestCount = -1;
    for (const Vector2Int at : fields) {
        int count = 0;
        for (const Vector2Int step : kAround) {
            count += present.count({at.x + step.x, at.y + step.y}) > 0 ? 1 : 0;
        }
        // A strict comparison keeps the first field among equals; with >= the last one would win.
        if (count > bestCount) {
            bestCount = count;
            best = at;
        }
    }
    return best;
}

}  // namespace

// A nullopt means either that there is no manager or that no field can be planted now.
std::optional<Vector2Int> MapObjectsManager::GetCenterOfEmptyFields() {
    const MapObjectsManager* manager = Singleton();
    return manager != nullptr ? CenterOfFields(*manager, true) : std::nullopt;
}

std::optional<Vector2Int> MapObjectsManager::GetCenterOfAllFields() {
    const MapObjectsManager* manager = Singleton();
    return manager != nullptr ? CenterOfFields(*manager, false) : std::nullopt;
}

bool MapObjectsManager::IsOnGrass(Vector2Int indexes) { return TerrainManager::GetTile(indexes).HasTags({"Grass"}); }
