#include "src/farm/map/GrassBehaviour.h"

#include "src/services/JSONUtilities.h"
#include "src/core/NotInClient.h"
#include "src/net/api/WWWManager.h"

GrassBehaviour::GrassCoords::State GrassBehaviour::GrassCoords::state;
const std::vector<int> GrassBehaviour::DEFAULT_IDS = {0, 1, 2, 3};

void EngineRecordRead(const engine::JSONNode& node, GrassBehaviour::GrassCoords& value) {
    value.pos = JSONUtilities::GetVector2IntFromJson(node, "pos", value.pos);
    value.size = JSONUtilities::GetVector2IntFromJson(node, "size", value.size);
    const engine::JSONNode list = node["neighborList"];
    if (list.IsArray()) {
        value.neighborList.clear();
        for (const auto& [unused, element] : list.Children()) {
            value.neighborList.push_back(element.AsInt());
        }
    }
}

engine::JSONNode EngineRecordWrite(const GrassBehaviour::GrassCoords& value) {
    engine::JSONNode node = engine::JSONNode::Object();
    engine::JSONNode pos = engine::JSONNode::Array();
    pos.Add(value.pos.x);
    pos.Add(value.pos.y);
    engine::JSONNode size = engine::JSONNode::Array();
    size.Add(value.size.x);
    size.Add(value.size.y);
    engine::JSONNode neighbors = engine::JSONNode::Array();
    for (int index : value.neighborList) {
        neighbors.Add(index);
    }
    node.Add("pos", pos);
    node.Add("size", size);
    node.Add("neighborList", neighbors);
    return node;
}

std::vector<GrassBehaviour::Info> GrassBehaviour::Info::ParseArray(const engine::JSONNode& jsonNode) {
    std::vector<Info> result;
    for (const auto& [unused, entry] : jsonNode.Children()) {
        if (!entry.IsObject() || JSONUtilities::GetStringFromJson(entry, "hero", "") != "territory") {
            continue;
        }
        Info info;
        info.server_id = JSONUtilities::GetStringFromJson(entry, "id", "");
        info.territory_id = JSONUtilities::GetIntFromJson(entry, "open_territory", 0) - 1;
        info.title = JSONUtilities::GetStringFromJson(entry, "name", "");
        result.push_back(std::move(info));
    }
    return result;
}

bool GrassBehaviour::GrassCoords::IsPlayableArea(engine::Vector2Int clientTile) {
    const engine::Vector2Int server = WWWManager::GetCoordinates_Server(clientTile.x, clientTile.y, "", false);
    for (const GrassCoords& zone : grassCoords) {
        // The rectangle spans size.y along server x and size.x along server
        // y; compared in 64 bits so a zone from the settings cannot overflow.
        const long long sx = server.x;
        const long long sy = server.y;
        if (sx >= zone.pos.x && sx < static_cast<long long>(zone.pos.x) + zone.size.y && sy >= zone.pos.y &&
            sy < static_cast<long long>(zone.pos.y) + zone.size.x) {
            return true;
        }
    }
    return false;
}

void GrassBehaviour::ResetStaticParams() { GrassCoords::state = GrassCoords::State{}; }

void GrassBehaviour::InitCatalogueGeometry() {
    NotInClient::Reached("GrassBehaviour::InitCatalogueGeometry");
}

void GrassBehaviour::SetShoreZoneLists(const engine::JSONNode& /*firstRowRightShoreZones*/, const engine::JSONNode& /*zoneToIsland*/) {
    NotInClient::Reached("GrassBehaviour::SetShoreZoneLists");
}

void GrassBehaviour::ParseZoneRects(const engine::JSONNode& /*zoneRects*/, const engine::JSONNode& /*zoneNeighbors*/) {
    NotInClient::Reached("GrassBehaviour::ParseZoneRects");
}

void GrassBehaviour::SignCoords::ParseArray(const engine::JSONNode& /*zoneSigns*/) {
    NotInClient::Reached("GrassBehaviour::SignCoords::ParseArray");
}

void GrassBehaviour::ActivateSelection() {
    NotInClient::Reached("GrassBehaviour::ActivateSelection");
}

void GrassBehaviour::DeactivateSelection() {
    NotInClient::Reached("GrassBehaviour::DeactivateSelection");
}
