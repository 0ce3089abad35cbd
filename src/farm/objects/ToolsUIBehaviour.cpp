#include "src/farm/objects/ToolsUIBehaviour.h"

#include <algorithm>
#include <string>
#include <utility>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/scene/Bounds.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/core/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/map/TileEntity.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/core/MainManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"

namespace {

template <typename T>
T* KindOfMapObject(const MapObjectBehaviour& mapObject) {
    const BaseMapObjectBehaviour* base = mapObject.baseMapObjectBehaviour.Get();
    return base != nullptr ? base->gameObject().GetComponentInChildren<T>(true) : nullptr;
}

// A field sells its crop or itself, but a ripe crop is harvested, not sold;
// buildings and decorations sell only for a price the shop knows.
bool OffersSale(const MapObjectBehaviour& mapObject) {
    const BaseMapObjectBehaviour* base = mapObject.baseMapObjectBehaviour.Get();
    if (base == nullptr) {
        return false;
    }
    const std::string& tag = base->gameObject().tag();
    if (base->name_type() == "field") {
        const FieldBehaviour* field = KindOfMapObject<FieldBehaviour>(mapObject);
        return !(tag == "Field" && field != nullptr && field->canHarvest());
    }
    if (tag != "Production" && tag != "Decoration") {
        return false;
    }
    const auto price = StoreManager::GetCostPrice(base->name_id(), true, base->map_id);
    return price && !price->empty() && price->front().amount() > 0;
}

// Only what lives for ever goes back into the inventory: a limited life
// would start anew from there.
bool OffersStorage(const MapObjectBehaviour& mapObject) {
    const BaseMapObjectBehaviour* base = mapObject.baseMapObjectBehaviour.Get();
    if (base == nullptr) {
        return false;
    }
    const std::string& tag = base->gameObject().tag();
    if (tag == "Decoration") {
        const DecorationBehaviour* decoration = KindOfMapObject<DecorationBehaviour>(mapObject);
        return decoration != nullptr && decoration->info().lifeTime < 1;
    }
    if (tag == "AutoBuilding") {
        const AutoBuildingBehaviour* building = KindOfMapObject<AutoBuildingBehaviour>(mapObject);
        return building != nullptr && building->info().lifeTime < 1;
    }
    return false;
}

}  // namespace

void ToolsUIBehaviour::Awake() {
    Build();
    // Woken by opening it for an object, the panel stays open.
    if (!m_MapObjectBehaviour) {
        gameObject().SetActive(false);
    }
}

