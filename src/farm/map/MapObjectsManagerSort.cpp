// The draw order of the whole map: objects ranked back to front by their
// footprints, each given a run of consecutive sorting orders.
#include <algorithm>
#include <utility>

#include "src/core/MainManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/ChefBehaviour.h"

void MapObjectsManager::SortPairwise(std::vector<MapObjectBehaviour*>& list) {
    // The order this pass gives is what players have always seen, overlaps
    // included, so it is kept as it is rather than replaced by a comparison sort.
    const std::size_t n = list.size();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t a = 0; a < n; ++a) {
            MapObjectBehaviour* back = list[a];
            for (std::size_t j = a + 1; j < n; ++j) {
                MapObjectBehaviour* front = list[j];
                if (!front->IsInFront(*back)) {
                    continue;
                }
                if (!front->IsInBack(*back) ||
                    TerrainManager::GetBasementTopIndexes(front->bottomIndexes(), front->size()) ==
                        back->bottomIndexes()) {
                    std::swap(list[a], list[j]);
                    back = front;
                }
            }
        }
    }
}

void MapObjectsManager::Sort() {
    const MainManager* main = MainManager::Singleton();
    if ((main != nullptr && main->isLoading) || isPlaceInvisibleMapObjects()) {
        return;
    }
    const MapObjectsManager* manager = Singleton();
    if (manager == nullptr) {
        return;
    }
    std::vector<MapObjectBehaviour*> list;
    for (MapObjectBehaviour* character :
         {ChefBehaviour::ActiveMapObject(), BalloonSellerBehaviour::ActiveMapObject(), PostmanBehaviour::ActiveMapObject()}) {
        if (character != nullptr && !character->ignoreSorting) {
            list.push_back(character);
        }
    }
    for (MapObjectBehaviour* building :
         {OutmapSeasonEventType1Behaviour::ActiveMapObject(), OutmapSeasonEventType2Behaviour::ActiveMapObject()}) {
        if (building != nullptr && building->gameObject().activeInHierarchy()) {
            list.push_back(building);
        }
    }
    for (const auto& [map_id, object] : manager->m_MapObjects) {
        MapObjectBehaviour* placed = object.Get();
        if (placed == nullptr || placed->ignoreSorting || !placed->baseMapObjectBehaviour ||
            placed->baseMapObjectBehaviour->name_type() == "decorationtile") {
            continue;
        }
        list.push_back(placed);
    }
    SortPairwise(list);
    std::reverse(list.begin(), list.end());
    int next = 0;
    for (MapObjectBehaviour* object : list) {
        object->sortingOrder(next);
        next += object->maxSortingOrderCount;
    }    // Joined fences hide a piece by who is drawn above whom.
    CheckFences();
}
