/*
 * Parses hurdle kinds and placements, binds a kind to its map object and carries out a clearing in
 * two steps. TryClearWith checks the selected tool, takes it from the player and asks
 * MapObjectsManager to remove the object by map id. Remove does the visible and server side: it
 * launches the bonus icons, reports the clearing, then either hands over to CutDownBehaviour or
 * removes the object itself. Both steps rely on the kind stored by info and on a map id other than
 * 0, and Remove takes no payment.
 */
#include "src/farm/objects/HurdleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/CutDownBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerSprites.h"

HurdleBehaviour::Info::Info(std::string key, const engine::JSONNode& value)
    : name_id(std::move(key)),
      remove_items(MainManager::Item::ParserToArray(value["remove_item"])),
      drop_items(MainManager::Item::ParserToArray(value["bonus"])) {}

std::vector<HurdleBehaviour::Info> HurdleBehaviour::Info::ParserArray(const engine::JSONNode& node) {
    std::vector<Info> infos;
    if (!node.IsObject()) {
        return infos;
    }
    for (const auto& [key, value] : node.Children()) {
        infos.emplace_back(key, value);
    }
    return infos;
}

// The number in each key picks the kind from the list, so the two settings must stay aligned.
std::vector<HurdleBehaviour::Location> HurdleBehaviour::Location::ParserArray(const engine::JSONNode& data,
                                                                              const engine::JSONNode& kinds) {
    std::vector<Location> locations;
    for (const auto& [key, value] : data.Children()) {
        Location location;
        const int n = MainManager::GetNameIndex(key);
        location.name_id = "hurdle_" + kinds[n].Value();
        int x = JSONUtilities::GetIntFromJson(value, "x", 0);
        int y = JSONUtilities::GetIntFromJson(value, "y", 0);
        // Positive coordinates drop by one, while zero, also the default for a missing one, stays:
        // x 12 and y 0 become (11, 0). The name id is set earlier because the conversion to client
        // tiles takes it.
        location.serverPos = {x > 0 ? x - 1 : x, y > 0 ? y - 1 : y};
        const engine::Vector2Int client =
            WWWManager::GetCoordinates_Client(location.serverPos.x, location.serverPos.y, location.name_id, false);
        location.x = client.x;
        location.y = client.y;
        locations.push_back(std::move(location));
    }
    return locations;
}

void HurdleBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
    if (!cutDownBehaviour) {
        cutDownBehaviour = gameObject().GetComponent<CutDownBehaviour>();
    }
}

// The record is stored even without a base object, in which case nothing is drawn. A picture that
// fails to load leaves the present sprite in place, and the collider is reset last because it is
// fitted to the picture.
void HurdleBehaviour::info(const Info& value) {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base != nullptr) {
        base->name_id(value.name_id);
        if (engine::SpriteRenderer* sprite = base->spriteRenderer.Get()) {
            const engine::Vector2 centre = mapObject->localCenter();
            sprite->transform().SetLocalPosition(engine::Vector3{centre.x, centre.y, 0.f});
            if (auto picture = MainManagerSprites::LoadSpriteMap(value.name_id)) {
                sprite->SetSprite(std::move(picture));
            }
        }
        mapObject->ResetCollider(true, nullptr);
    }
    m_Info = value;
}

std::optional<MainManager::Item> HurdleBehaviour::RemoveItem() const {
    if (m_Info.remove_items.empty()) {
        return std::nullopt;
    }
    return m_Info.remove_items.front();
}

bool HurdleBehaviour::TryClearWith(const std::string& selectedNameId) {
    const std::optional<MainManager::Item> tool = RemoveItem();
    // A kind without a tool is never cleared, whatever is selected.
    if (!tool || selectedNameId.empty() || tool->name_id != selectedNameId) {
        return false;
    }
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    // Everything that could stop the clearing is tested before the item is taken, so a refused tap
    // costs nothing. inRemove stops a second tap from paying again for a hurdle already on its way
    // out.
    if (base == nullptr || base->map_id == 0 || mapObject->inRemove) {
        return false;
    }
    // Taking the item is the last condition: if the player cannot give the full amount, the hurdle
    // stays.
    if (!ProfileManager::TryTakeItem(selectedNameId, tool->amount(), true, nullptr, nullptr)) {
        return false;
    }
    MapObjectsManager::Remove(base->map_id, false);
    return true;
}

void HurdleBehaviour::Remove() {
    MapObjectBehaviour* mapObject = mapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        mapObject = gameObject().GetComponent<MapObjectBehaviour>();
    }
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr || base->map_id == 0) {
        return;
    }
    // The icons come first because the server call carries their instance ids. An icon that is
    // already gone is left out of that list.
    const auto icons = MapObjectsManager::AddMovingIcons(mapObject->parentPosition(), 0, m_Info.drop_items, 0);
    std::vector<std::uint64_t> movings;
    for (const auto& icon : icons) {
        if (MovingObjectBehaviour* moving = icon.Get()) {
            movings.push_back(moving->InstanceId());
        }
    }
    WWWManager::Singleton().Remove_Hurdle(base->map_id, base->name_id(), movings);
    const std::optional<MainManager::Item> tool = RemoveItem();
    // Only these two tools fell a hurdle. With a CutDownBehaviour present, chop takes over and
    // this method returns without removing the object itself.
    const bool felled = tool && (tool->name_id == "recipe_axe" || tool->name_id == "recipe_pruner");
    if (felled && cutDownBehaviour) {
        cutDownBehaviour->chop();
        return;
    }
    if (!felled) {
        const engine::Vector2Int size = mapObject->size();
        // The effect is sized by the footprint in tiles, so a 2 by 2 hurdle passes (2, 2). A kind
        // without a tool still gets the effect but no sound.
        base->ChokeUpEffectPlay(engine::Vector2{static_cast<float>(size.x), static_cast<float>(size.y)});
        if (tool) {
            if (AudioManager* audio = AudioManager::Singleton()) {
                audio->PlayUsed(tool->name_id);
            }
        }
    } else {
        engine::Log::Warning("HurdleBehaviour: ", base->name_id(), " has no felling; removed at once");
    }
    mapObject->Remove();
}
