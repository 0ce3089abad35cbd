#include "src/events/competitions/BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour.h"

#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"

namespace {

// The competition of the character standing on the farm; none while it is not there.
CompetitionData* Competition() {
    const MapObjectsManager* map = MapObjectsManager::Singleton();
    return map != nullptr && map->balloonSeller ? BalloonSellerBehaviour::m_CompetitionData.get() : nullptr;
}

}  // namespace

const EventHintFamily BalloonSellerCompetitionWindowHintPanelPrefabUIBehaviour::kFamily{"balloon_seller", "event_marius", "BALLOON_SELLER_WINDOW_HINT_DESC", "material_balloon", &Competition};
