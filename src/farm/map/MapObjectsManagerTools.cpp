// The farm's editing mode: a new object from the shop or the inventory, or a
// placed object picked up, follows the finger; the tools apply, turn, cancel,
// sell or store it. And the spent goods' icons.

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/LimitsManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/AnimatedDropBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// Null when there is no UI manager or no HUD. The helpers below then do nothing or report no
// selection, so an edit can still be applied or cancelled without a HUD.
HudUIBehaviour* Hud() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

// Tells the tools panel which object is being edited. Null is passed whenever an edit ends.
void ToolsPanel(MapObjectBehaviour* mapObject) {
    HudUIBehaviour* hud = Hud();
    if (ToolsUIBehaviour* tools = hud != nullptr ? hud->toolsUIBehaviour.Get() : nullptr) {
        tools->mapObjectBehaviour(mapObject);
    }
}

// Empty both when nothing is selected and when there is no HUD; callers treat the two alike.
std::optional<std::string> SelectedNameId() {
    const HudUIBehaviour* hud = Hud();
    return hud != nullptr ? hud->selectedNameId() : std::nullopt;
}

// Setting the selection does more than store a name: clearing it can take the unplaced new object
// away, and setting it can bring a new one. Callers therefore mind what m_NewMapObjectBehaviour
// holds before and after.
void ClearSelectedNameId() {
    if (HudUIBehaviour* hud = Hud()) {
        hud->selectedNameId(std::nullopt);
    }
}

// An object without its base gives an empty tag, which matches none of the tags compared in this
// file.
std::string ObjectTag(const MapObjectBehaviour& mapObject) {
    return mapObject.baseMapObjectBehaviour ? mapObject.baseMapObjectBehaviour->gameObject().tag() : std::string{};
}

std::string ObjectNameId(const MapObjectBehaviour& mapObject) {
    return mapObject.baseMapObjectBehaviour ? mapObject.baseMapObjectBehaviour->name_id() : std::string{};
}

// 0 stands for an object without its base.
std::uint64_t ObjectMapId(const MapObjectBehaviour& mapObject) {
    return mapObject.baseMapObjectBehaviour ? mapObject.baseMapObjectBehaviour->map_id : 0;
}

// Icons already gone are skipped, so the result can be shorter than the list passed in.
std::vector<std::uint64_t> IdsOf(const std::vector<engine::Ref<MovingObjectBehaviour>>& icons) {
    std::vector<std::uint64_t> ids;
    for (const auto& icon : icons) {
        if (const MovingObjectBehaviour* alive = icon.Get()) {
            ids.push_back(alive->InstanceId());
        }
    }
    return ids;
}

// A placed object the server has not given its key yet (a purchase still on
// its way) cannot be moved, sold or stored: every such request would be
// dropped for want of the key, and the farm would part from the server's.
bool AwaitsServerKey(const MapObjectBehaviour& mapObject) {
    // An id of 0 counts as not waiting; only an object that has a map id can be short of its
    // server key.
    const std::uint64_t map_id = ObjectMapId(mapObject);
    return map_id != 0 && !WWWManager::Singleton().GetServerId(map_id);
}

MapObjectBehaviour* FindMapObjectBelow(engine::GameObject* parent) {
    return parent != nullptr ? parent->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
}

}  // namespace

// --- new objects ---------------------------------------------------------------

void MapObjectsManager::InstantiateNew(const std::string& name_id, const std::string& name_type) {
    // An animal's name is converted before the object is made; for other types the name is used as
    // given.
    const std::string id = name_type == "animal" ? BaseAnimalBehaviour::NameId(name_id) : name_id;
    MapObjectBehaviour* made = MapObjectBehaviour::Instantiate(id);
    if (made == nullptr) {
        return;
    }
    // The object is not registered on the map yet. Until it is applied or removed, this reference
    // is how hitPoint, ToolsRotate, ToolsApply and RemoveNew find it.
    m_NewMapObjectBehaviour = made;
    made->MovingStart();
    if (BaseMapObjectBehaviour* base = made->baseMapObjectBehaviour.Get()) {
        if (engine::SpriteRenderer* sprite = base->spriteRenderer.Get()) {
            sprite->SetSortingOrder(sprite->sortingOrder());
        }
    }
    SetMovingPerimeter(made);
    // The finger that chose the item (pulling a shop card or an inventory
    // row out of its window) is still down: from now on it drags the new
    // object over the map, also over the tools panel that opens around it.
    // A choice made by a tap leaves no finger to drag with.
    if (CameraManager* camera = CameraManager::Singleton(); camera != nullptr && camera->isPointerHoldNow()) {
        camera->drag = CameraManager::Drag::MapObject;
    }
    ToolsPanel(made);
}

