// The market stand's guidance and the newspaper's lesson. The stand's three
// routines are started by a quest task's help and store nothing: they show
// the way each time the player asks. The two queued ones lock the controls to
// what they point at; the third runs beside the player's own taps and stops
// at the first one that goes elsewhere. The newspaper's lesson runs once,
// when the player's level reaches the newspaper's, and stores its mark.
//
// Every target is held through a reference that reads as null once it is
// gone: a window, row or map object that goes away ends the routine, with its
// pointer hidden, instead of leaving it waiting under the lock for nothing.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandRightUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::HudArrow;
using tutorial_steps::SetBackCurtainTakesTaps;
using tutorial_steps::WaitWhileShowing;
using tutorial_steps::WaitWhileLoading;
using tutorial_steps::WaitPointerUp;
using tutorial_steps::WaitUntilOpen;

using Type = TutorialManager::TutorialType;
using Side = TutorialManager::Side;
using StandTab = MarketStandRightUIBehaviour::SelectedTab;

// Below this width the stand's first two slots sit so near the screen's left
// edge that a pointer from their left would leave the screen.
constexpr float kNarrowSafeAreaWidth = 1800.f;
// The chosen good's guidance points at the first two lines of slots only.
constexpr int kLastGuidedSlot = 7;
constexpr const char* kNewspaperText = "TUTORIAL_NEWSPAPER_WINDOW_TEXT";
constexpr const char* kNewspaperCharacter = "olivia";

// What the stand's routines work on, looked up once at their first step.
struct StandTargets {
    engine::Ref<MarketStandBehaviour> stand;
    engine::Ref<BaseUIBehaviour> standUI;
    engine::Ref<MarketStandLeftUIBehaviour> standWindow;
    engine::Ref<BaseUIBehaviour> chooserUI;
    engine::Ref<MarketStandRightUIBehaviour> chooser;

    bool complete() const { return stand && stand->baseMapObjectBehaviour && standWindow && chooser; }
    engine::GameObject* standObject() const {
        return stand && stand->baseMapObjectBehaviour ? &stand->baseMapObjectBehaviour->gameObject() : nullptr;
    }
};

StandTargets FindStandTargets() {
    StandTargets t;
    MapObjectsManager* map = MapObjectsManager::Singleton();
    t.stand = map != nullptr ? map->marketStandBehaviour.Get() : nullptr;
    UIManager* ui = UIManager::Singleton();
    t.standUI = ui != nullptr ? ui->marketStandLeftUI.Get() : nullptr;
    t.chooserUI = ui != nullptr ? ui->marketStandRightUI.Get() : nullptr;
    t.standWindow = MarketStandLeftUIBehaviour::Current();
    t.chooser = MarketStandRightUIBehaviour::Current();
    return t;
}

bool NarrowScreen() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr && ui->safeAreaWidth < kNarrowSafeAreaWidth;
}

// On a narrow screen the first two slots are pointed at from their right.
Side SlotSide(const MarketStandLeftElementUIBehaviour& slot) {
    return NarrowScreen() && slot.m_RealNumber < 2 ? Side::Right : Side::Left;
}

engine::RectTransform* RectOfControl(engine::Component& control) { return engine::RectTransform::Of(control.gameObject()); }

void SetCurtainTakesTaps(const engine::Ref<BaseUIBehaviour>& window, bool value) {
    if (window && window->curtainImage) {
        window->curtainImage->SetRaycastTarget(value);
    }
}

bool Open(const engine::Ref<BaseUIBehaviour>& window) { return window && window->isActive(); }

bool PointerUpThisFrame() {
    const CameraManager* camera = CameraManager::Singleton();
    return camera == nullptr || camera->isPointerUpFrame;
}

// A guidance routine's wait for the window a tap opens: it goes on once the
// window is open, or after a fifth of a second, when the tap opened nothing.
constexpr float kWindowAppearanceTime = 0.2f;

engine::Routine WaitWindowAppearance(engine::Ref<BaseUIBehaviour> window) {
    double waited = 0.0;
    while (window && !window->isActive() && waited < kWindowAppearanceTime) {
        co_await engine::NextFrame();
        waited += engine::Time::deltaTime();
    }
}

int IndexOf(const std::vector<std::string>& names, const std::string& name_id) {
    const auto it = std::find(names.begin(), names.end(), name_id);
    return it != names.end() ? static_cast<int>(it - names.begin()) : -1;
}

// The tab that lists the good. Goods of the silo carry the "material" prefix
// as much as the barn's do, so the prefix decides only for a good kept in
// neither (a group's name): the storage the good is kept in decides first.
StandTab GoodsTab(const std::string& item, const std::string& material_type) {
    switch (StoragesManager::GetStorageNumber(item)) {
        case StoragesManager::SILO_STORAGE_NUMBER:
            return StandTab::Silo;
        case StoragesManager::BARN_STORAGE_NUMBER:
            return StandTab::Barn;
        default:
            return material_type == "material" ? StandTab::Barn : StandTab::Silo;
    }
}

