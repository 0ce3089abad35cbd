// The pirate with the island keys, the ship orders and the first fill of a
// docked ship, and the two guidance routines that show the way to an
// adventure and to a trade island.
//
// The three lessons run through the engine's gate with the controls locked
// and store their marks at their end. The guidance routines run on their
// own: they lock nothing, store nothing and follow the player's fingers
// through the camera's per-frame flags, ending at the first tap that goes
// anywhere else than where they point.
#include <optional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/ui/AdventurePickUI.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/ShipOrderElementUIBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::HudArrow;
using tutorial_steps::WaitWhileLoading;

using Type = TutorialManager::TutorialType;
using Side = TutorialManager::Side;
using Pointer = TutorialManager::Pointer;

// Where the camera stands to show the pier with the sea before it.
const engine::Vector3 kShipOrdersView{20.f, -12.5f, 22.f};
// How long a guidance waits, after the tap, for the window it points into.
constexpr float kWindowAppearSeconds = 0.2f;

BaseUIBehaviour* UIWindow(engine::Ref<BaseUIBehaviour> UIManager::*field) {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? (ui->*field).Get() : nullptr;
}

bool IsActive(const engine::Ref<BaseUIBehaviour>& window) { return window && window->isActive(); }

// After the tap: until the window is open, or 0.2 s of frames have passed.
engine::Routine WaitWindowAppears(engine::Ref<BaseUIBehaviour> window) {
    float waited = 0.f;
    while (!IsActive(window) && waited < kWindowAppearSeconds) {
        co_await engine::NextFrame();
        waited += static_cast<float>(engine::Time::deltaTime());
    }
}

engine::Routine WhileShowing(engine::Ref<BaseUIBehaviour> window) {
    while (window && window->isShowing()) {
        co_await engine::NextFrame();
    }
}

// The guidance's last wait: the window closes, or the player taps anywhere.
engine::Routine UntilClosedOrTapped(engine::Ref<BaseUIBehaviour> window) {
    for (;;) {
        co_await engine::NextFrame();
        const CameraManager* camera = CameraManager::Singleton();
        if (!IsActive(window) || window->isHiding() || camera == nullptr || camera->isPointerUpFrame) {
            co_return;
        }
    }
}

// Points the HUD's pointer at a row of an open window, the window's own
// graphics answering taps again; the pointer follows the row while it stands.
void PointAtRow(engine::GameObject* row, const engine::Ref<BaseUIBehaviour>& window) {
    if (row == nullptr) {
        return;
    }
    if (TutorialArrowUIBehaviour* arrow = HudArrow()) {
        arrow->ShowUI(row, Side::Right, TutorialArrowUIBehaviour::kEndless, Pointer::Arrow, 0.f);
    }
    if (window) {
        TutorialManager::SetEnabledGraphic(window->gameObject());
    }
}

// --- the pirate ---------------------------------------------------------------------------------