// Drops the unplaced object, if there is one; a second call does nothing. The border is taken down
// first and only if it marks this object, since the match is made on the pointer and the object is
// about to go.
void MapObjectsManager::RemoveNew() {
    MapObjectBehaviour* made = m_NewMapObjectBehaviour.Get();
    if (made == nullptr) {
        return;
    }
    CheckShowMovingPerimeter(made, false);
    made->Remove();
    m_NewMapObjectBehaviour.Reset();
    ToolsPanel(nullptr);
}

// --- picking up ----------------------------------------------------------------

void MapObjectsManager::SelectMoving(engine::GameObject* touched, MapObjectBehaviour* mapObject) {
    // The touched thing may be just a part of the object, so without a given object the search
    // starts at the part's parent and goes down from there.
    if (mapObject == nullptr && touched != nullptr) {
        mapObject = FindMapObjectBelow(touched->parent());
    }
    // Tap areas and recipe parts can sit one level deeper, so for these names the search is
    // repeated from the grandparent. For example, a part named recipe_1 gets this second try,
    // while one named Sprite does not. For other names the wider search could return an unrelated
    // object.
    if (mapObject == nullptr && touched != nullptr && touched->parent() != nullptr &&
        touched->parent()->parent() != nullptr &&
        (touched->name() == MapObjectBehaviour::DEFAULT_TAP_AREA_NAME || touched->name().starts_with("recipe"))) {
        mapObject = FindMapObjectBelow(touched->parent()->parent());
    }
    // Leaves before anything is changed, so an object already being moved stays the one in hand.
    if (mapObject != nullptr && mapObject->isUnmovable) {
        return;
    }
    if (mapObject != nullptr && AwaitsServerKey(*mapObject)) {
        engine::Log::Info("MapObjectsManager.SelectMoving: ", ObjectNameId(*mapObject),
                          " waits for its purchase answer; not picked up");
        return;
    }
    // Null is stored too: a touch that leads to no map object empties the reference, and the panel
    // is told the same below.
    m_MovingMapObjectBehaviour = mapObject;
    if (mapObject != nullptr) {
        mapObject->MovingStart();
        SetMovingPerimeter(mapObject);
    }
    ToolsPanel(mapObject);
}

// Moves whatever is being edited to the point under the finger. With neither reference set the
// call has no effect.
void MapObjectsManager::hitPoint(Vector3 point) {
    if (MapObjectBehaviour* made = m_NewMapObjectBehaviour.Get()) {
        made->moveWorldPosition(point);
    }
    if (MapObjectBehaviour* moving = m_MovingMapObjectBehaviour.Get()) {
        moving->moveWorldPosition(point);
    }
}

// --- the tools --------------------------------------------------------------------

namespace {

// Every kind of a catalogue table at its limit; an empty table counts as at
// its limit, so the shop does not open on nothing to buy.
template <typename Table>
bool AllAtLimit(const Table& catalogue) {
    // One kind below its limit is enough for false: with three trees of which two are at their
    // limit, the shop may still open.
    return std::all_of(catalogue.begin(), catalogue.end(),
                       [](const auto& entry) { return LimitsManager::IsLimit(entry.first); });
}

// The placed or moved object's building, when it is a production building.
ProductionBehaviour* ProductionOf(const MapObjectBehaviour& mapObject) {
    // The tag is tested first, so the search for the component runs only on objects tagged as
    // production buildings.
    if (ObjectTag(mapObject) != "Production" || !mapObject.baseMapObjectBehaviour) {
        return nullptr;
    }
    return mapObject.baseMapObjectBehaviour->gameObject().GetComponentInChildren<ProductionBehaviour>(true);
}

}  // namespace

