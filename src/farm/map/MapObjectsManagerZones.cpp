// Land zones on the map: grass, signs, the objects that stand on a locked
// zone, and the generators that place grass, hurdles and chests.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/farm/objects/FenceBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/FarmMapHelpers.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/ChestBehaviour.h"
#include "src/farm/objects/HurdleBehaviour.h"

using engine::Vector2Int;

namespace {

using FarmMapHelpers::IsVisiting;

// Whether an item at server (x, y) of that size belongs to this pass.
bool InArea(MapObjectsManager::CameraArea area, int x, int y, Vector2Int size) {
    // Answers before the camera corners are read, so a full pass does not depend on where the
    // camera stands.
    if (area == MapObjectsManager::CameraArea::All) {
        return true;
    }
    const bool inside = MapObjectsManager::IsMapObjectInCameraArea(
        x, y, size, MapObjectsManager::cameraAreaTopRightPos(), MapObjectsManager::cameraAreaBottomLeftPos());
    // The two partial passes complement each other: with the same corners, an item refused by one
    // is taken by the other, so none is built twice or left out.
    return area == MapObjectsManager::CameraArea::Visible ? inside : !inside;
}

}  // namespace

// Hands the object to the grass that covers its bottom tile. The object must already have its
// place, since the tile is looked up from bottomIndexes, and the grass must already be there: with
// no match nothing happens and nothing is reported.
void MapObjectsManager::MoveToGrass(MapObjectBehaviour& mapObject) {
    const BaseMapObjectBehaviour* own = mapObject.baseMapObjectBehaviour.Get();
    const TileEntity& tile = TerrainManager::GetTile(mapObject.bottomIndexes());
    // Walks a copy of the ids, so the loop does not rely on the tile's own list staying unchanged.
    for (const MapId id : std::vector<MapId>(tile.m_MapIds)) {
        engine::GameObject* root = GetPlacedMapObjectRoot(id);
        // The object may itself be listed on this tile, so its own root is passed over, as are ids
        // that have no placed root.
        if (root == nullptr || (own != nullptr && root == &own->gameObject()) || !root->CompareTag("Grass")) {
            continue;
        }
        if (GrassBehaviour* grass = root->GetComponentInChildren<GrassBehaviour>(true)) {
            grass->AddMapObjectBehaviour(mapObject);
            return;
        }
    }
}

// Works out which locked zones may be unlocked now and tells each grass found. Two numberings meet
// here: land indexes count from 0, while the collected zone numbers count from 1. A grass with
// grassId 4 is therefore looked up as zone 5.
void MapObjectsManager::CheckSigns() {
    std::vector<int> unlockable;
    const auto add = [&unlockable](int zoneNumber) {
        if (std::find(unlockable.begin(), unlockable.end(), zoneNumber) == unlockable.end()) {
            unlockable.push_back(zoneNumber);
        }
    };
    // On someone else's farm the list stays empty, so every grass found is set to not unlockable.
    if (!IsVisiting()) {
        // A copy of the zones open by default, extended with the player's unlocked lands; the map
        // id minus MAP_ID_GRASS gives the 0-based index.
        std::vector<int> open = GrassBehaviour::DEFAULT_IDS;
        if (const MapObjectsManager* manager = Singleton()) {
            for (const MapId land : manager->m_UnlockedLands) {
                open.push_back(static_cast<int>(land - MAP_ID_GRASS));
            }
        }
        for (const int index : open) {
            // An index without an entry in the neighbours table adds nothing, rather than reading
            // past its end.
            if (index >= 0 && static_cast<std::size_t>(index) < MainManager::lands_neighbors.size()) {
                for (const int neighbour : MainManager::lands_neighbors[static_cast<std::size_t>(index)]) {
                    add(neighbour);
                }
            }
        }
        // These zones qualify by a check of their own, even when no open land lists them as a
        // neighbour.
        for (const int zoneNumber : GrassBehaviour::firstRowRightShoreZonesList()) {
            if (GrassBehaviour::CheckFirstRowRightShoreZone(zoneNumber) >= 0) {
                add(zoneNumber);
            }
        }
    }
    for (GrassBehaviour* grass : engine::SceneManager::FindObjectsOfType<GrassBehaviour>(true)) {
        const int number = grass->grassId() + 1;
        grass->canUnlock(std::find(unlockable.begin(), unlockable.end(), number) != unlockable.end());
    }
}