engine::Routine PirateDrake() {
    TutorialManager::SetCurrentTutorialType(Type::PirateDrakeTutorial);
    co_await WaitWhileLoading();

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<BaseMapObjectBehaviour> pirate(map != nullptr ? map->pirateDrake.Get() : nullptr);
    co_await TutorialManager::WaitCamera(pirate);
    co_await engine::WaitForSeconds(0.12);

    TutorialManager::ShowTutorialUI("GREETINGS_DRAKE_WINDOW_DESC", "pirate_drake");
    co_await TutorialManager::WaitTutorialUI();

    const engine::Ref<BaseUIBehaviour> keyList(UIWindow(&UIManager::islandKeyListUI));
    if (!keyList) {
        // Nothing to exchange keys in: the next start introduces him again.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    IslandKeyListUIBehaviour::Show(0);
    co_await TutorialManager::WaitBaseUIShow(keyList);

    tutorial_mark::Store(&MainManager::UserInfo::pirate_drake_tutorial);
    TutorialManager::OnEndTutorial();
    // The window finished opening under the lock, which kept it deaf; it
    // stays open for the player and must answer now.
    if (keyList && keyList->isActive()) {
        keyList->SetInteractable(true);
    }
}

// --- the ship orders ----------------------------------------------------------------------------

engine::Routine ShipOrders() {
    TutorialManager::SetCurrentTutorialType(Type::ShipOrdersTutorial);
    co_await WaitWhileLoading();
    co_await engine::WaitForSeconds(0.6);

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<engine::GameObject> pier(map != nullptr ? map->FindChild("outmap_ship_orders") : nullptr);
    const engine::Ref<BaseUIBehaviour> arrived(UIWindow(&UIManager::shipOrdersArrivedUI));
    const engine::Ref<BaseUIBehaviour> away(UIWindow(&UIManager::shipOrdersAwayUI));
    const engine::Ref<BaseUIBehaviour> unlock(UIWindow(&UIManager::unlockUI));
    if (!pier || (!arrived && !away && !unlock)) {
        // No pier, or nothing its tap could open: waiting would hold the
        // controls for good.
        TutorialManager::OnEndTutorial();
        co_return;
    }

    TutorialManager::ShowTutorialUI("TUTORIAL_SHIP_ORDERS_WINDOW_TEXT", "ben");
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    co_await TutorialManager::WaitCamera(kShipOrdersView, 0.f);
    if (!pier) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    TutorialManager::ShowArrowMap(pier.Get(), Side::Top, false, 0.f, true);

    while (pier && !IsActive(arrived) && !IsActive(away) && !IsActive(unlock)) {
        co_await engine::NextFrame();
    }
    if (!pier) {
        // The pier went from under the pointer: nothing was shown.
        TutorialManager::HideArrow();
        TutorialManager::OnEndTutorial();
        co_return;
    }
    tutorial_mark::Store(&MainManager::UserInfo::ship_orders_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the first fill of a docked ship ------------------------------------------------------------

engine::Routine ShipOrderFirstComplete(long long arrivesTS, engine::Ref<ShipOrderElementUIBehaviour> row) {
    TutorialManager::SetCurrentTutorialType(Type::ShipOrderCompleteTutorial);
    if (row) {
        TutorialManager::ShowArrowUI(engine::RectTransform::Of(row->gameObject()), Side::Right, Pointer::Arrow);
    }
    co_await engine::WaitForSeconds(0.6);

    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->ship_order_complete_tutorial = static_cast<int>(arrivesTS);
    }
    WWWManager::Singleton().SendUser();
    TutorialManager::OnEndTutorial();
    // The row keeps answering taps once the pointer hides.
    if (row) {
        TutorialManager::RemoveArrowGraphic(row->gameObject());
    }
    co_await tutorial_steps::WaitPointer(false);
    TutorialManager::HideTutorialUI();
}

// --- the way to an adventure ----------------------------------------------------------------------

engine::Routine ShowAdventure(std::optional<std::string> adventureId) {
    co_await engine::EndOfFrame();
    co_await engine::WaitForSeconds(kWindowAppearSeconds);

    HudUIBehaviour* hud = HudUIBehaviour::Current();
    TutorialArrowUIBehaviour* arrow = HudArrow();
    if (hud == nullptr || arrow == nullptr || !hud->adventureButton) {
        co_return;
    }
    arrow->ShowUI(&hud->adventureButton->gameObject(), Side::Top, TutorialArrowUIBehaviour::kEndless, Pointer::Arrow,
                  0.f);
    if (!adventureId) {
        // The pointer goes by itself when the tap opens a window or reaches the map.
        co_await tutorial_steps::WaitPointer(true);
        co_return;
    }

    const engine::Ref<BaseUIBehaviour> window(UIWindow(&UIManager::pickAdventureUI));
    co_await tutorial_steps::WaitPointer(false);
    co_await WaitWindowAppears(window);
    if (!IsActive(window)) {
        TutorialManager::HideArrow();
        co_return;
    }
    Adventures::AdventurePickUI* list = PickAdventureUIBehaviour::adventurePickUI();
    engine::Ref<engine::GameObject> row(list != nullptr ? list->GetElementByIdAndScroll(*adventureId) : nullptr);
    co_await WhileShowing(window);
    PointAtRow(row.Get(), window);
    co_await UntilClosedOrTapped(window);
    row = {};
    TutorialManager::HideArrow();
}

// --- the way to a trade island ------------------------------------------------------------------

engine::Routine ShowTreasureIsland(std::string islandId) {
    co_await engine::EndOfFrame();

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<engine::GameObject> harbour(map != nullptr ? map->FindChild("outmap_island_adventures_main")
                                                                 : nullptr);
    if (!harbour) {
        co_return;
    }
    const engine::Transform* at = engine::Transform::Of(*harbour.Get());
    engine::Vector3 view = at != nullptr ? at->position() : engine::Vector3{};
    view.y += 3.f;
    co_await TutorialManager::WaitCamera(view, 0.f);
    TutorialArrowUIBehaviour* arrow = HudArrow();
    if (!harbour || arrow == nullptr) {
        co_return;
    }
    arrow->ShowMap(harbour.Get(), Side::Top, false, TutorialArrowUIBehaviour::kEndless, Pointer::Arrow, 0.f);

    co_await tutorial_steps::WaitPointer(false);
    const engine::Ref<BaseUIBehaviour> window(UIWindow(&UIManager::islandListUI));
    co_await WaitWindowAppears(window);
    if (!IsActive(window)) {
        TutorialManager::HideArrow();
        co_return;
    }
    IslandListUIBehaviour* islands = IslandListUIBehaviour::Current();
    IslandListElementUIBehaviour* element = islands != nullptr ? islands->GetElementById(islandId) : nullptr;
    engine::Ref<engine::GameObject> row(element != nullptr ? &element->gameObject() : nullptr);
    co_await WhileShowing(window);
    PointAtRow(row.Get(), window);
    co_await UntilClosedOrTapped(window);
    row = {};
    TutorialManager::HideArrow();
}

}  // namespace

TutorialRoutine TutorialManager::PirateDrakeTutorial() {
    return TutorialRoutine(PirateDrake(), "TutorialManager::PirateDrakeTutorial");
}

TutorialRoutine TutorialManager::ShipOrderTutorial() {
    return TutorialRoutine(ShipOrders(), "TutorialManager::ShipOrderTutorial");
}

TutorialRoutine TutorialManager::ShipOrderFirstCompleteTutorial(long long arrivesTS,
                                                                ShipOrderElementUIBehaviour& place) {
    return TutorialRoutine(ShipOrderFirstComplete(arrivesTS, engine::Ref<ShipOrderElementUIBehaviour>(&place)),
                           "TutorialManager::ShipOrderFirstCompleteTutorial");
}

TutorialRoutine TutorialManager::ShowAdventureCoroutine(std::optional<std::string> adventureId) {
    return TutorialRoutine(ShowAdventure(std::move(adventureId)), "TutorialManager::ShowAdventureCoroutine");
}

TutorialRoutine TutorialManager::ShowTreasureIslandCoroutine(const std::string& islandId) {
    return TutorialRoutine(ShowTreasureIsland(islandId), "TutorialManager::ShowTreasureIslandCoroutine");
}