// Confirms the edit. A new object is registered, bought and may lead on to the next purchase; a
// moved one just settles on its new place. With nothing in hand the call returns without touching
// the panel.
void MapObjectsManager::ToolsApply() {
    // Read now because the selection is cleared after the purchase, while the next purchase at the
    // end still needs the name.
    const std::optional<std::string> noted = SelectedNameId();
    MapObjectBehaviour* placed = m_NewMapObjectBehaviour.Get();
    bool fromInventory = false;
    if (placed != nullptr) {
        // The reference must be empty before the selection is cleared further down: the object now
        // belongs to the map, and a deselect would otherwise find it as an unplaced one and could
        // remove it.
        m_NewMapObjectBehaviour.Reset();
        fromInventory = isInventory;
        RegisterMapObjectBehaviour(placed, MAP_ID_DEFAULT);
        placed->MovingEnd(true, false);
        SetMovingPerimeter(nullptr);
        // A building that is not completed stays off the working list here.
        if (ProductionBehaviour* production = ProductionOf(*placed); production != nullptr && production->isCompleted()) {
            AddSortedProduction(*production);
        }
        std::vector<engine::Ref<MovingObjectBehaviour>> icons;
        const std::string name_id = ObjectNameId(*placed);
        // The experience icons fly only for a bought decoration. One taken back out of the
        // inventory shows none, or storing and placing it again would show the reward each time.
        if (ObjectTag(*placed) == "Decoration" && !fromInventory) {
            const auto found = StoreManager::decorations_info.find(name_id);
            // A decoration missing from the table counts as 0 experience, and the purchase goes
            // on.
            const int xp = found != StoreManager::decorations_info.end() ? found->second.xp : 0;
            icons = AddMovingIcons(placed->parentPosition(), xp, {}, 0);
        }
        StoreManager::Buy(name_id, placed, IdsOf(icons), fromInventory);
        ClearSelectedNameId();
    } else if (MapObjectBehaviour* moving = m_MovingMapObjectBehaviour.Get()) {
        moving->MovingEnd(false, false);
        SetMovingPerimeter(nullptr);
        // The working list goes by place: a moved building takes its new rank.
        if (ProductionBehaviour* production = ProductionOf(*moving)) {
            const auto& list = sortedBaseProductionBehaviours;
            // Only a building already on the list is ranked again. One still off the list, such as
            // an uncompleted one, must not get onto it just by being moved.
            if (std::any_of(list.begin(), list.end(), [production](const auto& ref) { return ref.Get() == production; })) {
                AddSortedProduction(*production);
            }
        }
        m_MovingMapObjectBehaviour.Reset();
    } else {
        return;
    }
    // Closed before any next object is offered, as the field case below opens the panel again for
    // its new object.
    ToolsPanel(nullptr);
    if (placed == nullptr) {
        return;
    }

    // A placed new object may lead straight to the next purchase.
    const std::string tag = ObjectTag(*placed);
    // Buildings are not bought in a row, an object from the inventory was not bought at all, and
    // without the noted name there is nothing to offer again.
    if (tag == "Production" || tag == "AnimalHouse" || tag == "AutoBuilding" || fromInventory || !noted) {
        return;
    }
    // Of what is left, only these types continue; a decoration, for instance, ends here.
    const std::string type = MainManager::GetNameType(ObjectNameId(*placed));
    if (type != "field" && type != "tree" && type != "animal" && type != "rareanimal" && type != "chestgift" &&
        type != "fence") {
        return;
    }
    // Only these three types are checked against a whole table. One kind of tree at its limit does
    // not matter here, as the shop can still sell another.
    if ((type == "tree" && AllAtLimit(StoreManager::trees_info)) ||
        (type == "animal" && AllAtLimit(StoreManager::animals_info)) ||
        (type == "rareanimal" && AllAtLimit(StoreManager::rareAnimals_info))) {
        return;
    }
    // Everything but a field goes back through the shop. The name to look for is set before the
    // window is shown, so that it is in place when the shop opens. Fields skip the shop and get
    // their next object directly.
    if (tag != "Field") {
        ShopUIBehaviour::search_name_id = *noted;
        if (UIManager* ui = UIManager::Singleton()) {
            ui->Show("default_shop");
        }
        return;
    }
    // The field just placed may have been the last one allowed; the row of purchases then ends.
    if (LimitsManager::IsLimit(*noted)) {
        return;
    }
    if (HudUIBehaviour* hud = Hud()) {
        // Selecting the name again is what brings the next new object, which is why
        // m_NewMapObjectBehaviour is read afresh right after. It was emptied above, so it stays
        // null if there is no HUD or nothing was made.
        hud->selectedNameId(*noted);
    }
    MapObjectBehaviour* next = m_NewMapObjectBehaviour.Get();
    if (next == nullptr) {
        return;
    }
    // The search for free ground starts from the tiles and the size of the field just placed.
    next->moveBottomIndexes(TerrainManager::FindEmptyNearOrMax(placed->bottomIndexes(), placed->size()));
    ToolsPanel(next);
    if (CameraManager* camera = CameraManager::Singleton()) {
        // The next field waits beside the last one: no finger chose it, so
        // none drags it until the player takes it up.
        camera->drag = CameraManager::Drag::None;
        // The centre of the picture is the better target; the object's own position serves when it
        // has no sprite.
        Vector3 target = next->parentPosition();
        if (const BaseMapObjectBehaviour* base = next->baseMapObjectBehaviour.Get()) {
            if (const engine::SpriteRenderer* sprite = base->spriteRenderer.Get()) {
                target = sprite->bounds().center;
            }
        }
        // The camera aims 3 units higher than the field: a centre at y = 5 gives a target at y =
        // 8.
        target.y += 3.f;
        camera->BringCloserTarget(target, nullptr, 0.f, 0.5f, 0.5f, true, 1.f, 1.f);
    }
}

