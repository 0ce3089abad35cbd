#include "src/ui/hud/HudUIBehaviour.h"

#include "src/core/NotInClient.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "engine/ui/Button.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/farm/objects/CursorUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/SpeedUpUIBehaviour.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"

#include <algorithm>
#include <iterator>
#include <string_view>

void HudUIBehaviour::NoteSocialButtonPosition() {
    NotInClient::Reached("HudUIBehaviour::NoteSocialButtonPosition");
}

void HudUIBehaviour::Initialize(const engine::JSONNode& /*data*/, bool /*fromNeighbour*/) {
    NotInClient::Reached("HudUIBehaviour::Initialize");
}

void HudUIBehaviour::SetShowBottomIcons(bool /*show*/) {
    NotInClient::Reached("HudUIBehaviour::SetShowBottomIcons");
}

void HudUIBehaviour::IniByStaticParams() {
    NotInClient::Reached("HudUIBehaviour::IniByStaticParams");
}

void HudUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("HudUIBehaviour::ResetStaticParams");
}

void HudUIBehaviour::UpdateButtonsVisibility(ButtonsHideType type) {
    m_ButtonsHideType = type == ButtonsHideType::Ignore ? ButtonsHideType::None : type;
    buttonsHideTypes.push_back(m_ButtonsHideType);
}

FlyingTextBehaviour* HudUIBehaviour::InstateFlying(const std::string& text, engine::GameObject* /*pivot*/,
                                                  engine::Vector2 offset, engine::Color /*textColor*/,
                                                  engine::Color /*outlineColor*/, engine::Vector2 outlineDistance,
                                                  int fontSize, float time, float /*startDelay*/,
                                                  const std::string& /*sprite*/) {
    NotInClient::Reached("HudUIBehaviour::InstateFlying");
    flyingRequests.push_back({text, offset, outlineDistance, fontSize, time});
    return nullptr;
}

void HudUIBehaviour::RemoveHelpUIBehaviours() { NotInClient::Reached("HudUIBehaviour::RemoveHelpUIBehaviours"); }

void HudUIBehaviour::CreateHelpUIBehaviours() { NotInClient::Reached("HudUIBehaviour::CreateHelpUIBehaviours"); }

void HudUIBehaviour::CreateBuildProgressUIBehaviours() {
    NotInClient::Reached("HudUIBehaviour::CreateBuildProgressUIBehaviours");
}

HudUIBehaviour::Icon::Icon(std::string name_id_, engine::RectTransform* rectTransform_)
    : name_id(std::move(name_id_)), rectTransform(rectTransform_) {}

void HudUIBehaviour::InstateMovingWithSize(const Icon& icon, int count, bool isAbove, bool hasSpread,
                                           bool withSpreadSize, float spreadSize, bool isFromQuest,
                                           std::function<void()> customCallbackOnDone) {
    MovingWithSize flight{icon.name_id, count, isAbove, hasSpread, withSpreadSize, spreadSize, isFromQuest,
                          static_cast<bool>(customCallbackOnDone)};
    if (const engine::RectTransform* from = icon.rectTransform.Get()) {
        const engine::Vector3 at = from->position();
        flight.from = engine::Vector2{at.x, at.y};
    }
    movingWithSize.push_back(std::move(flight));
    NotInClient::Reached("HudUIBehaviour::InstateMovingWithSize");
}

void HudUIBehaviour::Awake() {
    // The farm interface's template carries the panels; a bare HUD makes its own.
    if (!toolsUIBehaviour) {
        toolsUIBehaviour = gameObject().GetComponentInChildren<ToolsUIBehaviour>(true);
    }
    if (!toolsUIBehaviour) {
        toolsUIBehaviour = gameObject().CreateChild("Tools")->AddComponent<ToolsUIBehaviour>();
    }
    if (!cursorUIBehaviour) {
        cursorUIBehaviour = gameObject().GetComponentInChildren<CursorUIBehaviour>(true);
    }
    if (!cursorUIBehaviour) {
        cursorUIBehaviour = gameObject().CreateChild("Cursor")->AddComponent<CursorUIBehaviour>();
    }
    if (!speedUpUI) {
        speedUpUI = gameObject().GetComponentInChildren<SpeedUpUIBehaviour>(true);
    }
    if (!speedUpUI) {
        speedUpUI = gameObject().CreateChild("SpeedUp")->AddComponent<SpeedUpUIBehaviour>();
    }
}

