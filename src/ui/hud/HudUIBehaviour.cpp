/*
 * Ties the farm HUD together: its panels, its event icons, the current selection and the routing
 * of map taps. Awake finds or makes the panels, and Start initialises them and subscribes to the
 * inventory, window and camera events. PostUpdate then routes the frame's tap, handles the back
 * key and moves the build-progress bubbles. The selection set through selectedNameId decides
 * whether a tap goes to clickSelected or clickDefault, and both pass it on to MapTapRouter.
 */
#include "src/ui/hud/HudUIBehaviour.h"

#include "src/core/NotInClient.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/CameraManager.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/objects/ToolsUIBehaviour.h"
#include "src/ui/BackKey.h"
#include "src/ui/UIManager.h"
#include "engine/ui/Button.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/farm/objects/SpeedUpUIBehaviour.h"
#include "src/farm/objects/CursorUIBehaviour.h"
#include "src/farm/objects/MapTapRouter.h"
#include "src/farm/production/ProductionBuildProgressUIBehaviour.h"
#include "engine/core/Input.h"
#include "engine/ui/Image.h"
#include "src/services/MainManagerAssets.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/PlayerUIBehaviour.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"

#include <algorithm>
#include <iterator>
#include <string_view>

void HudUIBehaviour::NoteSocialButtonPosition() {
    NotInClient::Reached("HudUIBehaviour::NoteSocialButtonPosition");
}


// Static way in for callers without a HUD at hand; it does nothing while there is no UIManager or
// no HUD.
void HudUIBehaviour::CreateBuildProgressUIBehaviours() {
    UIManager* ui = UIManager::Singleton();
    if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
        hud->InstantiateProductionBuildProgressUIBehaviours();
    }
}

HudUIBehaviour::Icon::Icon(std::string name_id_, engine::RectTransform* rectTransform_)
    : name_id(std::move(name_id_)), rectTransform(rectTransform_) {}

// Each panel is resolved in the same order: a reference already set wins, then one found among the
// children, inactive ones included, and only then a new one. A second panel is therefore never
// made beside the template's.
void HudUIBehaviour::Awake() {
    BuildElements();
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
    // The speed-up panel, closed until something opens it.
    if (!speedUpUI) {
        speedUpUI = gameObject().GetComponentInChildren<SpeedUpUIBehaviour>(true);
    }
    if (!speedUpUI) {
        engine::GameObject* panel = gameObject().CreateChild("SpeedUp");
        speedUpUI = panel->AddComponent<SpeedUpUIBehaviour>();
        panel->SetActive(false);
    }
    if (!radialUIBehaviour) {
        radialUIBehaviour = gameObject().GetComponentInChildren<RadialUIBehaviour>(true);
    }
    if (!radialUIBehaviour) {
        radialUIBehaviour = RadialUIBehaviour::Create(gameObject());
    }
    AwakeEnergyBar();
}

void HudUIBehaviour::Start() {
    WireButtons();
    // The icons the HUD owns, in the order they are set up.
    for (const engine::Ref<BaseEventIconUIBehaviour>* icon :
         {&seasonEventType1Button, &seasonEventType2Button, &seasonEventType3Button, &balloonSellerEventButton,
          &postmanEventButton, &offerWithTimerButton}) {
        if (BaseEventIconUIBehaviour* set = icon->Get()) {
            set->Initialize();
        }
    }
    if (HUDOfferPackIconUIBehaviour* pack = offerPackIcon.Get()) {
        pack->Initialize();
    }
    if (AvatarChangeIconUIBehaviour* avatar = userAvatarButton.Get()) {
        avatar->Initialize();
    }
    // The handlers hold this Ref and test it on each call, so an event that comes after the HUD is
    // gone does nothing.
    engine::Ref<HudUIBehaviour> self(this);
    if (MainManager* main = MainManager::Singleton()) {
        m_HudSubscriptions.push_back(main->OnInventoryTaken.Subscribe([self](const std::string& name_id, int count) {
            if (HudUIBehaviour* hud = self.Get()) {
                hud->OnValuesChangedFromTakeItems(name_id, count, 0);
            }
        }));
    }
    if (UIManager* ui = UIManager::Singleton()) {
        m_HudSubscriptions.push_back(ui->OnShow.Subscribe([self] {
            if (HudUIBehaviour* hud = self.Get()) {
                hud->OnWindowRequested();
            }
        }));
    }
    if (CameraManager* camera = CameraManager::Singleton()) {
        m_HudSubscriptions.push_back(camera->OnCameraChanged.Subscribe([self] {
            if (HudUIBehaviour* hud = self.Get()) {
                hud->OnCameraChanged();
            }
        }));
    }
    // After the interface has handed the panels their template's parts.
    if (RadialUIBehaviour* radial = radialUIBehaviour.Get()) {
        radial->Initialize();
    }
    if (ToolsUIBehaviour* tools = toolsUIBehaviour.Get()) {
        tools->Initialize();
    }
    if (SpeedUpUIBehaviour* speedUp = speedUpUI.Get()) {
        speedUp->Initialize();
    }
    if (PlayerUIBehaviour* card = playerUI ? playerUI->GetComponent<PlayerUIBehaviour>() : nullptr) {
        card->Initialize();
    }
    if (CoopEventTaskIconUIBehaviour* task = coopEventTaskIconUI.Get()) {
        task->Initialize();
    }
    // The debug tools exist in developer builds only.
    if (engine::Button* debug = debugButton.Get()) {
        debug->gameObject().SetActive(false);
    }
}