// A routine that ends before its last step leaves no pointer behind: one
// left on the stand would float over the stand window the player opened.
void EndWithoutMarks() {
    TutorialManager::HideArrow();
    TutorialManager::OnEndTutorial();
}

// --- the market stand's guidance --------------------------------------------------------------

engine::Routine MarketStandSteps() {
    TutorialManager::SetCurrentTutorialType(Type::MarketStandTutorial);
    const StandTargets t = FindStandTargets();
    if (!t.complete()) {
        EndWithoutMarks();
        co_return;
    }
    SetCurtainTakesTaps(t.standUI, true);
    co_await TutorialManager::WaitCamera(t.stand->baseMapObjectBehaviour);
    if (!t.standObject()) {
        EndWithoutMarks();
        co_return;
    }
    TutorialManager::ShowArrowMap(t.standObject());

    // The player taps the stand.
    while (t.standUI && !t.standUI->isActive() && t.standObject() != nullptr) {
        co_await engine::NextFrame();
    }
    const engine::Ref<MarketStandLeftElementUIBehaviour> slot(
        Open(t.standUI) && t.standWindow ? t.standWindow->unlockedAndEmptyElement() : nullptr);
    if (!slot) {
        // Every slot is on sale, sold or locked: nothing to fill.
        EndWithoutMarks();
        co_return;
    }
    co_await WaitWhileShowing(t.standUI);
    if (!slot || !Open(t.standUI)) {
        EndWithoutMarks();
        co_return;
    }
    TutorialManager::ShowArrowUI(RectOfControl(*slot), SlotSide(*slot));
    // The slot's tap hands the stand window over to the goods chooser.
    co_await TutorialManager::WaitBaseUIHide(t.standUI);

    co_await WaitUntilOpen(t.chooserUI);
    const StandTab tab = MarketStandRightUIBehaviour::nonEmptyTab();
    if (!Open(t.chooserUI) || !t.chooser || tab == StandTab::None) {
        EndWithoutMarks();
        co_return;
    }
    t.chooser->selectedTab(tab);
    co_await WaitWhileShowing(t.chooserUI);
    ScrollRectUIBehaviour* list = t.chooser ? t.chooser->mainScrollRect.Get() : nullptr;
    if (ScrollRectElementUIBehaviour* first = list != nullptr ? list->firstElementOnPage() : nullptr) {
        TutorialManager::ShowArrowUI(RectOfControl(*first), Side::Left);
    }

    while (t.chooser && Open(t.chooserUI) && t.chooser->selectedElement() == nullptr) {
        co_await engine::NextFrame();
    }
    InputRangeUIBehaviour* price = t.chooser ? t.chooser->coinsInputRangeUI.Get() : nullptr;
    const engine::Ref<engine::Button> inc(price != nullptr ? price->incButton.Get() : nullptr);
    if (!t.chooser || !Open(t.chooserUI) || !inc) {
        EndWithoutMarks();
        co_return;
    }
    TutorialManager::ShowArrowUI(RectOfControl(*inc), NarrowScreen() ? Side::Top : Side::Right);

    // The "+" stops taking taps at the highest price.
    while (inc && inc->interactable() && Open(t.chooserUI)) {
        co_await engine::NextFrame();
    }
    engine::Button* sell = t.chooser ? t.chooser->sellButton.Get() : nullptr;
    if (sell == nullptr || !Open(t.chooserUI)) {
        EndWithoutMarks();
        co_return;
    }
    TutorialManager::ShowArrowUI(RectOfControl(*sell), Side::Right);
    co_await TutorialManager::WaitBaseUIHide(t.chooserUI);
    TutorialManager::OnEndTutorial();
}

// --- the guidance for a chosen good -----------------------------------------------------------

// Gives both windows back to the lock's ordinary rules.
void EndShowButton(const StandTargets& t) {
    TutorialManager::HideArrow();
    for (const engine::Ref<BaseUIBehaviour>& window : {t.standUI, t.chooserUI}) {
        if (window) {
            window->ignoreTutorial = false;
        }
        SetBackCurtainTakesTaps(window, true);
    }
    TutorialManager::OnEndTutorial();
    if (t.standUI) {
        t.standUI->SetInteractable(true);
    }
}

