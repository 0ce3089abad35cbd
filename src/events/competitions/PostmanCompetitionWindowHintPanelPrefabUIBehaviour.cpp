#include "src/events/competitions/PostmanCompetitionWindowHintPanelPrefabUIBehaviour.h"

#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"

namespace {

// The competition of the character standing on the farm; none while it is not there.
CompetitionData* Competition() {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    return map != nullptr && map->postman ? PostmanBehaviour::m_CompetitionData.get() : nullptr;
}

}  // namespace

const EventHintFamily PostmanCompetitionWindowHintPanelPrefabUIBehaviour::kFamily{"postman", "event_archie", "POSTMAN_WINDOW_HINT_DESC", "material_postman_point", &Competition};