void HudUIBehaviour::Start() {
    // After the interface has handed the panel its template's parts.
    if (ToolsUIBehaviour* tools = toolsUIBehaviour.Get()) {
        tools->Initialize();
    }
}

bool HudUIBehaviour::SelectedBuilding(const std::optional<std::string>& name_type) {
    if (!name_type || name_type->empty()) {
        return false;
    }
    static constexpr std::string_view kFollowTheCursor[] = {"agro", "material", "recipe", "action", "harvest"};
    return std::find(std::begin(kFollowTheCursor), std::end(kFollowTheCursor), *name_type) ==
           std::end(kFollowTheCursor);
}

void HudUIBehaviour::selectedNameId(std::optional<std::string> name_id) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (m_SelectedNameId) {
        if (SelectedBuilding(m_SelectedNameType)) {
            if (manager != nullptr) {
                manager->RemoveNew();
            }
        } else if (CursorUIBehaviour* cursor = cursorUIBehaviour.Get()) {
            cursor->selectedNameId(std::nullopt);
        }
    }
    std::optional<std::string> name_type;
    if (name_id) {
        name_type = MainManager::GetNameType(*name_id);
        // Stored first: placing the new object reads the selection.
        m_SelectedNameId = name_id;
        m_SelectedNameType = name_type;
        if (SelectedBuilding(name_type)) {
            if (manager != nullptr) {
                manager->InstantiateNew(*name_id, *name_type);
            }
        } else if (CursorUIBehaviour* cursor = cursorUIBehaviour.Get()) {
            cursor->selectedNameId(name_id);
        }
        RadialUIBehaviour::click(nullptr);
        ProductionBuildProgressUIBehaviour::ClearSelected();
    }
    m_SelectedNameId = std::move(name_id);
    m_SelectedNameType = std::move(name_type);
}

BaseMapObjectBehaviour* HudUIBehaviour::GetBaseMapObjectFromClickObject(engine::GameObject* t) {
    return MapTapRouter::GetBaseMapObjectFromClickObject(t);
}

void HudUIBehaviour::InstateMoving(const std::string& name_id, engine::Vector2 screenPosition, bool isAbove,
                                   bool hasSpread) {
    movings.push_back({name_id, screenPosition, isAbove, hasSpread});
    NotInClient::Reached("HudUIBehaviour::InstateMoving");
}

void HudUIBehaviour::PostUpdate() {
    CameraManager* camera = CameraManager::Singleton();
    if (camera == nullptr || !camera->m_IsClick) {
        return;
    }
    engine::GameObject* hit = camera->isPointerOverUI ? nullptr : camera->hitGameObject();
    if (!camera->isPointerOverUI) {
        ProductionBuildProgressUIBehaviour::ClearSelected();
    }
    lastRoutedTap = hit;
    ++routedTapCount;
    const ToolsUIBehaviour* tools = toolsUIBehaviour.Get();
    const bool busy = tools != nullptr && tools->mapObjectBehaviour() != nullptr;
    const bool selected = m_SelectedNameId.has_value();
    if (!busy && selected) {
        clickSelected(hit);
    } else if (!busy) {
        clickDefault(hit);
        RadialUIBehaviour::click(hit);
    } else if (!selected) {
        // The menu stays shut while an object is being placed or moved.
        clickDefault(hit);
    }
}

void HudUIBehaviour::clickDefault(engine::GameObject* clicked) { MapTapRouter::ClickDefault(*this, clicked); }

void HudUIBehaviour::clickSelected(engine::GameObject* clicked) { MapTapRouter::ClickSelected(*this, clicked); }