void MapObjectsManager::ToolsRotate() {
    // A new object goes before a moved one if both are set.
    MapObjectBehaviour* object = m_NewMapObjectBehaviour ? m_NewMapObjectBehaviour.Get()
                                                         : m_MovingMapObjectBehaviour.Get();
    if (object == nullptr) {
        return;
    }
    object->isRotated(!object->isRotated());
    // The object is given the tiles it already has. It does not shift, but the placement is worked
    // out again for its turned shape.
    object->moveBottomIndexes(object->moveBottomIndexes());
}

// Ends the edit without a change to the farm: a new object is thrown away, a moved one goes back
// to where it stood. The panel and the border are cleared even when nothing was in hand. A moved
// object outlives this call, which ToolsSell relies on.
void MapObjectsManager::ToolsCancel(bool mute) {
    if (m_NewMapObjectBehaviour) {
        ClearSelectedNameId();
        // Without a HUD nothing deselects: the new object goes here.
        RemoveNew();
    } else if (MapObjectBehaviour* moving = m_MovingMapObjectBehaviour.Get()) {
        moving->MovingCancel(mute);
        m_MovingMapObjectBehaviour.Reset();
    }
    ToolsPanel(nullptr);
    SetMovingPerimeter(nullptr);
}

namespace {

// The sale of an object, or of a field's crop, once the player agreed.
void SellNow(engine::Ref<MapObjectBehaviour> target, bool isCrop, std::vector<MainManager::Item> price) {
    // The player may answer the dialog much later, so the object is looked up again through its
    // reference; if it is gone, nothing is sold.
    MapObjectBehaviour* object = target.Get();
    if (object == nullptr || object->baseMapObjectBehaviour == nullptr) {
        return;
    }
    // The field is looked for on the map object itself first, then below its base.
    FieldBehaviour* field = isCrop ? object->gameObject().GetComponent<FieldBehaviour>() : nullptr;
    if (isCrop) {
        if (field == nullptr) {
            field = object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<FieldBehaviour>(true);
        }
        // Gone or ripe meanwhile: a ripe crop is harvested, not sold.
        if (field == nullptr || field->canPlant() || field->canHarvest()) {
            return;
        }
    }
    // Noted before the sale, because the HUD's bubble is dropped by this id afterwards.
    const std::uint64_t map_id = ObjectMapId(*object);
    const auto icons = MapObjectsManager::AddMovingIcons(object->parentPosition(), 0, price, 0);
    // Sold while the object still stands, since the sale is given the object itself; it is removed
    // only at the end.
    StoreManager::Sell(object, IdsOf(icons), false, isCrop);
    if (!isCrop && ObjectTag(*object) == "Production") {
        // A sold building leaves the HUD's bubbles and the working list now,
        // not when its scene object is gone at the end of the frame.
        if (HudUIBehaviour* hud = UIManager::Singleton() != nullptr ? UIManager::Singleton()->hudUI.Get() : nullptr) {
            hud->RemoveProductionBuildProgressUI(map_id);
        }
        const auto* production =
            object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<ProductionBehaviour>(true);
        if (MapObjectsManager* manager = MapObjectsManager::Singleton(); manager != nullptr && production != nullptr) {
            // Matched by pointer, not by name, so other buildings of the same kind keep their
            // places in the list.
            std::erase_if(manager->sortedBaseProductionBehaviours,
                          [production](const auto& ref) { return ref.Get() == production; });
        }
    }
    // Selling a crop leaves the field standing and takes only its plant.
    if (isCrop) {
        field->RemovePlant();
    } else {
        object->Remove();
    }
}

}  // namespace