// Returns null when no grass carries the flag. The search does not stop at the first hit, so with
// several flagged the last one found wins.
GrassBehaviour* MapObjectsManager::GetPineconeGrass() {
    GrassBehaviour* found = nullptr;
    for (GrassBehaviour* grass : engine::SceneManager::FindObjectsOfType<GrassBehaviour>(true)) {
        if (grass->isUnlockByPinecone) {
            found = grass;
        }
    }
    return found;
}

// Does nothing while the game is loading; a missing MainManager does not count as loading.
void MapObjectsManager::CheckFences() {
    const MainManager* main = MainManager::Singleton();
    if (main != nullptr && main->isLoading) {
        return;
    }
    if (const MapObjectsManager* manager = Singleton()) {
        for (FenceBehaviour* fence : manager->GetMapObjects<FenceBehaviour>("fence")) {
            fence->Check();
        }
    }
}

engine::Routine MapObjectsManager::GenerateGrassByFrame(CameraArea area) {
    const auto& zones = GrassBehaviour::GrassCoords::grassCoords;
    const auto& signs = GrassBehaviour::SignCoords::signCoords;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // Fetched anew for each zone, because the manager may be gone after the wait at the end of
        // the previous one.
        MapObjectsManager* manager = Singleton();
        if (manager == nullptr) {
            co_return;
        }
        const int index = static_cast<int>(i);
        if (GrassBehaviour::IsDefault(index)) {
            continue;
        }
        // The zone's position in the list is its number within the grass ids, so reordering the
        // list would tie saved unlocks to other zones.
        const std::optional<MapId> mapId = MapIdFromServerNumber(index, MAP_ID_GRASS, MAP_ID_GRASS_LAST);
        if (!mapId || IsUnlocked(*mapId)) {
            continue;
        }
        // Copied: the zone list may be replaced while the routine waits.
        const GrassBehaviour::GrassCoords zone = zones[i];
        // The sign list may be shorter than the zone list; a zone beyond its end gets no sign.
        const std::optional<GrassBehaviour::SignCoords> sign =
            i < signs.size() ? std::optional(signs[i]) : std::nullopt;
        // Turns server coordinates into grid ones: server y becomes grid x, and server x is
        // mirrored, with the size taken off to reach the low corner. For pos (20, 5) and size (4,
        // 6) this gives (5 - 16, 16 - 6 - 20) = (-11, -10).
        const Vector2Int bottom{zone.pos.y - 16, 16 - zone.size.y - zone.pos.x};
        if (!TerrainManager::IsValidFootprint(bottom, zone.size)) {
            engine::Log::Warning("MapObjectsManager: land zone ", index, " lies outside the grid; no grass");
            continue;
        }
        // The camera test takes the server position, not the converted corner. It comes before
        // Instantiate, so a zone left to the other pass creates nothing.
        if (!InArea(area, zone.pos.x, zone.pos.y, zone.size)) {
            continue;
        }
        MapObjectBehaviour* grass = MapObjectBehaviour::Instantiate(MainManager::GetNameId("grass", index));
        if (grass == nullptr) {
            engine::Log::Warning("MapObjectsManager: no grass template for land zone ", index);
            continue;
        }
        manager->RegisterMapObjectBehaviour(grass, *mapId);
        // The zone's footprint before any tile is marked with it.
        grass->size(zone.size);
        grass->CalculateSelection();
        grass->bottomIndexes(bottom);
        GrassBehaviour* behaviour = grass->gameObject().GetComponent<GrassBehaviour>();
        // A template without the behaviour gets one here, so the calls below always have a target.
        if (behaviour == nullptr) {
            behaviour = grass->gameObject().AddComponent<GrassBehaviour>();
        }
        behaviour->mapObjectBehaviour = grass;
        behaviour->UpdateSelection();
        behaviour->SetData(zone, sign ? &*sign : nullptr);
        if (BaseMapObjectBehaviour* base = grass->baseMapObjectBehaviour.Get()) {
            base->isInteractable(!IsVisiting());
        }
        // Reached only for a zone that got its grass; skipped zones go on without waiting here.
        co_await manager->CountGenerated(area);
    }
    // Runs once the whole pass is done, so the grass just created also learns whether it can be
    // unlocked.
    CheckSigns();
}

