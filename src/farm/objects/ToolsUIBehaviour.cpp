#include "src/farm/objects/ToolsUIBehaviour.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"

namespace {

// A placed object may be sold or stored; a field keeps its crop's sale on the
// sell button but is never put into the inventory.
bool CanGoToInventory(const MapObjectBehaviour& mapObject) {
    const BaseMapObjectBehaviour* base = mapObject.baseMapObjectBehaviour.Get();
    return base != nullptr && base->name_type() != "field";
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
    const auto make = [this](std::string_view name, engine::Ref<engine::Button>& slot) {
        if (slot) {
            return;
        }
        engine::GameObject* object = gameObject().CreateChild(std::string(name));
        engine::RectTransform::Of(*object);
        object->AddComponent<engine::Image>();
        slot = object->AddComponent<engine::Button>();
    };
    make("Apply", applyButton);
    make("Rotate", rotateButton);
    make("Sell", sellButton);
    make("Inventory", inventoryButton);
    make("Cancel", cancelButton);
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
    Layout();
    on(applyButton, &MapObjectsManager::ToolsApply);
    on(rotateButton, &MapObjectsManager::ToolsRotate);
    on(sellButton, &MapObjectsManager::ToolsSell);
    on(inventoryButton, &MapObjectsManager::ToolsToInventory);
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
    float x = -2.f * kButtonStep;
    for (engine::Ref<engine::Button>* button : {&applyButton, &rotateButton, &sellButton, &inventoryButton, &cancelButton}) {
        if (*button) {
            place((*button)->gameObject(), engine::Vector2{x, kButtonsAbove}, engine::Vector2{kButtonSize, kButtonSize});
        }
        x += kButtonStep;
    }
}

void ToolsUIBehaviour::mapObjectBehaviour(MapObjectBehaviour* mapObject) {
    // A panel of the interface template may not have woken yet.
    Build();
    m_MapObjectBehaviour = mapObject;
    if (mapObject == nullptr) {
        gameObject().SetActive(false);
        return;
    }
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    const bool placed = manager != nullptr && manager->movingMapObjectBehaviour() == mapObject;
    sellButton->gameObject().SetActive(placed);
    inventoryButton->gameObject().SetActive(placed && CanGoToInventory(*mapObject));
    gameObject().SetActive(true);
    Update();
}

void ToolsUIBehaviour::Update() {
    MapObjectBehaviour* mapObject = m_MapObjectBehaviour.Get();
    if (mapObject == nullptr) {
        return;
    }
    applyButton->SetInteractable(mapObject->canBeMoved());
    if (const engine::Camera* camera = engine::Camera::main()) {
        if (engine::RectTransform* panel = engine::RectTransform::Of(gameObject())) {
            panel->SetPosition(camera->WorldToScreenPoint(mapObject->parentPosition()));
        }
    }
}
