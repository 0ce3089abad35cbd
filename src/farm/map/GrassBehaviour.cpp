/*
 * Turns land zone settings into grass areas that hold map objects back until their land is opened.
 * The static parsers fill shared lists in which a zone is known by its position, and grassId gives
 * the same number for a live grass object. SetData sizes one grass object for its zone and builds
 * its sign and extra piece. AddMapObjectBehaviour then puts an object under the zone's root and
 * makes it untouchable, Sort gives the held objects their depths, and MoveMapObjectBehaviours
 * undoes the holding. The selection methods show and hide the zone's outline.
 */
#include "src/farm/map/GrassBehaviour.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

using engine::Vector2Int;
using engine::Vector3;

// These three hold the settings shared by all grass objects. They outlive any single one, so they
// are emptied only by ResetStaticParams or by parsing anew.
GrassBehaviour::GrassCoords::State GrassBehaviour::GrassCoords::state;
GrassBehaviour::SignCoords::State GrassBehaviour::SignCoords::state;
GrassBehaviour::State GrassBehaviour::state;
const std::vector<int> GrassBehaviour::DEFAULT_IDS = {0, 1, 2, 3};

namespace {

// Gives an empty list for a node that is not an array, so callers can pass a missing setting
// without checking it first.
std::vector<int> IntList(const engine::JSONNode& node) {
    std::vector<int> list;
    if (node.IsArray()) {
        for (const auto& [unused, element] : node.Children()) {
            list.push_back(element.AsInt());
        }
    }
    return list;
}

// The client bottom corner of a zone; the footprint must lie inside the
// grid's limit before any tile is made for it. Worked in 64 bits, so a
// number from the settings cannot overflow on the way.
bool ZoneFitsTheGrid(Vector2Int pos, Vector2Int size) {
    const long long limit = TerrainManager::kIndexLimit;
    if (std::llabs(pos.x) > limit || std::llabs(pos.y) > limit) {
        return false;
    }
    // Server x runs against client y, so the zone's far edge along server x becomes the client
    // bottom, and 16 is the shift between the two origins. A zone at (10, 20) with size (6, 8)
    // gets the bottom corner (4, -2). CreateSign uses the same formula for a single tile, where 16
    // - 1 gives its 15.
    const Vector2Int bottom{pos.y - 16, 16 - size.y - pos.x};
    return TerrainManager::IsValidFootprint(bottom, size);
}

// Moves an object under another parent where it stands in the world.
void ReparentKeepingPlace(engine::GameObject& object, engine::GameObject* parent) {
    engine::Transform* transform = engine::Transform::Of(object);
    // Has to be read before SetParent: the world position is worked out through the parent, so
    // afterwards it could already be another one. Writing it back makes the transform find the
    // local position that fits the new parent.
    const Vector3 world = transform->position();
    object.SetParent(parent);
    transform->SetPosition(world);
}

// Animals remember whether they stand on locked land.
void SetOnGrass(engine::GameObject& root, bool value) {
    if (!root.CompareTag("Animal") && !root.CompareTag("RareAnimal")) {
        return;
    }
    if (auto* animal = root.GetComponentInChildren<BaseAnimalBehaviour>(true)) {
        animal->onGrass(value);
    }
}

// Walks the tree depth first, a parent before its children. An inactive object ends the walk for
// its whole branch, so hidden objects, such as a sign that may not be shown yet, are never
// collected.
void CollectMapObjects(engine::GameObject& object, std::vector<MapObjectBehaviour*>& found) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (auto* mapObject = object.GetComponent<MapObjectBehaviour>()) {
        found.push_back(mapObject);
    }
    for (engine::GameObject* child : object.children()) {
        CollectMapObjects(*child, found);
    }
}

}  // namespace

// --- configuration -------------------------------------------------------------------

