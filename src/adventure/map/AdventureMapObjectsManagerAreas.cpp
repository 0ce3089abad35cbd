// The opening of hidden-object areas: at load behind the loading screen, and
// during play when a fog sector over them clears.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/ui/AdventureLoadingScreen.h"

namespace Adventures {

namespace {

using Key = AdventureTileManager::SubtileKey;

bool SectorTouches(const AdventureSectorManager::SectorStatic& sector,
                   const std::function<bool(engine::Vector3)>& inside) {
    for (const auto& cell : sector.cellsInside) {
        if (cell && inside(cell->position)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void AdventureMapObjectsManager::UnlockMapAreaObjects(std::shared_ptr<MapArea> area, bool fromStart) {
    if (!area) {
        return;
    }
    StartRoutine(UnlockMapAreaObjectsRoutine(std::move(area), fromStart));
}

engine::Routine AdventureMapObjectsManager::UnlockMapAreaObjectsRoutine(std::shared_ptr<MapArea> area,
                                                                        bool fromStart) {
    const float areaTotal = static_cast<float>(std::max<std::size_t>(1, mapAreaList.size()));
    const int total = static_cast<int>(area->objectList.size());
    int inFrame = 0;
    int placed = 0;
    // Behind the loading screen a thirtieth of the area a frame (0 for a
    // small area: then every entry waits its own frame); during play four
    // safe entries a frame, then two of the others, so a clear never stalls
    // a frame.
    int batch = fromStart ? total / 30 : 4;

    if (!fromStart) {
        for (const engine::JSONNode& entry : area->safeFogObjectList) {
            if (inFrame >= batch) {
                inFrame = 0;
                co_await engine::NextFrame();
            }
            if (PlaceObjectByJson(entry)) {
                ++inFrame;
                ++placed;
            }
        }
        RefreshFogAt(area->safeAreaPositions);
        area->isSafeFogObjectsPlaced = true;
        batch = 2;
    }

    for (const engine::JSONNode& entry : area->objectList) {
        if (fromStart) {
            if (AdventureLoadingScreen* loading = AdventureLoadingScreen::Singleton()) {
                if (placed == total / 4) {
                    loading->SetCheckpoint(0.5f + 0.025f / areaTotal);
                } else if (placed == total / 2) {
                    loading->SetCheckpoint(0.5f + 0.05f / areaTotal);
                }
            }
        }
        if (inFrame >= batch) {
            inFrame = 0;
            co_await engine::NextFrame();
        }
        if (PlaceObjectByJson(entry)) {
            ++inFrame;
            ++placed;
        }
    }

    RefreshFogAt(area->positions);
    area->isSafeFogObjectsPlaced = true;
    area->isUnlocked = true;
    co_await engine::NextFrame();
}

void AdventureMapObjectsManager::RefreshFogAt(const std::vector<engine::Vector3>& subtiles) {
    AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    if (fog == nullptr || subtiles.empty()) {
        return;
    }
    for (engine::Vector3 subtile : subtiles) {
        if (auto found = fog->cellsMechDict.find(Key::Of(subtile)); found != fog->cellsMechDict.end()) {
            AdventureSectorManager::CellMech& cell = *found->second;
            cell.UpdateObjects();
            cell.RevalidateObjects();
            // An entry placed where the clear has passed already (its sector
            // cleared while the area filled in) shows as that clear would
            // have shown it; a cell still fogged shows it when it clears.
            const float shown = cell.ObjectsAlpha();
            for (const auto& ref : cell.objects) {
                if (AdventureObject* object = ref.Get(); object != nullptr && object->lastAlpha < shown) {
                    object->FadeIn(shown, 0.f);
                }
            }
        }
    }
    AdventureTileManager::SubtileIndex<bool> refreshed;
    for (engine::Vector3 subtile : subtiles) {
        refreshed.emplace(Key::Of(subtile), true);
    }
    const auto inside = [&](engine::Vector3 p) { return refreshed.contains(Key::Of(p)); };
    for (auto& [id, sector] : fog->sectorsDict) {
        if (sector && SectorTouches(*sector, inside)) {
            sector->UpdateDependObjects();
        }
    }
}

engine::Task<> AdventureMapObjectsManager::UnlockAreaObjectsBySector(const AdventureSectorManager::SectorStatic& sector,
                                                                      bool fromStart) {
    engine::Ref<AdventureMapObjectsManager> self(this);
    // Taken before the first wait: the sector may leave the fog's table
    // while the areas fill in, and a new start replaces the area list.
    std::vector<engine::Vector3> cells;
    for (const auto& cell : sector.cellsInside) {
        if (cell) {
            cells.push_back(cell->position);
        }
    }
    const std::vector<std::shared_ptr<MapArea>> areas = mapAreaList;
    for (const std::shared_ptr<MapArea>& area : areas) {
        const bool touched =
            std::any_of(cells.begin(), cells.end(), [&](engine::Vector3 p) { return area->IsPointInZone(p); });
        if (area->isUnlocked || !touched) {
            continue;
        }
        UnlockMapAreaObjects(area, fromStart);
        const auto safePlaced = [area] { return area->isSafeFogObjectsPlaced; };
        const auto opened = [area] { return area->isUnlocked; };
        // The area's routine stops with the manager: destroyed, or its object
        // switched off. Disabled counts too, so the wait has an end whatever
        // the reason; the area stays closed and a later opening tries again.
        const auto stopped = [self] { return !self || !self->isActiveAndEnabled(); };
        const auto safeOrStopped = [safePlaced, stopped] { return safePlaced() || stopped(); };
        // Built outside the co_await: the compiler mishandles class-type
        // temporaries inside one.
        engine::Wait safeWait = engine::WaitUntil(safeOrStopped);
        co_await std::move(safeWait);
        if (!safePlaced() && stopped()) {
            engine::Log::Warning("Открытие области \"" + area->id +
                                 "\" прервано: AdventureMapObjectsManager уничтожен или выключен");
            co_return;
        }
        if (fromStart) {
            const auto openOrStopped = [opened, stopped] { return opened() || stopped(); };
            engine::Wait openWait = engine::WaitUntil(openOrStopped);
            co_await std::move(openWait);
            if (!opened() && stopped()) {
                engine::Log::Warning("Открытие области \"" + area->id +
                                     "\" прервано: AdventureMapObjectsManager уничтожен или выключен");
                co_return;
            }
        }
    }
}

engine::Task<> AdventureMapObjectsManager::CheckUnlockedMapAreaOnStart(engine::JSONNode delta,
                                                                        engine::JSONNode removed,
                                                                        engine::JSONNode quests) {
    AdventureMapObjectsManager* manager = Singleton();
    AdventureSectorManager* fog = AdventureSectorManager::Singleton();
    if (manager == nullptr || fog == nullptr) {
        co_return;
    }
    std::vector<std::string> ids;
    for (const auto& [key, elements] : removed.Children()) {
        for (const auto& [index, element] : elements.Children()) {
            ids.push_back(key + "_" + element.Value());
        }
    }
    for (const auto& [index, entry] : delta.Children()) {
        if (entry.HasKey("id")) {
            ids.push_back(entry["id"].Value());
        }
    }
    if (quests["completed"].IsArray()) {
        for (const auto& [index, quest] : quests["completed"].Children()) {
            ids.push_back(quest.Value());
        }
    }
    engine::Ref<AdventureMapObjectsManager> self(manager);
    engine::Ref<AdventureSectorManager> fogRef(fog);
    // The sectors met, in the map's order, taken before any wait: opening
    // areas never adds one.
    std::vector<std::shared_ptr<AdventureSectorManager::SectorStatic>> met;
    for (const std::string& id : fog->sectorsInOrder) {
        const auto found = fog->sectorsDict.find(id);
        if (found != fog->sectorsDict.end() && found->second && found->second->IsDependInList(ids)) {
            met.push_back(found->second);
        }
    }
    for (const auto& sector : met) {
        if (!self || !fogRef) {
            co_return;
        }
        engine::Task<> opening = self->UnlockAreaObjectsBySector(*sector, true);
        co_await std::move(opening);
    }
}

}  // namespace Adventures