// Sells the picked up object, never an unplaced new one. The move is cancelled first, so the
// object is back in its old place while the player is asked, and answering no needs no further
// undoing.
void MapObjectsManager::ToolsSell() {
    MapObjectBehaviour* object = m_MovingMapObjectBehaviour.Get();
    if (object == nullptr || object->baseMapObjectBehaviour == nullptr) {
        return;
    }
    std::string name_id = ObjectNameId(*object);
    bool isCrop = false;
    if (ObjectTag(*object) == "Field") {
        const auto* field = object->baseMapObjectBehaviour->gameObject().GetComponentInChildren<FieldBehaviour>(true);
        // A field that cannot be planted has something on it, so the sale is about the crop and
        // uses the plant's name for the price and the question. This relies on the plant being set
        // whenever canPlant is false.
        if (field != nullptr && !field->canPlant()) {
            isCrop = true;
            name_id = field->plant->info.name_id;
        }
    }
    const std::uint64_t map_id = ObjectMapId(*object);
    ToolsCancel(true);
    // Checked after the cancel, so an object still waiting for its key is put back, and the edit
    // ends without a sale.
    if (AwaitsServerKey(*object)) {
        return;
    }
    // No known price becomes an empty list: the sale is still possible, and the question then
    // names 0 coins.
    std::vector<MainManager::Item> price = StoreManager::GetSellPrice(name_id, map_id).value_or(
        std::vector<MainManager::Item>{});
    const engine::Ref<MapObjectBehaviour> target(object);
    const std::string nameType = MainManager::GetNameType(name_id);
    // Crops, production buildings and decorations ask first; everything else, such as a tree or an
    // empty field, is sold at once.
    if (!isCrop && nameType != "production" && nameType != "decoration") {
        SellNow(target, isCrop, std::move(price));
        return;
    }
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogUI.Get() : nullptr;
    if (dialog == nullptr) {
        engine::Log::Warning("MapObjectsManager.ToolsSell: no dialog to ask the sale of ", name_id, "; not sold");
        return;
    }
    // The first entry of the price alone decides the text and the amount. A price that starts with
    // 5 of ruby asks about 5 rubies; any other name there is asked as coins.
    const bool forRubies = !price.empty() && price.front().name_id == "ruby";
    const int amount = price.empty() ? 0 : price.front().amount();
    const std::string description =
        LocalizationManager::GetText(forRubies ? "NOTIFICATION_WINDOW_QUESTION_SALE_FOR_RUBIES"
                                               : "NOTIFICATION_WINDOW_QUESTION_SALE_FOR_COINS",
                                     LocalizationManager::GetTextByNameId(name_id), std::to_string(amount));
    // The answer holds a reference and its own copy of the price, not the bare pointer, because
    // the object may vanish while the window is open. SellNow checks it again.
    dialog->Set("", description, LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_YES"),
                LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_NO"),
                [target, isCrop, price] { SellNow(target, isCrop, price); }, {}, {}, false, {}, {},
                MessageDialogUIBehaviour::kDefaultFontSize, false);
    ui->Show("default_message_dialog");
}