void EngineRecordRead(const engine::JSONNode& node, GrassBehaviour::GrassCoords& value) {
    // The current value is passed as the fallback, so a record that names only some fields changes
    // only those. The neighbour list likewise stays as it is unless the node brings an array.
    value.pos = JSONUtilities::GetVector2IntFromJson(node, "pos", value.pos);
    value.size = JSONUtilities::GetVector2IntFromJson(node, "size", value.size);
    const engine::JSONNode list = node["neighborList"];
    if (list.IsArray()) {
        value.neighborList = IntList(list);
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

// Replaces the whole zone list. A zone's index is its place in zoneRects, and the neighbour lists
// are matched to zones by the same place, so each rect must add exactly one entry, even a bad one.
void GrassBehaviour::GrassCoords::ParseArray(const engine::JSONNode& zoneRects, const engine::JSONNode& zoneNeighbors) {
    grassCoords.clear();
    for (const auto& [unused, rect] : zoneRects.Children()) {
        const std::vector<int> values = IntList(rect);
        GrassCoords zone;
        // A rect is read as server x, server y, width, height. From [10, 20, 8, 6] come pos (10,
        // 20) and size (6, 8). A rect with fewer than four numbers keeps the default fields but
        // still takes its place in the list.
        if (values.size() >= 4) {
            zone.pos = {values[0], values[1]};
            // Client and server axes are swapped: the footprint is (h, w).
            zone.size = {values[3], values[2]};
        }
        if (!ZoneFitsTheGrid(zone.pos, zone.size)) {
            engine::Log::Warning("GrassBehaviour: land zone ", grassCoords.size(), " lies outside the grid; it gets no tiles");
            // Only the size is emptied and the entry stays, since dropping it would shift the
            // index of every later zone. With size (0, 0) the half-open test in IsPlayableArea
            // matches no tile.
            zone.size = {0, 0};
        }
        grassCoords.push_back(std::move(zone));
    }
    std::size_t index = 0;
    for (const auto& [unused, neighbors] : zoneNeighbors.Children()) {
        if (index >= grassCoords.size()) {
            engine::Log::Warning("GrassBehaviour: neighbour lists beyond the configured zones are ignored");
            break;
        }
        grassCoords[index++].neighborList = IntList(neighbors);
    }
}

std::vector<Vector2Int> GrassBehaviour::GrassCoords::GetCoords() {
    std::vector<Vector2Int> coords;
    for (const GrassCoords& zone : grassCoords) {
        coords.push_back(zone.pos);
    }
    return coords;
}

std::vector<std::vector<int>> GrassBehaviour::GrassCoords::GetNeighbors() {
    std::vector<std::vector<int>> neighbors;
    for (const GrassCoords& zone : grassCoords) {
        neighbors.push_back(zone.neighborList);
    }
    return neighbors;
}

// Tells whether a client tile lies in any configured zone, opened or not. The tile is first turned
// into server coordinates, because zone positions are kept in those. The far edges are exclusive:
// a zone at (10, 20) with size (6, 8) covers server x 10 to 17 and server y 20 to 25.
bool GrassBehaviour::GrassCoords::IsPlayableArea(Vector2Int clientTile) {
    const Vector2Int server = WWWManager::GetCoordinates_Server(clientTile.x, clientTile.y, "", false);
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

// Signs are matched to zones by whoever pairs the lists, so every entry adds one sign. A missing
// coordinate reads as 0, and any type other than "balloon" leaves isBalloon false.
void GrassBehaviour::SignCoords::ParseArray(const engine::JSONNode& zoneSigns) {
    signCoords.clear();
    for (const auto& [unused, entry] : zoneSigns.Children()) {
        SignCoords sign;
        sign.pos = {JSONUtilities::GetIntFromJson(entry, "x", 0), JSONUtilities::GetIntFromJson(entry, "y", 0)};
        sign.isBalloon = JSONUtilities::GetStringFromJson(entry, "type", "") == "balloon";
        signCoords.push_back(sign);
    }
}

std::vector<Vector2Int> GrassBehaviour::SignCoords::GetCoords() {
    std::vector<Vector2Int> coords;
    for (const SignCoords& sign : signCoords) {
        coords.push_back(sign.pos);
    }
    return coords;
}

// Keeps only the object entries whose hero is "territory", so a position in the result is not a
// position in the input, and callers must go by territory_id.
std::vector<GrassBehaviour::Info> GrassBehaviour::Info::ParseArray(const engine::JSONNode& jsonNode) {
    std::vector<Info> result;
    for (const auto& [unused, entry] : jsonNode.Children()) {
        if (!entry.IsObject() || JSONUtilities::GetStringFromJson(entry, "hero", "") != "territory") {
            continue;
        }
        Info info;
        info.server_id = JSONUtilities::GetStringFromJson(entry, "id", "");
        // The setting counts territories from 1 and the code from 0: an open_territory of 5
        // becomes 4. A missing one reads as 0 and becomes -1, which is no zone's index.
        info.territory_id = JSONUtilities::GetIntFromJson(entry, "open_territory", 0) - 1;
        info.title = JSONUtilities::GetStringFromJson(entry, "name", "");
        info.unlock = std::make_shared<const UnlockUIBehaviour::Info>(entry["tasks"]);
        result.push_back(std::move(info));
    }
    return result;
}

void GrassBehaviour::ParseZoneRects(const engine::JSONNode& zoneRects, const engine::JSONNode& zoneNeighbors) {
    GrassCoords::ParseArray(zoneRects, zoneNeighbors);
}

void GrassBehaviour::SetShoreZoneLists(const engine::JSONNode& firstRowRightShoreZones,
                                       const engine::JSONNode& zoneToIsland) {
    state.firstRowRightShoreZonesList = IntList(firstRowRightShoreZones);
    state.rightShoreAmberZonesList = IntList(zoneToIsland);
}

void GrassBehaviour::ResetStaticParams() {
    GrassCoords::state = GrassCoords::State{};
    SignCoords::state = SignCoords::State{};
    state = State{};
}

bool GrassBehaviour::IsDefault(int zoneIndex) {
    return std::find(DEFAULT_IDS.begin(), DEFAULT_IDS.end(), zoneIndex) != DEFAULT_IDS.end();
}

// The two lists are parallel: a zone's place in the first row picks its value in the second. With
// the row {30, 31, 32} and the pairs {2, 3}, zone 31 gives 3, zone 32 gives 0 because it has no
// partner, and zone 7 gives -1 because it is not in the row. Callers must tell -1 from 0.
int GrassBehaviour::CheckFirstRowRightShoreZone(int zoneNumber) {
    const auto& row = state.firstRowRightShoreZonesList;
    const auto found = std::find(row.begin(), row.end(), zoneNumber);
    if (found == row.end()) {
        return -1;
    }
    const auto position = static_cast<std::size_t>(found - row.begin());
    const auto& paired = state.rightShoreAmberZonesList;
    return position < paired.size() ? paired[position] : 0;
}

// --- one grass object ------------------------------------------------------------------

void GrassBehaviour::Awake() {
    if (!mapObjectBehaviour) {
        mapObjectBehaviour = gameObject().GetComponent<MapObjectBehaviour>();
    }
    // A press on the grass outlines the zone until the finger leaves it.
    if (auto* base = gameObject().GetComponentInParent<BaseMapObjectBehaviour>()) {
        // The callbacks hold a Ref and ask it on every call instead of capturing a bare pointer,
        // so an event that arrives after this grass is destroyed does nothing.
        const engine::Ref<GrassBehaviour> self(this);
        m_Subscriptions.push_back(base->OnMouseEnterAction.Subscribe([self] {
            if (GrassBehaviour* grass = self.Get()) {
                grass->ActivateSelection();
            }
        }));
        m_Subscriptions.push_back(base->OnMouseExitAction.Subscribe([self] {
            if (GrassBehaviour* grass = self.Get()) {
                grass->DeactivateSelection();
            }
        }));
    }
}

// The zone index is the distance of the object's map id from MAP_ID_GRASS, so MAP_ID_GRASS + 7 is
// zone 7. Both sides are made signed before subtracting, so an id below the base gives a negative
// number and not a huge one. Without a base object the answer is -1, which callers must expect.
int GrassBehaviour::grassId() const {
    const MapObjectBehaviour* own = mapObjectBehaviour.Get();
    const BaseMapObjectBehaviour* base = own != nullptr ? own->baseMapObjectBehaviour.Get() : nullptr;
    return base != nullptr ? static_cast<int>(static_cast<std::int64_t>(base->map_id) -
                                              static_cast<std::int64_t>(MapObjectsManager::MAP_ID_GRASS))
                           : -1;
}

// The value is stored even when there is no sign yet, because SetData applies it to the sign it
// builds later.
void GrassBehaviour::canUnlock(bool value) {
    m_CanUnlock = value;
    if (engine::GameObject* sign = signObject.Get()) {
        sign->SetActive(value);
    }
}

// The zone's objects hang under the base object when there is one, otherwise under this object's
// parent. The result can be null for a grass object without either, so callers check it.
engine::GameObject* GrassBehaviour::ZoneRoot() const {
    const MapObjectBehaviour* own = mapObjectBehaviour.Get();
    if (own != nullptr && own->baseMapObjectBehaviour) {
        return &own->baseMapObjectBehaviour->gameObject();
    }
    return gameObject().parent();
}

// Lists the active objects the zone holds, without its sign, its own map object and anything
// tagged as grass. It is a separate list, so MoveMapObjectBehaviours can take objects out of the
// tree while going through it.
std::vector<MapObjectBehaviour*> GrassBehaviour::ZoneObjects() const {
    std::vector<MapObjectBehaviour*> found;
    engine::GameObject* root = ZoneRoot();
    if (root == nullptr) {
        return found;
    }
    CollectMapObjects(*root, found);
    const MapObjectBehaviour* sign = signMapObjectBehaviour.Get();
    std::erase_if(found, [&](MapObjectBehaviour* object) {
        const BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get();
        return object == sign || object == mapObjectBehaviour.Get() ||
               (base != nullptr && base->gameObject().CompareTag("Grass"));
    });
    return found;
}

// Sets the grass object up for its zone; sign may be null, and then no sign is built. signCoords
// and isUnlockByPinecone have to be set before CreateSign, as the first places the sign and the
// second picks its template.
void GrassBehaviour::SetData(const GrassCoords& zone, const SignCoords* sign) {
    grassCoords = zone;
    const int index = grassId();
    if (sign != nullptr) {
        signCoords = *sign;
        isUnlockByPinecone = false;
        const auto info = MainManager::lands_info.find(index);
        if (info != MainManager::lands_info.end() && info->second.unlock) {
            const auto& items = info->second.unlock->items;
            isUnlockByPinecone = std::any_of(items.begin(), items.end(),
                                             [](const MainManager::Item& item) { return item.name_id == "pinecone"; });
        }
        if (const auto signTemplate =
                MainManagerAssetLoaders::LoadPrefab(isUnlockByPinecone ? signPineconePrefab : signPrefab)) {
            CreateSign(*signTemplate);
        } else {
            engine::Log::Warning("GrassBehaviour: no sign template for land zone ", index);
        }
    } else {
        engine::Log::Warning("GrassBehaviour: land zone ", index, " has no sign entry; it gets no sign");
    }
    if (engine::GameObject* signed_ = signObject.Get()) {
        signed_->SetActive(m_CanUnlock);
    }

    const Vector2Int size = zone.size;
    // A zone of up to 8 tiles a side needs no extra piece. A longer one gets a single piece,
    // shifted by the excess and by half of it, rounded down: size (10, 8) puts it at (2, 1), size
    // (8, 11) at (-3, 1). When both sides exceed 8, size.x decides.
    if (size.x >= 9) {
        CreateExtraGrass();
        if (engine::GameObject* extra = extraGrassObject.Get()) {
            engine::Transform::Of(*extra)->SetLocalPosition(
                Vector3{static_cast<float>(size.x - 8), static_cast<float>((size.x - 8) / 2), 0.f});
        }
    } else if (size.y >= 9) {
        CreateExtraGrass();
        if (engine::GameObject* extra = extraGrassObject.Get()) {
            engine::Transform::Of(*extra)->SetLocalPosition(
                Vector3{static_cast<float>(8 - size.y), static_cast<float>((size.y - 8) / 2), 0.f});
        }
    } else {
        RemoveExtraGrass();
    }

    if (MapObjectBehaviour* own = mapObjectBehaviour.Get(); own != nullptr && own->size() != size) {
        // Tiles marked with another footprint are marked again with the zone's.
        own->UnmarkMapId();
        own->size(size);
        own->MarkMapId();
        own->CalculateSelection();
    }
    // The zone's outline waits hidden until the zone is pressed or shown in
    // a window.
    if (MapObjectBehaviour* own = mapObjectBehaviour.Get(); own != nullptr && own->selection) {
        own->selection->gameObject().SetActive(false);
    }
}

// Does nothing when a sign already exists, so SetData can run again without building a second one.
// The place is checked before anything is built, so a sign outside the grid leaves no half-made
// object behind.
void GrassBehaviour::CreateSign(const engine::ObjectTemplate& signTemplate) {
    if (signObject) {
        return;
    }
    const Vector2Int bottom{signCoords.pos.y - 16, 15 - signCoords.pos.x};
    if (!TerrainManager::IsWithinLimit(bottom)) {
        engine::Log::Warning("GrassBehaviour: the sign of land zone ", grassId(), " lies outside the grid; no sign");
        return;
    }
    const auto built = engine::ObjectTemplateBuilder::Build(signTemplate, &gameObject());
    if (built.root == nullptr) {
        return;
    }
    signObject = built.root;
    MapObjectBehaviour* sign = built.root->GetComponentInChildren<MapObjectBehaviour>(true);
    signMapObjectBehaviour = sign;
    if (sign == nullptr) {
        return;
    }
    if (BaseMapObjectBehaviour* base = sign->baseMapObjectBehaviour.Get()) {
        base->name_id(MainManager::GetNameId("sign", grassId()));
    }
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        // grassId is -1 without a base object. Cast to unsigned, that would wrap round and give
        // the id just below MAP_ID_SIGN, so it is raised to 0.
        const int zone = std::max(grassId(), 0);
        manager->RegisterMapObjectBehaviour(sign, MapObjectsManager::MAP_ID_SIGN + static_cast<std::uint64_t>(zone));
    }
    sign->size(Vector2Int{1, 1});
    sign->bottomIndexes(bottom);
}

void GrassBehaviour::RemoveSign() {
    if (engine::GameObject* sign = signObject.Get()) {
        engine::Object::Destroy(sign);
    }
    // Both references are cleared at once and do not wait for the destruction, so a following
    // CreateSign sees no sign and builds a new one.
    signObject = nullptr;
    signMapObjectBehaviour = nullptr;
}

void GrassBehaviour::CreateExtraGrass() {
    if (extraGrassObject) {
        return;
    }
    if (const auto extraTemplate = MainManagerAssetLoaders::LoadPrefab(extraGrassPrefab)) {
        extraGrassObject = engine::ObjectTemplateBuilder::Build(*extraTemplate, &gameObject()).root;
    }
    if (!extraGrassObject) {
        // Without its template the piece is a plain picture holder.
        engine::GameObject* piece = gameObject().CreateChild("ExtraGrass");
        piece->AddComponent<engine::SpriteRenderer>();
        extraGrassObject = piece;
    }
}

void GrassBehaviour::RemoveExtraGrass() {
    if (engine::GameObject* extra = extraGrassObject.Get()) {
        engine::Object::Destroy(extra);
    }
    extraGrassObject = nullptr;
}

// Puts an object into the zone's keeping: no taps, no part in the map's sorting, and a depth given
// by the zone. MoveMapObjectBehaviours reverses each of these settings, so a change here needs its
// counterpart there.
void GrassBehaviour::AddMapObjectBehaviour(MapObjectBehaviour& mapObject) {
    BaseMapObjectBehaviour* base = mapObject.baseMapObjectBehaviour.Get();
    engine::GameObject* zoneRoot = ZoneRoot();
    if (base == nullptr || zoneRoot == nullptr) {
        return;
    }
    base->isInteractable(false);
    mapObject.ignoreSorting = true;
    engine::GameObject& root = base->gameObject();
    ReparentKeepingPlace(root, zoneRoot);
    // Comes after the reparenting, which changes the root's local z. The root's z is subtracted so
    // that the two together make exactly MAP_OBJECT_LOCAL_OFFSET_Z, wherever the root stood
    // before.
    mapObject.localZ(MAP_OBJECT_LOCAL_OFFSET_Z - engine::Transform::Of(root)->localPosition().z);
    base->parentGrass = this;
    mapObject.TryAddGrassSpriteRender();
    SetOnGrass(root, true);
}

// Frees everything the zone holds. The sign is not passed on to the map like the others: its tile
// is released and it is unregistered, but its object stays until RemoveSign.
void GrassBehaviour::MoveMapObjectBehaviours() {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (MapObjectBehaviour* sign = signMapObjectBehaviour.Get()) {
        if (const BaseMapObjectBehaviour* base = sign->baseMapObjectBehaviour.Get()) {
            TerrainManager::RemoveMapId(sign->bottomIndexes(), Vector2Int{1, 1}, base->map_id);
        }
        if (manager != nullptr) {
            manager->UnregisterMapObjectBehaviour(sign);
        }
    }
    for (MapObjectBehaviour* object : ZoneObjects()) {
        BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get();
        if (base == nullptr) {
            continue;
        }
        engine::GameObject& root = base->gameObject();
        // A running tutorial decides itself when the freed objects take taps.
        if (TutorialManager::m_IsTutorial()) {
            TutorialManager::AddEnabledCollider(root);
        } else {
            base->isInteractable(true);
        }
        object->ignoreSorting = false;
        ReparentKeepingPlace(root, manager != nullptr ? manager->player_objects.Get() : nullptr);
        object->localZ(0.f);
        base->parentGrass = nullptr;
        object->TryRemoveGrassSpriteRender();
        SetOnGrass(root, false);
        // A building the zone held back is finished with the land and joins
        // the working buildings.
        if (root.CompareTag("Production")) {
            if (auto* production = root.GetComponentInChildren<ProductionBehaviour>(true)) {
                production->CompleteByTerritory();
                // Asked only after CompleteByTerritory, since that call may be what completes the
                // building. One that is still unfinished is not added to the sorted productions.
                if (production->isCompleted() && manager != nullptr) {
                    manager->AddSortedProduction(*production);
                }
            }
        }
    }
}

// Gives the zone's objects their depths, as they take no part in the map's own sorting. Only
// active objects count, so a hidden one takes no step, and it has to be called again once that
// object is shown.
void GrassBehaviour::Sort() {
    std::vector<MapObjectBehaviour*> objects;
    if (engine::GameObject* root = ZoneRoot()) {
        CollectMapObjects(*root, objects);
    }
    std::erase_if(objects, [](const MapObjectBehaviour* object) {
        const BaseMapObjectBehaviour* base = object->baseMapObjectBehaviour.Get();
        return base == nullptr || base->name_type() == "grass";
    });
    // Compares every pair and swaps the front one forward, so the list ends front to back. With A
    // in front of B and B in front of C, the list C, A, B becomes A, C, B and then A, B, C. The
    // cost grows with the square of the count.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            if (objects[j]->IsInFront(*objects[i])) {
                std::swap(objects[i], objects[j]);
            }
        }
    }
    // Turned back to front, so the rearmost object gets one offset step and the front one the
    // most: C gets 1, B 2 and A 3. The parent's z is taken off so that the steps stay even
    // whatever the parents' depths are.
    std::reverse(objects.begin(), objects.end());
    for (std::size_t k = 0; k < objects.size(); ++k) {
        const float parentZ = objects[k]->parenLocalPosition().z;
        objects[k]->localZ(MAP_OBJECT_LOCAL_OFFSET_Z * static_cast<float>(k + 1) - parentZ);
    }
}