void ToolsUIBehaviour::Build() {
    if (m_Built) {
        return;
    }
    m_Built = true;
    engine::RectTransform::Of(gameObject());
    if (!_horizontalLayoutGroup) {
        _horizontalLayoutGroup = gameObject().GetComponentInChildren<engine::HorizontalLayoutGroup>(true);
    }
    if (!_horizontalLayoutGroup) {
        engine::GameObject* row = gameObject().CreateChild("Buttons");
        engine::RectTransform::Of(*row);
        _horizontalLayoutGroup = row->AddComponent<engine::HorizontalLayoutGroup>();
        _horizontalLayoutGroup->SetSpacing(kButtonStep - kButtonSize);
    }
    engine::GameObject& row = _horizontalLayoutGroup->gameObject();
    const auto make = [&row](std::string_view name, engine::Ref<engine::Button>& slot) {
        if (slot) {
            return;
        }
        engine::GameObject* object = row.CreateChild(std::string(name));
        engine::RectTransform::Of(*object);
        engine::Image* picture = object->AddComponent<engine::Image>();
        slot = object->AddComponent<engine::Button>();
        // A shut button shows it: apply greys out where the object may not stay.
        slot->SetTargetGraphic(picture);
    };
    make("Apply", applyButton);
    make("Rotate", rotateButton);
    make("Sell", sellButton);
    make("Inventory", toInventoryButton);
    make("Cancel", cancelButton);
    // Over the apply button while it is off: a tap there says why the
    // object cannot stand where it is, instead of doing nothing.
    if (!refusalButton) {
        engine::GameObject* refusal = applyButton->gameObject().CreateChild("Refusal");
        engine::RectTransform& rect = *engine::RectTransform::Of(*refusal);
        rect.SetAnchorMin(engine::Vector2{0.f, 0.f});
        rect.SetAnchorMax(engine::Vector2{1.f, 1.f});
        rect.SetSizeDelta(engine::Vector2{0.f, 0.f});
        refusal->AddComponent<engine::Image>()->SetColor({1.f, 1.f, 1.f, 0.f});
        refusalButton = refusal->AddComponent<engine::Button>();
        refusal->SetActive(false);
    }
    if (!raycastBlockerUIBehaviour) {
        engine::GameObject* blocker = gameObject().CreateChild("Blocker");
        engine::RectTransform::Of(*blocker);
        raycastBlockerUIBehaviour = blocker->AddComponent<RaycastBlockerUIBehaviour>();
    }
    const auto on = [this](engine::Ref<engine::Button>& button, void (MapObjectsManager::*tool)()) {
        m_Clicks.push_back(button->onClick().Subscribe([tool] {
            if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
                (manager->*tool)();
            }
        }));
    };
    // The template's cancel button stands in the row with the other tools:
    // nothing of the panel may lie over the object a finger presses to drag.
    if (engine::GameObject& cancel = cancelButton->gameObject(); cancel.parent() != &row) {
        cancel.SetParent(&row);
    }
    Layout();
    on(applyButton, &MapObjectsManager::ToolsApply);
    const engine::Ref<ToolsUIBehaviour> self(this);
    m_Clicks.push_back(refusalButton->onClick().Subscribe([self] {
        if (ToolsUIBehaviour* tools = self.Get()) {
            tools->TellWhyNotHere();
        }
    }));
    on(rotateButton, &MapObjectsManager::ToolsRotate);
    on(sellButton, &MapObjectsManager::ToolsSell);
    on(toInventoryButton, &MapObjectsManager::ToolsToInventory);
    m_Clicks.push_back(cancelButton->onClick().Subscribe([] {
        if (MapObjectsManager* manager = MapObjectsManager::Singleton()) {
            manager->ToolsCancel(false);
        }
    }));
}

void ToolsUIBehaviour::Layout() {
    // The panel's centre follows the object: the blocker lies under the
    // object, so a press on it drags the object, and the buttons stand in a
    // row above it, out of the finger's way.
    const auto place = [](engine::GameObject& part, engine::Vector2 at, engine::Vector2 size) {
        engine::RectTransform& rect = *engine::RectTransform::Of(part);
        rect.SetAnchorMin(engine::Vector2{0.5f, 0.5f});
        rect.SetAnchorMax(engine::Vector2{0.5f, 0.5f});
        rect.SetPivot(engine::Vector2{0.5f, 0.5f});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
    };
    if (RaycastBlockerUIBehaviour* blocker = raycastBlockerUIBehaviour.Get()) {
        place(blocker->gameObject(), engine::Vector2{0.f, 0.f}, engine::Vector2{kBlockerSize, kBlockerSize});
    }
    // The row is laid out from its left edge, so extra left padding pushes
    // the buttons right.
    engine::GameObject& row = _horizontalLayoutGroup->gameObject();
    if (&row != &gameObject()) {
        place(row, engine::Vector2{0.f, kButtonsAbove}, engine::Vector2{5.f * kButtonStep, kButtonSize});
    }
    for (engine::Ref<engine::Button>* button : {&applyButton, &rotateButton, &sellButton, &toInventoryButton, &cancelButton}) {
        if (*button) {
            engine::RectTransform& rect = *engine::RectTransform::Of((*button)->gameObject());
            rect.SetAnchorMin(engine::Vector2{0.5f, 0.5f});
            rect.SetAnchorMax(engine::Vector2{0.5f, 0.5f});
            rect.SetSizeDelta(engine::Vector2{kButtonSize, kButtonSize});
        }
    }
}

void ToolsUIBehaviour::Initialize() {
    Build();
    if (!uiRectTransform) {
        uiRectTransform = engine::RectTransform::Of(gameObject());
    }
    if (!uiRectTransform && _horizontalLayoutGroup) {
        uiRectTransform = engine::RectTransform::Of(_horizontalLayoutGroup->gameObject());
    }
}