// Stores the picked up object without asking. Unlike in ToolsSell, the wait for the server's key
// is checked before anything is cancelled, so such an object stays in hand.
void MapObjectsManager::ToolsToInventory() {
    MapObjectBehaviour* object = m_MovingMapObjectBehaviour.Get();
    if (object == nullptr || object->baseMapObjectBehaviour == nullptr || AwaitsServerKey(*object)) {
        return;
    }
    if (HudUIBehaviour* hud = Hud()) {
        // The flight to the inventory starts where the object is seen on the screen, or at 0, 0
        // when there is no camera.
        Vector2 screen{};
        if (const engine::Camera* camera = engine::Camera::main()) {
            const Vector3 at = camera->WorldToScreenPoint(object->parentPosition());
            screen = Vector2{at.x, at.y};
        }
        hud->InstateMoving(ObjectNameId(*object), screen, true, false);
    }
    // The same call as a sale, but with the third argument true and no icons. It comes before the
    // removal because it needs the object.
    StoreManager::Sell(object, std::nullopt, true, false);
    // Back on its own tiles first, so that leaving frees exactly those.
    object->MovingCancel(true);
    object->Remove();
    m_MovingMapObjectBehaviour.Reset();
    ToolsPanel(nullptr);
    SetMovingPerimeter(nullptr);
}

// --- perimeters ---------------------------------------------------------------------