// Copies a production's collider shape onto a child of the grass, so that the grass covers the
// building's outline too. The child is made once and reused, and a later call replaces the shape
// it holds. Objects of other types are ignored.
void GrassBehaviour::UpdateExtraPolygonCollider(const MapObjectBehaviour& mapObject,
                                                const engine::PolygonCollider2D& collider) {
    const BaseMapObjectBehaviour* base = mapObject.baseMapObjectBehaviour.Get();
    if (base == nullptr || base->name_type() != "production") {
        return;
    }
    if (!extraPolygonCollider) {
        engine::GameObject* holder = gameObject().CreateChild("ExtraPolygonCollider");
        extraPolygonCollider = holder->AddComponent<engine::PolygonCollider2D>();
    }
    engine::PolygonCollider2D& extra = *extraPolygonCollider;
    extra.SetPathCount(collider.pathCount());
    for (std::size_t i = 0; i < collider.pathCount(); ++i) {
        extra.SetPath(i, collider.GetPath(i));
    }
    const Vector3 from = engine::Transform::Of(collider.gameObject())->position();
    const Vector3 to = engine::Transform::Of(extra.gameObject())->position();
    // The paths are relative to the source object, so the offset makes up for the distance between
    // the two. A source at (5, 3) and a holder at (2, 1) give the offset (3, 2).
    extra.SetOffset(engine::Vector2{from.x - to.x, from.y - to.y});
}