std::string ToolsUIBehaviour::WhyNotHere(const MapObjectBehaviour& mapObject) {
    // Locked land looks like grass: name the zone to open first.
    const engine::Vector2Int bottom = mapObject.moveBottomIndexes();
    const engine::Vector2Int size = mapObject.size();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (const std::uint64_t id : TerrainManager::GetTile(engine::Vector2Int{bottom.x + x, bottom.y + y}).m_MapIds) {
                const engine::GameObject* root = MapObjectsManager::GetPlacedMapObjectRoot(id);
                if (root == nullptr || !root->CompareTag("Grass") || id < MapObjectsManager::MAP_ID_GRASS) {
                    continue;
                }
                const auto land = MainManager::lands_info.find(static_cast<int>(id - MapObjectsManager::MAP_ID_GRASS));
                if (land != MainManager::lands_info.end()) {
                    return LocalizationManager::GetText("MAP_OBJECT_FLYUP_UNLOCK", land->second.title);
                }
            }
        }
    }
    return LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_NO_ROOM");
}

void ToolsUIBehaviour::TellWhyNotHere() {
    MapObjectBehaviour* mapObject = m_MapObjectBehaviour.Get();
    BaseMapObjectBehaviour* base = mapObject != nullptr ? mapObject->baseMapObjectBehaviour.Get() : nullptr;
    if (base == nullptr || mapObject->canBeMoved()) {
        return;
    }
    MapObjectsManager::InstateFlyingWithOffset(WhyNotHere(*mapObject), base->gameObject(), kRefusalFontSize, "");
}

void ToolsUIBehaviour::PlaceRowOver(const BaseMapObjectBehaviour& base, engine::Vector3 anchor) {
    engine::HorizontalLayoutGroup* group = _horizontalLayoutGroup.Get();
    const engine::Camera* camera = engine::Camera::main();
    if (group == nullptr || camera == nullptr || &group->gameObject() == &gameObject()) {
        return;
    }
    // The anchor stands a fixed height over the object's foot, which on this
    // farm's scale leaves a fence or a lantern far below the buttons, and
    // the row would cover the buildings behind: it sits on the picture's top
    // instead, never higher than the anchor.
    engine::GameObject& object = base.gameObject();
    float top = 0.f;
    bool found = false;
    for (const engine::Collider2D* area : object.GetComponentsInChildren<engine::Collider2D>(true)) {
        const engine::Bounds bounds = area->bounds();
        if (bounds.size.y > 0.f && (!found || bounds.max().y > top)) {
            top = bounds.max().y;
            found = true;
        }
    }
    if (!found) {
        for (const engine::SpriteRenderer* picture : object.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            const engine::Bounds bounds = picture->bounds();
            if (bounds.size.y > 0.f && (!found || bounds.max().y > top)) {
                top = bounds.max().y;
                found = true;
            }
        }
    }
    engine::RectTransform& row = *engine::RectTransform::Of(group->gameObject());
    const auto corners = row.GetWorldCorners();
    const float half = (corners[1].y - corners[0].y) * 0.5f;
    const float over = found ? camera->WorldToScreenPoint({anchor.x, top, 0.f}).y : anchor.y;
    const float y = std::min(anchor.y, over + kRowGap + half);
    const engine::Vector3 at = row.position();
    row.SetPosition({at.x, y, at.z});
}

engine::Transform& ToolsUIBehaviour::cachedTransform() { return *engine::Transform::Of(gameObject()); }

int ToolsUIBehaviour::_activeButtonsCount() const {
    int count = 0;
    for (const engine::Ref<engine::Button>* button :
         {&applyButton, &rotateButton, &sellButton, &toInventoryButton, &cancelButton}) {
        count += *button && (*button)->gameObject().activeInHierarchy();
    }
    return count;
}

void ToolsUIBehaviour::CheckObjectUpperLeftMap() {
    engine::HorizontalLayoutGroup* row = _horizontalLayoutGroup.Get();
    if (row == nullptr) {
        return;
    }
    engine::RectOffset padding = row->padding();
    padding.left = static_cast<float>(DEFAULT_LEFT_PADDING);
    row->SetPadding(padding);
    const MapObjectBehaviour* mapObject = m_MapObjectBehaviour.Get();
    const CameraManager* camera = CameraManager::Singleton();
    if (mapObject == nullptr || !mapObject->baseMapObjectBehaviour || camera == nullptr) {
        return;
    }
    const float x = engine::Transform::Of(mapObject->gameObject())->position().x;
    const float s = camera->orthographicSize();
    const float height = static_cast<float>(engine::Screen::height());
    const float a = height < 1.f ? 1.f : static_cast<float>(engine::Screen::width()) / height;
    if (s <= 0.f || a <= 0.f) {
        return;
    }
    // World units to the panel's layout units.
    const float k = 960.f / s / a;
    const int active = _activeButtonsCount();
    const float m = active > 4 ? MARGIN_MORE_THAN_FOUR : active == 4 ? MARGIN_FOUR : MARGIN_FEWER_THAN_FOUR;
    const float limit = camera->minX + m / k;
    if (x < limit) {
        padding.left = static_cast<float>(DEFAULT_LEFT_PADDING + static_cast<int>(k * 2.f * (limit - x)));
        row->SetPadding(padding);
    }
}

