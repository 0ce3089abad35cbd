#include "src/features/orders/VisitorBehaviour.h"

#include <charconv>

#include "engine/core/Log.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

void VisitorBehaviour::Info::InitInfoParams(const engine::JSONNode& /*visitorAnimations*/) {
    NotInClient::Reached("VisitorBehaviour::Info::InitInfoParams");
}

bool VisitorBehaviour::canDeal() const {
    NotInClient::Reached("VisitorBehaviour::canDeal");
    return false;
}

// --- the offer -----------------------------------------------------------------

bool VisitorBehaviour::Data::isTutorial() const {
    const auto& user = MainManager::myUserInfo;
    return server_id == 1 && !(user && user->visitor_tutorial);
}

std::vector<VisitorBehaviour::Data> VisitorBehaviour::Data::ParseArray(const engine::JSONNode& neighbors) {
    std::vector<Data> offers;
    if (!neighbors.IsObject()) {
        return offers;
    }
    const std::vector<std::string>& heroes = WWWManager::HERO_NAME_ID();
    for (const auto& [key, entry] : neighbors.Children()) {
        // The whole number after the "n": "n12" is no visitor 1.
        int number = 0;
        const char* first = key.data() + 1;
        const char* last = key.data() + key.size();
        const bool named = key.size() > 1 && key[0] == 'n' &&
                           std::from_chars(first, last, number).ptr == last && number >= 1 &&
                           number <= static_cast<int>(heroes.size());
        if (!named) {
            engine::Log::Warning("visitor offer \"", key, "\" names no visitor; skipped");
            continue;
        }
        Data offer;
        offer.server_id = number;
        offer.name_id = "visitor_" + heroes[static_cast<std::size_t>(number - 1)];
        offer.ts = JSONUtilities::GetDoubleFromJson(entry, "ts", 0);
        offer.xp = JSONUtilities::GetIntFromJson(entry, "offer_exp", 0);
        offer.product = MainManager::Item(entry, "sname", "amount");
        offer.cost = MainManager::Item("coins", JSONUtilities::GetIntFromJson(entry, "offer_cost", 0));
        offers.push_back(std::move(offer));
    }
    return offers;
}

// --- on the map ----------------------------------------------------------------

void VisitorBehaviour::data(Data record) { m_Data = std::move(record); }

MapObjectBehaviour* VisitorBehaviour::mapObjectBehaviour() const {
    return gameObject().GetComponent<MapObjectBehaviour>();
}

void VisitorBehaviour::Start() {
    if (isShowImmediately) {
        // Already standing when the player looks: it idles from the start.
        StopBase();
    }
    // The looks, the walk in and the choice of a place in the area.
    NotInClient::Reached("VisitorBehaviour::Start");
}

void VisitorBehaviour::StopBase() {
    isShowImmediately = false;
    const MapObjectBehaviour* own = mapObjectBehaviour();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (own != nullptr && own->baseMapObjectBehaviour && manager != nullptr) {
        manager->UnregisterWalking(own->baseMapObjectBehaviour->map_id, "Visitor");
    }
}

void VisitorBehaviour::RemoveFromMap() {
    MapObjectBehaviour* own = mapObjectBehaviour();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (manager != nullptr) {
        if (m_Data) {
            manager->RemoveVisitorOnMap(m_Data->server_id);
        }
        if (own != nullptr && own->baseMapObjectBehaviour) {
            manager->UnregisterWalking(own->baseMapObjectBehaviour->map_id, "Visitor");
        }
    }
    if (own != nullptr) {
        own->Remove();
    }
}