// A grass template with its own selection picture shows that one; any other
// is outlined by the map's selected perimeter.
void GrassBehaviour::ActivateSelection() {
    MapObjectBehaviour* own = mapObjectBehaviour.Get();
    if (own == nullptr) {
        return;
    }
    if (own->selection) {
        own->selection->gameObject().SetActive(true);
    }
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->CheckShowSelectedPerimeter(own, true);
    }
}

// Mirrors ActivateSelection step by step, so both the picture and the perimeter are put away
// whichever of them was visible.
void GrassBehaviour::DeactivateSelection() {
    MapObjectBehaviour* own = mapObjectBehaviour.Get();
    if (own == nullptr) {
        return;
    }
    if (own->selection) {
        own->selection->gameObject().SetActive(false);
    }
    if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
        manager->CheckShowSelectedPerimeter(own, false);
    }
}

void GrassBehaviour::UpdateSelection() {
    if (MapObjectBehaviour* own = mapObjectBehaviour.Get()) {
        own->selectionColor = SELECTION_COLOR_TRANSPARENT_BLUE;
        if (own->selection) {
            own->selection->SetColor(SELECTION_COLOR_TRANSPARENT_BLUE);
            // Every zone has a shape of its own: its outline is the zone's
            // own picture, drawn where its cover is.
            const BaseMapObjectBehaviour* base = own->baseMapObjectBehaviour.Get();
            // The picture is loaded only while the selection has none, so a template's own sprite
            // is kept and repeated calls do not load again. A name_id of "grass_5" asks for
            // "grass_5_selection". A result that is not a real sprite is dropped, which leaves the
            // slot empty for a later try.
            if (base != nullptr && !own->selection->sprite()) {
                auto outline = MainManagerSprites::LoadSpriteBase(base->name_id() + "_selection", "Map");
                if (MainManagerSprites::IsRealSprite(outline)) {
                    own->selection->SetSprite(std::move(outline));
                }
            }
        }
    }
}
