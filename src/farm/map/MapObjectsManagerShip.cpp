// The ship orders' pier and its ship: the pier is a fixed map object (map id
// 9) made from its own template under the static objects whenever a farm is
// placed, own or visited; the ship is a scene object of its own beside it,
// not in the registry. The pier's lock comes from the farm's record (the
// registry's unlock) and shows as its build stage.
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/Animator.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

using engine::Vector2Int;

constexpr const char* kPier = "outmap_ship_orders";
constexpr const char* kShip = "outmap_ship_orders_boat";
// Past the truck, on the road's last row before the water: the pier's
// picture stands there by its shore end and its deck runs out over the water.
constexpr Vector2Int kPierTile{38, -6};
constexpr Vector2Int kPierSize{2, 2};
// From the pier's shore end, in world units: the ship lies in the water
// moored behind the deck's outer end; away it is far out. The world's
// sailing clip ("ship_arrive") brings the hull in from the away place, so
// its first keys are the away place less the moorings: (11, -8.5).
constexpr engine::Vector3 kDockOffset{5.0f, -0.5f, 0.f};
constexpr engine::Vector3 kAwayOffset{16.f, -9.f, 0.f};
// The ship's child that sails and carries its picture.
constexpr const char* kHull = "Hull";

}  // namespace

void MapObjectsManager::PlaceShipObjects() {
    if (!static_objects) {
        return;
    }
    if (!shipOrdersBehaviour || GetMapObjectBehaviour(MAP_ID_SHIP_ORDERS) == nullptr) {
        shipOrdersBehaviour = nullptr;
        const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(kPier);
        if (!objectTemplate) {
            engine::Log::Warning("map load: no template ", kPier, "; the pier stays away");
            return;
        }
        const engine::ObjectTemplateBuilder::Result built =
            engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
        ShipOrdersBehaviour* pier =
            built.root != nullptr ? built.root->GetComponentInChildren<ShipOrdersBehaviour>(true) : nullptr;
        MapObjectBehaviour* mapObject =
            built.root != nullptr ? built.root->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
        if (pier == nullptr || mapObject == nullptr || !mapObject->baseMapObjectBehaviour) {
            engine::Log::Warning("map load: the template ", kPier, " lacks its pier or its map object");
            if (built.root != nullptr) {
                engine::Object::Destroy(built.root);
            }
            return;
        }
        BaseMapObjectBehaviour& base = *mapObject->baseMapObjectBehaviour;
        base.name_id(kPier);
        base.map_id = MAP_ID_SHIP_ORDERS;
        mapObject->size(kPierSize);
        mapObject->InitSortingOrderParams("outmap");
        RegisterMapObjectBehaviour(mapObject, MAP_ID_SHIP_ORDERS);
        mapObject->bottomIndexes(kPierTile);
        if (base.spriteRenderer && !base.spriteRenderer->sprite()) {
            base.spriteRenderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(kPier));
        }
        // Locked and open are two looks of the pier, pictures of their own.
        base.isStageAnimation = true;
        base.isStageSeparateAnimation = true;
        base.stage(ShipOrdersBehaviour::m_IsUnlocked() ? 1 : 0);
        pier->baseMapObjectBehaviour = &base;
        pier->InitializeContent();
        shipOrdersBehaviour = pier;
    }
    if (!shipBehaviour) {
        const auto objectTemplate = MainManagerAssetLoaders::LoadPrefab(kShip);
        if (!objectTemplate) {
            engine::Log::Warning("map load: no template ", kShip, "; the ship stays away");
            return;
        }
        const engine::ObjectTemplateBuilder::Result built =
            engine::ObjectTemplateBuilder::Build(*objectTemplate, static_objects.Get());
        ShipBehaviour* ship = built.root != nullptr ? built.root->GetComponentInChildren<ShipBehaviour>(true) : nullptr;
        if (ship == nullptr) {
            engine::Log::Warning("map load: the template ", kShip, " lacks its ship");
            if (built.root != nullptr) {
                engine::Object::Destroy(built.root);
            }
            return;
        }
        engine::GameObject& root = ship->gameObject();
        ship->hull = root.FindChild(kHull);
        ship->shipSprite = root.GetComponentInChildren<engine::SpriteRenderer>(true);
        if (engine::SpriteRenderer* sprite = ship->shipSprite.Get()) {
            sprite->SetSprite(MainManagerSprites::LoadSpriteOutmap(kShip));
            if (ShipOrdersBehaviour* pier = shipOrdersBehaviour.Get()) {
                if (const BaseMapObjectBehaviour* base = pier->baseMapObjectBehaviour.Get()) {
                    if (const engine::SpriteRenderer* pierSprite = base->spriteRenderer.Get()) {
                        sprite->SetSortingLayerName(pierSprite->sortingLayerName());
                        sprite->SetSortingOrder(pierSprite->sortingOrder() + 1);
                    }
                }
            }
        }
        ship->shipAnimator = root.GetComponent<engine::Animator>();
        if (engine::Animator* mover = ship->shipAnimator.Get(); mover != nullptr && !mover->runtimeAnimatorController()) {
            mover->SetRuntimeAnimatorController(ShipBehaviour::CreateMoverController());
            ship->LoadMoverClip();
        }
        // The ship's places are local to the static objects it stands under.
        engine::Vector3 pierAt{};
        if (ShipOrdersBehaviour* pier = shipOrdersBehaviour.Get()) {
            if (BaseMapObjectBehaviour* base = pier->baseMapObjectBehaviour.Get()) {
                const engine::SpriteRenderer* picture = base->spriteRenderer.Get();
                pierAt = engine::Transform::Of(picture != nullptr ? picture->gameObject() : base->gameObject())->position();
            }
        }
        const engine::Transform* parent = engine::Transform::Of(*static_objects);
        ship->defaultPosition = parent->InverseTransformPoint(pierAt + kDockOffset);
        ship->awayPosition = parent->InverseTransformPoint(pierAt + kAwayOffset);
        ship->PutInPlace();
        shipBehaviour = ship;
    }
}