// True for any non-empty type outside the list, so a new type counts as placed on the map unless
// it is added here. "agro" gives false and goes to the cursor; a missing or empty type gives false
// too.
bool HudUIBehaviour::SelectedBuilding(const std::optional<std::string>& name_type) {
    if (!name_type || name_type->empty()) {
        return false;
    }
    static constexpr std::string_view kFollowTheCursor[] = {"agro", "material", "recipe", "action", "harvest"};
    return std::find(std::begin(kFollowTheCursor), std::end(kFollowTheCursor), *name_type) ==
           std::end(kFollowTheCursor);
}

// Changes the selection in two steps: the old one is withdrawn from the map or the cursor, then
// the new one is handed over. Passing no id only withdraws. Passing the id already selected
// withdraws it and sets it up again.
void HudUIBehaviour::selectedNameId(std::optional<std::string> name_id) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    if (m_SelectedNameId) {
        // Uses the type stored with the old id, so the withdrawal goes to the same side that
        // received it.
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
        if (RadialUIBehaviour* radial = radialUIBehaviour.Get()) {
            // A null click tells the radial menu that nothing on the map was hit.
            radial->click(nullptr);
        }
        ProductionBuildProgressUIBehaviour::ClearSelected();
    }
    // With no new id this is what clears the selection, so the old id can still be read during the
    // withdrawal above. With a new id it writes the same values again, and the fields end as
    // requested whatever the calls in between did to them.
    m_SelectedNameId = std::move(name_id);
    m_SelectedNameType = std::move(name_type);
}

BaseMapObjectBehaviour* HudUIBehaviour::GetBaseMapObjectFromClickObject(engine::GameObject* t) {
    return MapTapRouter::GetBaseMapObjectFromClickObject(t);
}

// Puts in the pictures that are available and returns whether all of them were. A path with no
// Image under the HUD is passed over and does not count as pending.
bool HudUIBehaviour::SetLayoutIcons() {
    bool all = true;
    for (const auto& [path, icon] : HudLayoutTemplate::Icons()) {
        if (engine::Image* image = HudLayoutTemplate::Find<engine::Image>(gameObject(), path)) {
            // SetIcon stands before the && so that it still runs for the remaining icons after one
            // has failed.
            all = BuiltInLook::SetIcon(image, icon) && all;
        }
    }
    layoutIconsPending = !all;
    layoutIconsBundles = MainManagerAssets::LoadedBundleCount();
    return all;
}

void HudUIBehaviour::PostUpdate() {
    // Retries only when the number of loaded bundles has changed. If icons were missing at 2
    // bundles, nothing is tried until the count differs, and a failed retry then waits for the
    // next change.
    if (layoutIconsPending && MainManagerAssets::LoadedBundleCount() != layoutIconsBundles) {
        SetLayoutIcons();
    }
    RouteTap();
    // A press an open window or popup took is not the HUD's too.
    if (engine::Input::GetCancelUp() && !BackKey::Take()) {
        OnBackKey();
    }
    UpdatePositionsProductionBuildProgressUI();
    CheckIdleHint();
}

// Sends the camera's click to one handler, chosen by two facts: whether the tools panel holds a
// map object (busy) and whether something is selected. Selected and not busy goes to
// clickSelected; neither goes to clickDefault and the radial menu; busy alone goes to
// clickDefault; both together drop the tap.
void HudUIBehaviour::RouteTap() {
    CameraManager* camera = CameraManager::Singleton();
    if (camera == nullptr || !camera->m_IsClick) {
        return;
    }
    // A tap on the interface counts as hitting nothing. It is still recorded and routed, with a
    // null hit, but leaves the selected progress bubble as it is.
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
        if (RadialUIBehaviour* radial = radialUIBehaviour.Get()) {
            radial->click(hit);
        }
    } else if (!selected) {
        // The menu stays shut while an object is being placed or moved.
        clickDefault(hit);
    }
}

void HudUIBehaviour::clickDefault(engine::GameObject* clicked) { MapTapRouter::ClickDefault(*this, clicked); }

void HudUIBehaviour::clickSelected(engine::GameObject* clicked) { MapTapRouter::ClickSelected(*this, clicked); }

// Applies the selection at a point of a swipe under the same condition as a tap: something is
// selected and the tools panel holds no object. Otherwise the point is ignored, and neither
// lastRoutedTap nor routedTapCount changes.
void HudUIBehaviour::RouteSwipePoint(engine::GameObject* hit) {
    const ToolsUIBehaviour* tools = toolsUIBehaviour.Get();
    if ((tools == nullptr || tools->mapObjectBehaviour() == nullptr) && m_SelectedNameId) {
        clickSelected(hit);
    }
}