engine::Routine MarketStandShowButtonSteps(TaskEntity::Info info, std::string material_type) {
    TutorialManager::SetCurrentTutorialType(Type::MarketStandTutorial);
    const StandTargets t = FindStandTargets();
    const std::string& item = info.string_value;
    if (!t.complete()) {
        EndShowButton(t);
        co_return;
    }
    SetCurtainTakesTaps(t.standUI, true);
    co_await TutorialManager::WaitCamera(t.stand->baseMapObjectBehaviour);
    if (!t.standObject()) {
        EndShowButton(t);
        co_return;
    }
    TutorialManager::ShowArrowMap(t.standObject());

    // A lift of the finger anywhere but on the stand ends the guidance.
    co_await WaitPointerUp();
    if (!MarketStandLeftUIBehaviour::startUpdatingStorageData || !t.standUI) {
        EndShowButton(t);
        co_return;
    }
    t.standUI->ignoreTutorial = true;
    while (t.standUI && !t.standUI->isActive()) {
        co_await engine::NextFrame();
    }
    const engine::Ref<MarketStandLeftElementUIBehaviour> slot(
        Open(t.standUI) && t.standWindow ? t.standWindow->unlockedAndEmptyElement() : nullptr);
    if (!slot) {
        EndShowButton(t);
        co_return;
    }
    co_await WaitWhileShowing(t.standUI);
    const bool held = info.isGroup || StoragesManager::ItemCount(item) != 0;
    if (!slot || !Open(t.standUI) || !held || slot->m_RealNumber > kLastGuidedSlot) {
        EndShowButton(t);
        co_return;
    }
    SetBackCurtainTakesTaps(t.standUI, false);
    TutorialManager::ShowArrowUI(RectOfControl(*slot), SlotSide(*slot));

    // The stand window takes every tap now: only the pointed slot goes on.
    co_await WaitPointerUp();
    if (!slot || !slot->isOnClick || !t.chooser || t.chooser->slotNumber() != slot->m_RealNumber) {
        EndShowButton(t);
        co_return;
    }
    co_await TutorialManager::WaitBaseUIHide(t.standUI);
    if (t.chooserUI) {
        t.chooserUI->ignoreTutorial = true;
    }

    co_await WaitUntilOpen(t.chooserUI);
    if (!Open(t.chooserUI) || !t.chooser) {
        EndShowButton(t);
        co_return;
    }
    const StandTab tab = GoodsTab(item, material_type);
    t.chooser->selectedTab(tab);
    if (info.isGroup) {
        // A group names no single good to scroll to.
        EndShowButton(t);
        co_return;
    }
    const int index = IndexOf(t.chooser->mainScrollRectNameIds(), item);
    const engine::Ref<ScrollRectUIBehaviour> list(t.chooser->mainScrollRect.Get());
    if (list && index >= 0) {
        list->MoveToElement(index, true);
    }
    co_await WaitWhileShowing(t.chooserUI);
    SetBackCurtainTakesTaps(t.chooserUI, false);
    // The pointer comes a moment later, once the list has laid out its rows;
    // a guidance ended meanwhile shows none.
    const auto running = std::make_shared<bool>(true);
    if (TutorialManager* owner = TutorialManager::Singleton(); owner != nullptr && index >= 0) {
        owner->StartRoutine(MainManager::DelayedInvoke(
            [running, list, index] {
                ScrollRectElementUIBehaviour* row = *running && list ? list->GetElementByRealNumber(index) : nullptr;
                if (row == nullptr) {
                    return;
                }
                TutorialManager::ShowArrowUI(RectOfControl(*row), Side::Left);
                // The row keeps taking taps once the pointer has gone.
                TutorialManager::RemoveArrowGraphic(row->gameObject());
            },
            0.05f));
    }

    while (t.chooser && t.chooser->selectedElement() == nullptr && Open(t.chooserUI) && !t.chooserUI->isHiding() &&
           t.chooser->selectedTab() == tab && !PointerUpThisFrame()) {
        co_await engine::NextFrame();
    }
    *running = false;
    EndShowButton(t);
}

// --- the guidance outside the queue -----------------------------------------------------------

