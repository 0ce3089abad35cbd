// The event characters: the balloon seller (map id 13) and the postman (map
// id 38), each made from its own template under the static objects whenever
// a farm is placed, since every map load clears the registry they sit in.
// They stand on the tile their template names and stay hidden until their
// event's record is bound (start-up or the rebuild after an adventure).
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Animator.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/EventCharacterAnimatorController.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"

namespace {

constexpr engine::Vector2Int kCharacterSize{1, 1};

template <typename Character>
Character* PlaceCharacter(MapObjectsManager& map, const char* nameId, MapObjectsManager::MapId mapId) {
    const MapObjectsManager::FixedOutmapObject placed = map.PlaceFixedOutmapObject(nameId, mapId, {0, 0}, kCharacterSize);
    if (placed.base == nullptr) {
        return nullptr;
    }
    auto* character = placed.root->GetComponentInChildren<Character>(true);
    auto* mapObject = placed.root->GetComponentInChildren<MapObjectBehaviour>(true);
    if (character == nullptr || mapObject == nullptr) {
        engine::Log::Warning("map load: the template ", nameId, " lacks its character");
        map.UnregisterMapObjectBehaviour(mapObject);
        engine::Object::Destroy(placed.root);
        return nullptr;
    }
    character->baseMapObjectBehaviour = placed.base;
    character->mapObjectBehaviour = mapObject;
    mapObject->bottomIndexes(character->homeBottomIndexes);
    if (engine::Animator* animator = placed.base->gameObject().GetComponent<engine::Animator>()) {
        animator->SetRuntimeAnimatorController(EventCharacterAnimatorController::Create());
        placed.base->animator = animator;
    }
    // Hidden and out of the draw order until a running event is bound.
    mapObject->ignoreSorting = true;
    character->CheckCreateComponents(false);
    placed.base->isInteractable(false);
    return character;
}

}  // namespace

void MapObjectsManager::PlaceEventCharacters() {
    if (!static_objects) {
        return;
    }
    if (!balloonSeller || GetMapObjectBehaviour(MAP_ID_BALLOON_SELLER) == nullptr) {
        balloonSeller = PlaceCharacter<BalloonSellerBehaviour>(*this, "outmap_balloon_seller", MAP_ID_BALLOON_SELLER);
    }
    if (!postman || GetMapObjectBehaviour(MAP_ID_POSTMAN) == nullptr) {
        postman = PlaceCharacter<PostmanBehaviour>(*this, "outmap_postman", MAP_ID_POSTMAN);
    }
}