namespace {

// Shared by the moving and the selected border, each with its own set of references. The border is
// made on first use and afterwards only hidden and shown again, so null means hide and forget the
// marked object, not destroy.
void DrawPerimeter(MapObjectsManager& manager, engine::Ref<engine::GameObject>& border,
                   engine::Ref<engine::SpriteRenderer>& sprite, engine::Ref<MapObjectBehaviour>& marked,
                   MapObjectBehaviour* mapObject, const char* name) {
    if (mapObject == nullptr) {
        if (engine::GameObject* shown = border.Get()) {
            shown->SetActive(false);
        }
        marked.Reset();
        return;
    }
    // An object with its selection set gets no border from here; the border and its mark stay as
    // they were.
    if (mapObject->selection) {
        return;
    }
    if (!border) {
        engine::GameObject* made = manager.gameObject().CreateChild(name);
        border = made;
        sprite = made->CreateChild("Sprite")->AddComponent<engine::SpriteRenderer>();
    }
    // Finds the picture again if its reference was lost while the border itself lives on.
    if (!sprite) {
        sprite = border->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    const BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get();
    const std::string nameType = base != nullptr ? base->name_type() : std::string{};
    const std::string name_id = base != nullptr ? base->name_id() : std::string{};
    if (engine::SpriteRenderer* drawn = sprite.Get()) {
        // The border takes the same sorting order as the object, so this small depth offset is
        // left to separate them. Fields, decoration tiles and grass get the opposite sign from
        // other objects.
        const bool behind = name_id == "field" || nameType == "decorationtile" || nameType == "grass";
        engine::Transform::Of(drawn->gameObject())->SetLocalPosition(Vector3{0.f, 0.f, behind ? -0.01f : 0.01f});
        drawn->SetColor(mapObject->selectionColor);
        // One tile is one unit: an object of 3 by 2 tiles gets a border of 3 by 2, and the size is
        // read again after each turn.
        drawn->SetSize(Vector2{static_cast<float>(mapObject->size().x), static_cast<float>(mapObject->size().y)});
        const engine::SpriteRenderer* own = base != nullptr ? base->spriteRenderer.Get() : nullptr;
        drawn->SetSortingOrder(own != nullptr ? own->sortingOrder() : 0);
        // Grass counts as sky whatever layer its own picture is on.
        const bool sky = (own != nullptr && own->sortingLayerName() == "Sky") || nameType == "grass";
        drawn->SetSortingLayerName(sky ? "Sky" : "Default");
    }
    const Vector3 parent = mapObject->parentPosition();
    const Vector2 top = mapObject->localTop();
    // The middle lies half way from the object's position to its top: a position of (10, 4) with a
    // top of (0, 6) puts the border at (10, 7).
    engine::Transform::Of(*border)->SetPosition(Vector3{parent.x + top.x * 0.5f, parent.y + top.y * 0.5f, parent.z});
    border->SetActive(true);
    // RefreshPerimeter and the CheckShow methods compare against this mark to tell whose border is
    // shown.
    marked = mapObject;
}

// Follows the marked object as it moves, turns or changes colour. A call for any other object is
// ignored, so objects may report their changes without knowing whether they have the border. Layer
// and order are left as DrawPerimeter set them.
void RefreshPerimeter(engine::Ref<engine::GameObject>& border, engine::Ref<engine::SpriteRenderer>& sprite,
                      const engine::Ref<MapObjectBehaviour>& marked, MapObjectBehaviour* mapObject) {
    if (mapObject == nullptr || marked.Get() != mapObject || !border) {
        return;
    }
    if (engine::SpriteRenderer* drawn = sprite.Get()) {
        drawn->SetColor(mapObject->selectionColor);
        drawn->SetSize(Vector2{static_cast<float>(mapObject->size().x), static_cast<float>(mapObject->size().y)});
    }
    engine::Transform& at = *engine::Transform::Of(*border);
    const Vector3 parent = mapObject->parentPosition();
    const Vector2 top = mapObject->localTop();
    // The border keeps its own z; only x and y follow the object.
    at.SetPosition(Vector3{parent.x + top.x * 0.5f, parent.y + top.y * 0.5f, at.position().z});
}

}  // namespace

void MapObjectsManager::SetMovingPerimeter(MapObjectBehaviour* mapObject) {
    DrawPerimeter(*this, movingMapObjectBorder, movingMapObjectBorderSprite, movingMapObjectWithBorder, mapObject,
                  "MovingMapObjectBorder");
}

void MapObjectsManager::SetSelectedPerimeter(MapObjectBehaviour* mapObject) {
    DrawPerimeter(*this, selectedMapObjectBorder, selectedMapObjectBorderSprite, selectedMapObjectWithBorder,
                  mapObject, "SelectedMapObjectBorder");
}

// Hiding works only for the object that has the border, so one that ends its move late cannot take
// the border from its successor.
void MapObjectsManager::CheckShowMovingPerimeter(MapObjectBehaviour* mapObject, bool show) {
    if (show) {
        SetMovingPerimeter(mapObject);
    } else if (movingMapObjectWithBorder.Get() == mapObject) {
        SetMovingPerimeter(nullptr);
    }
}

void MapObjectsManager::CheckShowSelectedPerimeter(MapObjectBehaviour* mapObject, bool show) {
    if (show) {
        SetSelectedPerimeter(mapObject);
    } else if (selectedMapObjectWithBorder.Get() == mapObject) {
        SetSelectedPerimeter(nullptr);
    }
}

void MapObjectsManager::UpdateMovingPerimeterColorAndPosition(MapObjectBehaviour* mapObject) {
    RefreshPerimeter(movingMapObjectBorder, movingMapObjectBorderSprite, movingMapObjectWithBorder, mapObject);
}

void MapObjectsManager::UpdateSelectedPerimeterColorAndPosition(MapObjectBehaviour* mapObject) {
    RefreshPerimeter(selectedMapObjectBorder, selectedMapObjectBorderSprite, selectedMapObjectWithBorder, mapObject);
}

// Returns null without a manager or its parent for temporary objects. The callback is then dropped
// and does not run, so a caller that counts on the landing must check the result.
engine::Ref<AnimatedDropBehaviour> MapObjectsManager::InstateAnimatedDrop(const std::string& name_id, int count,
                                                                         Vector2 startPosition, Vector2 endPosition,
                                                                         int order, float startDelay,
                                                                         DropLanded callback) {
    MapObjectsManager* manager = Singleton();
    engine::GameObject* parent = manager != nullptr ? manager->temp_objects.Get() : nullptr;
    if (parent == nullptr) {
        return nullptr;
    }
    auto* drop = parent->CreateChild("drop_" + name_id)->AddComponent<AnimatedDropBehaviour>();
    drop->Set(name_id, count, startPosition, endPosition, order, startDelay, std::move(callback));
    return drop;
}