void ToolsUIBehaviour::mapObjectBehaviour(MapObjectBehaviour* mapObject) {
    // A panel of the interface template may not have woken yet.
    Build();
    if (!m_MapObjectBehaviour) {
        ignoreFirstPosition = OPEN_PARKED_REFRESHES;
    }
    m_MapObjectBehaviour = mapObject;
    if (mapObject == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    const bool isNew = manager != nullptr && manager->newMapObjectBehaviour() == mapObject;
    sellButton->gameObject().SetActive(!isNew && OffersSale(*mapObject));
    toInventoryButton->gameObject().SetActive(!isNew && OffersStorage(*mapObject));
    // Each action's picture, once the content is in.
    for (const auto& [button, icon] : {std::pair{&applyButton, "tool_apply"}, std::pair{&rotateButton, "tool_rotate"},
                                       std::pair{&sellButton, "tool_sell"}, std::pair{&toInventoryButton, "tool_inventory"},
                                       std::pair{&cancelButton, "tool_cancel"}}) {
        if (engine::Button* shown = button->Get()) {
            BuiltInLook::SetIcon(shown->gameObject().GetComponent<engine::Image>(), icon);
        }
    }
    gameObject().SetActive(true);
    Refresh();
    if (RaycastBlockerUIBehaviour* blocker = raycastBlockerUIBehaviour.Get()) {
        // A planted field's crop would take the touches meant for the field:
        // the blocker over it catches them. Any other object takes its own.
        const FieldBehaviour* field = KindOfMapObject<FieldBehaviour>(*mapObject);
        blocker->gameObject().SetActive(field != nullptr && !field->canPlant());
        // A long press opens the panel under a finger that goes on dragging
        // the object, over the blocker and the buttons, until it lifts (the
        // camera clears the flag then). A tap elsewhere (the shop, apply)
        // leaves no such finger: a press later must not drag from afar.
        const CameraManager* camera = CameraManager::Singleton();
        if (camera != nullptr && camera->drag == CameraManager::Drag::MapObject) {
            blocker->isPointerDown = true;
        }
    }
}

void ToolsUIBehaviour::Refresh() {
    MapObjectBehaviour* mapObject = m_MapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        return;
    }
    if (ignoreFirstPosition >= 1) {
        if (engine::RectTransform* panel = engine::RectTransform::Of(gameObject())) {
            panel->SetPosition(defaultPosition);
        }
        --ignoreFirstPosition;
        return;
    }
    CheckObjectUpperLeftMap();
    if (engine::RectTransform* rect = uiRectTransform ? uiRectTransform.Get()
                                      : _horizontalLayoutGroup ? engine::RectTransform::Of(_horizontalLayoutGroup->gameObject())
                                                               : nullptr) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    applyButton->SetInteractable(mapObject->canBeMoved());
    if (engine::Button* refusal = refusalButton.Get(); refusal != nullptr &&
                                                      refusal->gameObject().activeSelf() == mapObject->canBeMoved()) {
        refusal->gameObject().SetActive(!mapObject->canBeMoved());
    }
    BaseMapObjectBehaviour* base = mapObject->baseMapObjectBehaviour.Get();
    if (engine::RectTransform* panel = engine::RectTransform::Of(gameObject()); panel != nullptr && base != nullptr) {
        const engine::Vector3 anchor = base->toolsPositionTransform();
        panel->SetPosition(anchor);
        PlaceRowOver(*base, anchor);
    }
    const RaycastBlockerUIBehaviour* blocker = raycastBlockerUIBehaviour.Get();
    if (blocker != nullptr && base != nullptr) {
        engine::RectTransform::Of(blocker->gameObject())->SetPosition(base->uiPositionBounds());
    }
}