engine::Routine MarketStandGuidance(std::string name_id) {
    const StandTargets t = FindStandTargets();
    const engine::Ref<TutorialArrowUIBehaviour> arrow(HudArrow());
    if (!t.complete() || !arrow) {
        co_return;
    }
    const auto hide = [&arrow] {
        if (arrow) {
            arrow->Hide();
        }
    };
    const auto point = [&arrow](engine::GameObject& target, Side side) {
        if (arrow) {
            arrow->ShowUI(&target, side, TutorialArrowUIBehaviour::kEndless, TutorialManager::Pointer::Arrow, 0.f);
        }
    };
    co_await TutorialManager::WaitCamera(t.stand->baseMapObjectBehaviour);
    if (!t.standObject() || !arrow) {
        co_return;
    }
    arrow->ShowMap(t.standObject(), Side::Top, false, TutorialArrowUIBehaviour::kEndless,
                   TutorialManager::Pointer::Arrow, 0.f);
    SetCurtainTakesTaps(t.standUI, true);

    co_await WaitPointerUp();
    // The stand window shows once the storages have been read again; a touch
    // elsewhere meanwhile is the player going on without the guidance.
    bool touchedElsewhere = false;
    while (MarketStandLeftUIBehaviour::startUpdatingStorageData && t.standUI && !t.standUI->isActive()) {
        co_await engine::NextFrame();
        const CameraManager* camera = CameraManager::Singleton();
        if (camera == nullptr || camera->isPointerDownFrame) {
            touchedElsewhere = true;
            break;
        }
    }
    if (touchedElsewhere || !Open(t.standUI) || !t.standWindow) {
        hide();
        co_return;
    }
    const engine::Ref<MarketStandLeftElementUIBehaviour> slot(t.standWindow->unlockedAndEmptyElement());
    if (!slot) {
        hide();
        co_return;
    }
    co_await WaitWhileShowing(t.standUI);
    if (!slot || !Open(t.standUI)) {
        hide();
        co_return;
    }
    point(slot->gameObject(), SlotSide(*slot));

    co_await tutorial_steps::WaitPointer(true);
    hide();
    co_await WaitPointerUp();
    if (!t.standUI || !t.standUI->isHiding()) {
        co_return;
    }
    while (Open(t.standUI)) {
        co_await engine::NextFrame();
    }
    // The window queue brings the chooser in once the stand window is gone.
    co_await WaitWindowAppearance(t.chooserUI);
    if (!Open(t.chooserUI) || !t.chooser) {
        co_return;
    }
    const StandTab tab = MarketStandRightUIBehaviour::GetTab(name_id);
    if (tab == StandTab::None) {
        co_return;
    }
    t.chooser->selectedTab(tab);
    const int index = IndexOf(t.chooser->mainScrollRectNameIds(), name_id);
    const engine::Ref<ScrollRectUIBehaviour> list(t.chooser->mainScrollRect.Get());
    if (list && index >= 0) {
        list->MoveToElement(index, true);
    }
    while ((list && list->isMoving()) || (t.chooserUI && t.chooserUI->isShowing())) {
        co_await engine::NextFrame();
    }
    if (ScrollRectElementUIBehaviour* row = list && index >= 0 ? list->GetElementByRealNumber(index) : nullptr;
        row != nullptr && Open(t.chooserUI)) {
        point(row->gameObject(), Side::Left);
    }
    co_await tutorial_steps::WaitPointer(true);
    hide();
}

// --- the newspaper ----------------------------------------------------------------------------

engine::Routine NewspaperSteps() {
    TutorialManager::SetCurrentTutorialType(Type::NewspaperTutorial);
    co_await WaitWhileLoading();
    co_await engine::WaitForSeconds(0.6);

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<engine::GameObject> building(map != nullptr ? map->FindChild("outmap_newspaper") : nullptr);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<BaseUIBehaviour> newspaperUI(ui != nullptr ? ui->newspaperUI.Get() : nullptr);
    if (!building || !newspaperUI) {
        // No kiosk on this farm: a later start asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }
    TutorialManager::ShowTutorialUI(kNewspaperText, kNewspaperCharacter);
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (!building) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(engine::Ref<engine::Transform>(engine::Transform::Of(*building.Get())));
    if (!building) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    TutorialManager::ShowArrowMap(building.Get());

    while (newspaperUI && !newspaperUI->isActive() && building) {
        co_await engine::NextFrame();
    }
    // The pointer goes with the kiosk's tap: it would stand over the paper.
    TutorialManager::HideArrow();
    if (!Open(newspaperUI)) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    tutorial_mark::Store(&MainManager::UserInfo::newspaper_tutorial);
    TutorialManager::OnEndTutorial();
}

}  // namespace

TutorialRoutine TutorialManager::MarketStandTutorial() {
    return TutorialRoutine(MarketStandSteps(), "TutorialManager::MarketStandTutorial");
}

TutorialRoutine TutorialManager::MarketStandShowButton(const TaskEntity& task, const std::string& material_type) {
    return TutorialRoutine(MarketStandShowButtonSteps(task.info(), material_type),
                           "TutorialManager::MarketStandShowButton");
}

TutorialRoutine TutorialManager::MarketStandCoroutine(const std::string& name_id) {
    return TutorialRoutine(MarketStandGuidance(name_id), "TutorialManager::MarketStandCoroutine");
}

TutorialRoutine TutorialManager::NewspaperTutorial() {
    return TutorialRoutine(NewspaperSteps(), "TutorialManager::NewspaperTutorial");
}
