/*
 * Runs the island a player visits: it wires the container's scene objects, keeps their registry
 * and draw order, holds the title over the sign and carries out the treasure dig. Initialize and
 * InitByStaticParams build the container from its template when there is none yet. Awake finds the
 * children by name, gives them their map ids and registers them, which Sort relies on. ShowContent
 * switches the children, and LateUpdate places the label only while they are shown. FindTreasure
 * takes a key and asks the server; OnFindTreasure pays out the answer, even if the player has left
 * by then.
 */
#include "src/features/trade/IslandContainerBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/IslandTraderBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/ui/WorldLabelCanvas.h"

namespace {

// The ship stays where the scene put it: the player cannot move it.
void MarkShipUnmovable() {
    // Does nothing without a container or a ship, so it has to run after the container is built
    // and wired.
    IslandContainerBehaviour* container = IslandContainerBehaviour::Singleton();
    if (IslandObjectBehaviour* ship = container != nullptr ? container->shipObject.Get() : nullptr) {
        ship->isUnmovable = true;
    }
}

// True only when both managers exist and the camera's location is the island. The dig's answer
// uses it to choose between rewards shown on the spot and deferred ones.
bool CameraAtIsland() {
    const CameraManager* camera = CameraManager::Singleton();
    return MainManager::Singleton() != nullptr && camera != nullptr &&
           camera->cameraLocation == CameraManager::CameraLocation::Island;
}

// The island object under the container's child of that name: its root
// carries the base component named after the object's name id.
IslandObjectBehaviour* WireObject(engine::GameObject& container, const char* name) {
    engine::GameObject* root = container.FindChild(name);
    if (root == nullptr) {
        return nullptr;
    }
    // The base component must sit on the named child itself, while the island component may sit
    // anywhere below it, inactive objects included. If either is missing the result is null, so a
    // returned object always has its base set, and Awake uses that base without a further check.
    auto* base = root->GetComponent<BaseMapObjectBehaviour>();
    auto* object = root->GetComponentInChildren<IslandObjectBehaviour>(true);
    if (base == nullptr || object == nullptr) {
        return nullptr;
    }
    base->name_id(name);
    object->baseMapObjectBehaviour = base;
    // The picture is optional: without a "Sprite" child the object is still wired and the base
    // keeps the renderer it had.
    if (engine::GameObject* sprite = object->gameObject().FindChild("Sprite")) {
        base->spriteRenderer = sprite->GetComponent<engine::SpriteRenderer>();
    }
    return object;
}

engine::SpriteRenderer* RendererOf(engine::GameObject& container, const char* name) {
    engine::GameObject* found = container.FindChild(name);
    return found != nullptr ? found->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

// Prefers the container held by MainManager and otherwise searches the scene, inactive objects
// included. The result may be null, so callers check it.
IslandContainerBehaviour* IslandContainerBehaviour::Singleton() {
    MainManager* main = MainManager::Singleton();
    if (main != nullptr && main->islandContainer) {
        return main->islandContainer.Get();
    }
    return engine::SceneManager::FindObjectOfType<IslandContainerBehaviour>(true);
}

bool IslandContainerBehaviour::isTravelling() { return state.travelling; }

// Wires the container in an order that matters: the ground is placed, the objects are found, the
// fixed map ids are given, and only then are the objects registered under those ids. A child that
// is missing from the template leaves its field null and is skipped by the later steps.
void IslandContainerBehaviour::Awake() {
    engine::GameObject& root = gameObject();
    islandWater = RendererOf(root, "Water");
    islandSpriteRenderer = RendererOf(root, "Island");
    area = root.GetComponent<engine::BoxCollider2D>();
    // The island's ground and its sea lie under the middle of the island grid.
    const engine::Vector3 middle = TerrainManager::GetIslandPosition({4, 6});
    // Taps find the nearest collider first: the island's area lies behind
    // every object standing on it, so the objects take their own taps.
    if (engine::Transform* at = engine::Transform::Find(root)) {
        // The root moves before the water and the island are placed, since moving a parent carries
        // its children along.
        at->SetPosition({0.f, 0.f, middle.z + 1000.f});
    }
    for (const auto& [renderer, order] : {std::pair{islandWater.Get(), -20000}, std::pair{islandSpriteRenderer.Get(), -19999}}) {
        if (renderer != nullptr) {
            // Under the shadows' layer, as the farm's ground is: the trader's
            // shadow lies on the island, not beneath it.
            renderer->SetSortingLayerName("Ground");
            // The water gets -20000 and the island -19999, so the island is drawn over its sea.
            renderer->SetSortingOrder(order);
            if (engine::Transform* at = engine::Transform::Find(renderer->gameObject())) {
                at->SetPosition({middle.x, middle.y, middle.z + 100.f});
            }
        }
    }
    if (engine::BoxCollider2D* box = area.Get()) {
        // The root stands at x 0 and y 0, so the offset alone brings the box to the grid's middle.
        // With an unscaled root it reaches 13 units to each side, and 7 up and down.
        box->SetOffset({middle.x, middle.y});
        box->SetSize({26.f, 14.f});
    }
    sign = WireObject(root, "island_sign");
    stone = WireObject(root, "island_stone");
    marketStand = WireObject(root, "outmap_island_market");
    treasureObject = WireObject(root, "outmap_island_treasure");
    shipObject = WireObject(root, "outmap_island_adventures_island");
    IslandObjectBehaviour* traderObject = WireObject(root, "island_trader");
    if (traderObject != nullptr) {
        trader = traderObject->gameObject().GetComponent<IslandTraderBehaviour>();
        if (trader) {
            // The trader needs the way back to its island object, and its picture is the same
            // "Sprite" child that WireObject looks for.
            trader->islandObjectBehaviour = traderObject;
            trader->picture = traderObject->gameObject().FindChild("Sprite");
        }
    }
    // Looked up by name again instead of through the sign field, so ground and shadow are found
    // even when the sign's components are missing.
    if (engine::GameObject* found = root.FindChild("island_sign")) {
        signGround = RendererOf(*found, "SignGround");
        signShadow = RendererOf(*found, "SignShadow");
    }
    // Our sign is small: its title sits on the board.
    islandTextOffset = {0.f, 1.7f, 0.f};
    // The title is a world label of its own that follows the sign.
    engine::GameObject* holder = root.CreateChild("SignTitle");
    WorldLabelCanvas::Add(*holder);
    engine::Text* title = BuiltInLook::AddText(*holder, "Title", {0.f, 0.f}, {360.f, 56.f}, 34, {1.f, 1.f, 1.f, 1.f});
    // Both anchors in one corner keep the title at its own size and measure its place from the
    // canvas's lower left, whatever the canvas's size.
    if (engine::RectTransform* rect = engine::RectTransform::Of(title->gameObject())) {
        rect->SetAnchorMin({0.f, 0.f});
        rect->SetAnchorMax({0.f, 0.f});
    }
    islandSignTitleText = title;
    // The base can be used without a check here because WireObject returns only objects that have
    // one.
    treasure = treasureObject ? &treasureObject->baseMapObjectBehaviour->gameObject() : nullptr;
    ship = shipObject ? &shipObject->baseMapObjectBehaviour->gameObject() : nullptr;
    // The farm's fixed map ids of the ship, the market stand and the treasure.
    for (const auto& [object, id] : {std::pair{shipObject.Get(), MapObjectsManager::MAP_ID_ISLAND_ADVENTURES_ISLAND},
                                     std::pair{marketStand.Get(), MapObjectsManager::MAP_ID_ISLAND_MARKET},
                                     std::pair{treasureObject.Get(), MapObjectsManager::MAP_ID_ISLAND_TREASURE},
                                     std::pair{traderObject, MapObjectsManager::MAP_ID_ISLAND_TRADER}}) {
        if (object != nullptr) {
            object->baseMapObjectBehaviour->map_id = id;
        }
    }
    m_MapObjects.clear();
    m_RegistryOrder.clear();
    // The order of this list is the order Sort starts from, so it decides the result for objects
    // whose footprints do not settle who is in front.
    for (IslandObjectBehaviour* object : {sign.Get(), stone.Get(), treasureObject.Get(), marketStand.Get(),
                                          shipObject.Get(), traderObject}) {
        if (object != nullptr) {
            RegisterMapObjectBehaviour(object, object->mapId());
        }
    }
    // The market stand is left out and keeps its own footprint. The others take one cell, which
    // makes their far corner equal to their bottom cell in Sort.
    for (IslandObjectBehaviour* object : {sign.Get(), stone.Get(), shipObject.Get(), traderObject, treasureObject.Get()}) {
        if (object != nullptr) {
            object->size({1, 1});
        }
    }
}

// Makes the container once. It returns early when Singleton already finds one, so a container
// brought by the scene is used and repeated calls are harmless. A template that fails to load or
// has no container component only logs a warning; the islands then stay closed, and the rest of
// the code has to cope with a null Singleton.
void IslandContainerBehaviour::BuildFromTemplate() {
    MainManager* main = MainManager::Singleton();
    if (main == nullptr || Singleton() != nullptr) {
        return;
    }
    const auto made = MainManagerAssetLoaders::LoadPrefab(kTemplateName);
    if (!made) {
        engine::Log::Warning("islands: no template \"", kTemplateName, "\"; the islands cannot be visited");
        return;
    }
    const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(*made, nullptr);
    IslandContainerBehaviour* container =
        built.root != nullptr ? built.root->GetComponent<IslandContainerBehaviour>() : nullptr;
    if (container == nullptr) {
        engine::Log::Warning("islands: the template \"", kTemplateName, "\" holds no container");
        return;
    }
    main->islandContainer = container;
    // Shown only while an island is visited.
    container->ShowContent(false);
}

// Builds the container, reads the settings and then asks the server for the island data. The
// settings are read before the request goes out, so they are in place when the answer is handled.
void IslandContainerBehaviour::Initialize(const engine::JSONNode& config, const engine::JSONNode& /*islands*/) {
    BuildFromTemplate();
    TreasureIslandBehaviour::Data::InitSettings(config);
    // Resent until it succeeds: the start-up waits for its answer once the harbour is open.
    WWWManager::Singleton().LoadIsland(&TreasureIslandBehaviour::Data::OnGetIslandStaticData);
    MarkShipUnmovable();
}

// Does the local part of Initialize only: no settings are read and nothing is requested.
void IslandContainerBehaviour::InitByStaticParams() {
    BuildFromTemplate();
    MarkShipUnmovable();
}

// Gives no value, rather than empty bounds, when there is no container or no area, so the caller
// can tell the two apart.
std::optional<engine::Bounds> IslandContainerBehaviour::GetAreaBounds() {
    IslandContainerBehaviour* container = Singleton();
    if (container == nullptr || !container->area) {
        return std::nullopt;
    }
    return container->area->bounds();
}

// --- the registry and the draw order ----------------------------------------------

void IslandContainerBehaviour::RegisterMapObjectBehaviour(IslandObjectBehaviour* mapObjectBehaviour,
                                                          std::uint64_t map_id) {
    if (mapObjectBehaviour == nullptr || !mapObjectBehaviour->baseMapObjectBehaviour) {
        return;
    }
    std::uint64_t id = map_id;
    if (id == 0) {
        id = map_id_counter++;
    }
    // Written back to the object because UnregisterMapObjectBehaviour finds the entry again
    // through mapId().
    mapObjectBehaviour->baseMapObjectBehaviour->map_id = id;
    if (m_MapObjects.try_emplace(id, mapObjectBehaviour).second) {
        m_RegistryOrder.push_back(id);
    }
}

// Removes the id from both the map and the order list, which must stay in step. A null object, an
// id of 0 or an id not in the map changes nothing.
void IslandContainerBehaviour::UnregisterMapObjectBehaviour(IslandObjectBehaviour* mapObjectBehaviour) {
    const std::uint64_t id = mapObjectBehaviour != nullptr ? mapObjectBehaviour->mapId() : 0;
    if (id != 0 && m_MapObjects.erase(id) > 0) {
        m_RegistryOrder.erase(std::remove(m_RegistryOrder.begin(), m_RegistryOrder.end(), id), m_RegistryOrder.end());
    }
}

// Gives each registered object its sorting order by comparing footprints on the grid. The list is
// first ordered from front to back, then reversed, so the objects furthest back get the lowest
// numbers. Nothing is sorted while the game is loading.
void IslandContainerBehaviour::Sort() {
    const MainManager* main = MainManager::Singleton();
    if (main != nullptr && main->isLoading) {
        return;
    }
    std::vector<IslandObjectBehaviour*> list;
    for (const std::uint64_t id : m_RegistryOrder) {
        const auto found = m_MapObjects.find(id);
        IslandObjectBehaviour* object = found != m_MapObjects.end() ? found->second.Get() : nullptr;
        // Entries whose object is gone are passed over, as are objects that opt out and decoration
        // tiles; these keep the sorting order they have.
        if (object == nullptr || object->ignoreSorting || !object->baseMapObjectBehaviour ||
            object->baseMapObjectBehaviour->name_type() == "decorationtile") {
            continue;
        }
        list.push_back(object);
    }
    // The last cell a footprint covers: an object at (4, 6) with size 2 by 3 reaches (5, 8).
    const auto far = [](const IslandObjectBehaviour* o) {
        return engine::Vector2Int{o->bottomIndexes().x + o->size().x - 1, o->bottomIndexes().y + o->size().y - 1};
    };
    // An object is in front of another when its footprint reaches no further
    // back; overlapping footprints swap only when they meet corner to corner.
    for (std::size_t a = 0; a < list.size(); ++a) {
        for (std::size_t j = a + 1; j < list.size(); ++j) {
            // Read afresh on each pass, because a swap below puts another object at position a.
            IslandObjectBehaviour* b = list[a];
            IslandObjectBehaviour* x = list[j];
            const engine::Vector2Int bFar = far(b);
            const engine::Vector2Int xFar = far(x);
            const engine::Vector2Int bBottom = b->bottomIndexes();
            const engine::Vector2Int xBottom = x->bottomIndexes();
            if (bFar.x < xBottom.x || bFar.y < xBottom.y) {
                continue;
            }
            const bool overlap = bBottom.x <= xFar.x && bBottom.y <= xFar.y;
            // Take b at (5, 5) and x at (3, 3), one cell each: b reaches x's cell on both axes and
            // they do not overlap, so they swap and b moves towards the back. With b at (4, 4) and
            // x covering (3, 3) to (4, 4), they share just that corner cell and swap too.
            if (!overlap || xFar == bBottom) {
                std::swap(list[a], list[j]);
            }
        }
    }
    std::reverse(list.begin(), list.end());
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->sortingOrder(static_cast<int>(i));
    }
}

// --- the sign's label -------------------------------------------------------------

void IslandContainerBehaviour::ShowContent(bool shown) {
    m_Shown = shown;
    // The dressed objects were shown or hidden by whether their picture loaded.
    std::vector<const engine::GameObject*> dressed;
    for (IslandObjectBehaviour* object : {sign.Get(), stone.Get(), marketStand.Get(), treasureObject.Get(), shipObject.Get()}) {
        if (object != nullptr && object->baseMapObjectBehaviour) {
            dressed.push_back(&object->baseMapObjectBehaviour->gameObject());
        }
    }
    for (engine::GameObject* child : gameObject().children()) {
        if (!shown || std::find(dressed.begin(), dressed.end(), child) == dressed.end()) {
            child->SetActive(shown);
        }
    }
    // No real zoom is 0, so the next PlaceLabel sees a change and places the title again even if
    // the camera has not moved.
    lastCameraOrthographicSize = 0.f;
}

void IslandContainerBehaviour::LateUpdate() {
    if (m_Shown) {
        PlaceLabel();
    }
}

// Puts the title over the sign in screen space and sizes it to the zoom. It works only when zoom
// or camera position has changed since the last time, as it is called every frame while the island
// is shown.
void IslandContainerBehaviour::PlaceLabel() {
    engine::Camera* camera = engine::Camera::main();
    engine::Text* label = islandSignTitleText.Get();
    if (camera == nullptr || label == nullptr || !sign) {
        return;
    }
    engine::Transform* cameraTransform = engine::Transform::Find(camera->gameObject());
    engine::Transform* labelTransform = engine::Transform::Find(label->gameObject());
    if (cameraTransform == nullptr || labelTransform == nullptr) {
        return;
    }
    const float zoom = camera->orthographicSize();
    const engine::Vector3 cameraPosition = cameraTransform->position();
    if (zoom != lastCameraOrthographicSize) {
        lastCameraOrthographicSize = zoom;
        // A zoom of 0 would scale the label to infinity.
        const float scale = zoom > 0.f ? 12.f / zoom : 1.f;
        // The label shrinks as the view widens: a zoom of 12 gives scale 1, 6 gives 2 and 24 gives
        // 0.5.
        labelTransform->SetLocalScale({scale, scale, 0.f});
    } else if (cameraPosition == lastCameraPosition) {
        // Reached only when the zoom is unchanged; a new zoom goes on to the placing below even
        // with a still camera, since the sign's screen point has shifted.
        return;
    }
    lastCameraPosition = cameraPosition;
    const engine::Transform* signTransform = engine::Transform::Find(sign->baseMapObjectBehaviour->gameObject());
    if (signTransform == nullptr) {
        return;
    }
    const engine::Vector3 anchor = signTransform->position() + islandTextOffset +
                                   engine::Vector3{0.f, -0.16f * cameraPosition.x, 0.f};
    labelTransform->SetPosition(camera->WorldToScreenPoint(anchor));
}

// --- the dig ----------------------------------------------------------------------

void IslandContainerBehaviour::FindTreasure() {
    if (!currentIslandData) {
        return;
    }
    const std::string& key = currentIslandData->treasureKeySname;
    // Taken only when held: the menu's check and this call may be a frame apart.
    if (!ProfileManager::TakeItem(key, 1)) {
        engine::Log::Warning("islands: no ", key, " to dig with; nothing sent");
        return;
    }
    // Copied by value into the callback, because currentIslandData may point to another island
    // when the answer arrives.
    const std::string island = currentIslandData->serverIslandSname;
    WWWManager::Singleton().Island_TreasureFind(
        island, [island](const engine::JSONNode& answer) { OnFindTreasure(answer, island); });
}

// Turns the server's answer into rewards. On the island they fly out from the treasure as icons;
// elsewhere they go to the profile's deferred list. An answer without a "result" ends here and its
// profile part is not read either.
void IslandContainerBehaviour::OnFindTreasure(const engine::JSONNode& answer, const std::string& askedIsland) {
    const bool atIsland = CameraAtIsland();
    if (atIsland) {
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->Play("spread_coins");
        }
    }
    if (!answer.Exists() || !answer.HasKey("result")) {
        return;
    }
    TreasureIslandBehaviour::Data* island = currentIslandData;
    // The pieces are the dug island's: an answer that finds the player on
    // another island records none there.
    if (island != nullptr && !askedIsland.empty() && island->serverIslandSname != askedIsland) {
        // Only the collection pieces depend on this pointer: other rewards in the same answer are
        // still paid.
        island = nullptr;
    }
    std::vector<MainManager::Item> rewards;
    int experience = 0;
    bool collectionComplete = false;
    for (const auto& [key, entry] : answer["result"].Children()) {
        const std::string sname = entry["sname"].Value();
        const int value = JSONUtilities::GetIntFromJson(entry, "value", 0);
        if (sname == "collection") {
            // The piece is neither shown nor recorded here when the player is away or on another
            // island.
            if (!atIsland || island == nullptr) {
                continue;
            }
            const std::string drop = entry["item_name"].Value();
            MainManager::Item piece(std::string_view{}, value);
            piece.name_id = island->collectionData.GetItemSnameByDropSname(drop);
            rewards.push_back(std::move(piece));
            island->collectionData.CollectItem(drop);
            // Checked after the piece is recorded, so the last piece counts: 5 collected of 5 is
            // complete. The test for an empty list is needed because 0 of 0 would pass as well.
            collectionComplete = island->collectionData.CollectedItemCount() >=
                                 static_cast<int>(island->collectionData.itemList.size()) &&
                                 !island->collectionData.itemList.empty();
        } else if (sname == "exp") {
            // Kept apart from the items because the moving icons take experience as a value of its
            // own; the deferred path below turns it into an "xp" item.
            experience = value;
        } else if (value > 0) {
            // For a consumable the item's name is in "item_name"; for other rewards "sname" is the
            // name itself. A value of 0 or less, including a missing one, adds nothing.
            const std::string id = sname == "consumable" ? entry["item_name"].Value() : sname;
            rewards.emplace_back(WWWManager::GetNameId_Client(id), value);
        }
    }
    IslandContainerBehaviour* container = Singleton();
    if (atIsland && container != nullptr && container->treasure) {
        const engine::Transform* at = engine::Transform::Find(*container->treasure.Get());
        MapObjectsManager::AddMovingIcons(at != nullptr ? at->position() : engine::Vector3{}, experience, rewards, 0);
        if (collectionComplete) {
            // The routine runs on the container, so the window can open only through a container
            // that exists.
            container->StartRoutine(container->OpenCollectionLater(island));
        }
    } else {
        if (experience > 0) {
            rewards.emplace_back("xp", experience);
        }
        ProfileManager::AddItemsFromDefferedResponseToUI(rewards);
    }
    if (answer.HasKey("profile")) {
        // Comes last, after the pieces are recorded and the completion check is done, and runs
        // wherever the player is.
        TreasureIslandBehaviour::Data::UpdateDynamicParams(answer["profile"]["islands"]);
    }
}

// Opens the collection window two seconds after the reward icons start. The window is checked
// after the wait, so one the player has opened meanwhile is left as it is. The island's data is
// held by plain pointer and has to outlive the wait.
engine::Routine IslandContainerBehaviour::OpenCollectionLater(TreasureIslandBehaviour::Data* island) {
    co_await engine::WaitForSeconds(2.0);
    UIManager* ui = UIManager::Singleton();
    const BaseUIBehaviour* window = ui != nullptr ? ui->islandTreasureCollectionUI.Get() : nullptr;
    if (island != nullptr && (window == nullptr || !window->isActive())) {
        IslandTreasureCollectionUIBehaviour::Set(*island);
    }
}