engine::Routine MapObjectsManager::GenerateHurdlesByFrame(CameraArea area) {
    // The routine keeps its own parsed list, so the reference to a location stays valid across the
    // waits.
    const std::vector<HurdleBehaviour::Location> locations =
        HurdleBehaviour::Location::ParserArray(MainManager::hurdlesLocation, MainManager::hurdleKinds);
    for (std::size_t i = 0; i < locations.size(); ++i) {
        MapObjectsManager* manager = Singleton();
        if (manager == nullptr) {
            co_return;
        }
        const HurdleBehaviour::Location& location = locations[i];
        // A hurdle is identified by its place in the parsed list: the eighth entry has number 7.
        // The order must stay stable, or the removed state would apply to a different hurdle.
        const std::optional<MapId> mapId =
            MapIdFromServerNumber(static_cast<std::int64_t>(i), MAP_ID_HURDLES, MAP_ID_HURDLES_LAST);
        if (!mapId || IsRemoved(*mapId)) {
            continue;
        }
        const Vector2Int size = MainManager::GetSize(location.name_id);
        if (!TerrainManager::IsValidFootprint({location.x, location.y}, size)) {
            engine::Log::Warning("MapObjectsManager: hurdle ", i, " lies outside the grid; skipped");
            continue;
        }
        if (!InArea(area, location.serverPos.x, location.serverPos.y, size)) {
            continue;
        }
        MapObjectBehaviour* hurdle = MapObjectBehaviour::Instantiate(location.name_id);
        if (hurdle == nullptr) {
            continue;
        }
        manager->RegisterMapObjectBehaviour(hurdle, *mapId);
        hurdle->bottomIndexes({location.x, location.y});
        // Must follow bottomIndexes, which decides the tile that is searched for grass.
        MoveToGrass(*hurdle);
        co_await manager->CountGenerated(area);
    }
}

engine::Routine MapObjectsManager::GenerateChestsByFrame(CameraArea area) {
    const std::vector<ChestBehaviour::Location> locations =
        ChestBehaviour::Location::ParserArray(MainManager::chestsLocation);
    for (const ChestBehaviour::Location& location : locations) {
        MapObjectsManager* manager = Singleton();
        if (manager == nullptr) {
            co_return;
        }
        // Unlike hurdles, chests carry their own number, so their order in the list does not
        // affect which ones count as opened.
        const std::optional<MapId> mapId = MapIdFromServerNumber(location.index, MAP_ID_CHESTS, MAP_ID_CHESTS_LAST);
        if (!mapId || IsOpened(*mapId)) {
            continue;
        }
        const std::string name_id = MainManager::GetNameId("chest", location.index);
        Vector2Int size = MainManager::GetSize(name_id);
        // The grid check has to use the footprint the chest will have once turned.
        if (location.r) {
            size = MainManager::RotatedSize(size);
        }
        if (!TerrainManager::IsValidFootprint({location.x, location.y}, size)) {
            engine::Log::Warning("MapObjectsManager: chest ", location.index, " lies outside the grid; skipped");
            continue;
        }
        if (!InArea(area, location.serverPos.x, location.serverPos.y, MainManager::GetSize(name_id))) {
            continue;
        }
        MapObjectBehaviour* chest = MapObjectBehaviour::Instantiate(name_id);
        if (chest == nullptr) {
            continue;
        }
        manager->RegisterMapObjectBehaviour(chest, *mapId);
        // Turned before it is placed, so that it takes its tiles in the orientation checked above.
        if (location.r) {
            chest->isRotated(true);
        }
        chest->bottomIndexes({location.x, location.y});
        // A chest lacking the base object or the ChestBehaviour still stays on the map, just
        // without the balloon setup.
        if (location.isBalloon) {
            if (BaseMapObjectBehaviour* base = chest->baseMapObjectBehaviour.Get()) {
                if (auto* behaviour = base->gameObject().GetComponentInChildren<ChestBehaviour>(true)) {
                    behaviour->SetBalloonChest();
                }
            }
        }
        MoveToGrass(*chest);
        co_await manager->CountGenerated(area);
    }
}
