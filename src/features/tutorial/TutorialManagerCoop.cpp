// The co-op's lessons: the co-op house's introduction when its level comes,
// and the weekly race pier's greeting when a new race starts for the
// player's co-op, each storing its mark in the user info at its end; and the
// guides a quest's task starts to show how one joins a co-op, visits a
// member or helps one. The guides store nothing and run whenever asked; they
// follow the player's own taps and go quietly as soon as he does something
// else than what they point at.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopInfo.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopQuest.h"
#include "src/coop/team/CoopSearchPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialMark.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::kCJKMinSize;
using tutorial_steps::Raised;
using tutorial_steps::TutorialWindow;
using tutorial_steps::HudArrow;
using tutorial_steps::WaitPointer;
using tutorial_steps::WaitPointerFromNow;
using tutorial_steps::WaitPointerUp;
using tutorial_steps::WaitWhileLoading;

using Type = TutorialManager::TutorialType;
using Side = TutorialManager::Side;

bool IsOpen(const engine::Ref<BaseUIBehaviour>& window) { return window && window->isActive(); }

// --- the co-op house ---------------------------------------------------------------------------

engine::Routine CoopHouseIntroduction() {
    TutorialManager::SetCurrentTutorialType(Type::CoopTutorial);
    co_await WaitWhileLoading();
    co_await engine::WaitForSeconds(0.6);

    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<engine::GameObject> house(map != nullptr ? map->FindChild("outmap_coop_house") : nullptr);
    UIManager* ui = UIManager::Singleton();
    CoopUnlockedUIBehaviour* coopWindow = ui != nullptr ? ui->coopUnlockedUIBehaviour.Get() : nullptr;
    const engine::Ref<BaseUIBehaviour> coopUI(coopWindow != nullptr ? coopWindow->baseUI.Get() : nullptr);
    const engine::Ref<BaseUIBehaviour> unlockUI(ui != nullptr ? ui->unlockUI.Get() : nullptr);
    if (!house || (!coopUI && !unlockUI)) {
        // No house on this farm: a farm that has one asks again.
        TutorialManager::OnEndTutorial();
        co_return;
    }

    const bool shrink = LocalizationManager::isCJKLang();
    const engine::Ref<TutorialUIBehaviour> window(TutorialWindow());
    if (shrink && window) {
        window->SetMinSize(kCJKMinSize);
    }
    TutorialManager::ShowTutorialUI("TUTORIAL_COOP_WINDOW_TEXT", "olivia");
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (shrink && window) {
        window->SetMinSize(-1);
    }
    if (!house) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    // The house stands under the text, as the window's bottom leaves room.
    co_await TutorialManager::WaitCamera(Raised(*house.Get(), 3.5f), 0.f);
    if (house) {
        TutorialManager::ShowArrowMap(house.Get(), Side::Top, false, 0.f, true);
    }

    // An open house shows the co-op window, one still locked its unlock window.
    const auto opened = [&] { return IsOpen(coopUI) || IsOpen(unlockUI); };
    while (house && (coopUI || unlockUI) && !opened()) {
        co_await engine::NextFrame();
    }
    TutorialManager::HideArrow();
    if (!opened()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    tutorial_mark::Store(&MainManager::UserInfo::coop_tutorial);
    TutorialManager::OnEndTutorial();
}

// --- the weekly race's pier --------------------------------------------------------------------

// The HUD hid its bottom icons while the greeting waited for its turn.
void ShowTheHudsBottomIcons() {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud == nullptr) {
        return;
    }
    hud->isShowBottomIcons = true;
    for (BaseEventIconUIBehaviour* icon : {hud->balloonSellerEventButton.Get(), hud->postmanEventButton.Get()}) {
        if (icon != nullptr) {
            icon->lastAlpha = 1.f;
        }
    }
    hud->UpdateBottomSideLeftCornerIconsPositions();
}

engine::Routine CoopEventGreeting() {
    TutorialManager::SetCurrentTutorialType(Type::CoopEventTutorial);
    co_await WaitWhileLoading();
    co_await engine::WaitForSeconds(0.6);

    const engine::Ref<CoopEventBehaviour> pier(CoopEventBehaviour::Pier());
    const std::shared_ptr<CoopEventBehaviour::Data> event = CoopEventBehaviour::data;
    if (!pier || !event) {
        // No race to greet: the event's next data asks again.
        ShowTheHudsBottomIcons();
        TutorialManager::OnEndTutorial();
        co_return;
    }

    TutorialManager::ShowTutorialUIBase(event->introText, "COOP_EVENT_GREETINGS_WINDOW_INTRO_TEXT", "ben");
    co_await TutorialManager::WaitTutorialUIVisitorHack();
    if (!pier) {
        ShowTheHudsBottomIcons();
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitCamera(Raised(pier->gameObject(), 4.5f), 0.f);
    if (pier) {
        TutorialManager::ShowArrowMap(&pier->gameObject(), Side::Top, false, 0.f, true);
    }

    co_await WaitPointerUp();
    TutorialManager::HideArrow();
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->coop_event_start_eid = event->id;
        MainManager::myUserInfo->coop_event_end_ts = event->endTime;
    }
    WWWManager::Singleton().SendUser();
    const int timeWaitStart = static_cast<int>(std::floor(TimeManager::time()));

    // A tap on the pier while its data reloads opens its window only once
    // the answer is in: the lesson holds the controls until then, for a while.
    if (WWWManager::Singleton().IsCoopEventDataUpdating()) {
        UIManager* ui = UIManager::Singleton();
        const engine::Ref<BaseUIBehaviour> eventUI(ui != nullptr ? ui->coopEventUI.Get() : nullptr);
        const engine::Ref<BaseUIBehaviour> leagueUI(ui != nullptr ? ui->coopChangeLeagueUI.Get() : nullptr);
        const int maxWait = MainManager::settings ? MainManager::settings->max_tutorial_wait : 3;
        while (!IsOpen(eventUI) && !IsOpen(leagueUI) &&
               static_cast<int>(std::floor(TimeManager::time())) - timeWaitStart < maxWait) {
            co_await engine::NextFrame();
        }
    }
    ShowTheHudsBottomIcons();
    TutorialManager::OnEndTutorial();
}

// --- the co-op guides --------------------------------------------------------------------------

enum class Guide { Join, Visit, Help };

using CoopTab = CoopUnlockedUIBehaviour::SelectedTab;

bool IsClosing(const BaseUIBehaviour& window) { return window.isHiding(); }

// The pointer on a window element, drawn by the pointer itself: no tutorial
// holds the controls, so nothing is to be made touchable.
void PointAtElement(engine::GameObject& element) {
    if (TutorialArrowUIBehaviour* arrow = HudArrow()) {
        arrow->ShowUI(&element, TutorialArrowUIBehaviour::Side::Left, TutorialArrowUIBehaviour::kEndless,
                      TutorialArrowUIBehaviour::Pointer::Arrow, 0.f);
    }
}

void HideElementPointer() {
    if (TutorialArrowUIBehaviour* arrow = HudArrow()) {
        arrow->Hide();
    }
}

// The row the guide leads to, or -1: an open co-op with room for the join,
// the first member other than the player for the visit and the help.
int RowOf(Guide guide, CoopUnlockedUIBehaviour& coopWindow) {
    if (guide == Guide::Join) {
        const CoopSearchPanelUIBehaviour* search = coopWindow.searchPanel.Get();
        if (search == nullptr) {
            return -1;
        }
        const int maxMembers = CoopHouseBehaviour::info() ? CoopHouseBehaviour::info()->maxMemberCount : 0;
        const auto& coops = search->mainScrollRectCoopDatas();
        for (std::size_t i = 0; i < coops.size(); ++i) {
            const auto& coop = coops[i];
            if (coop && coop->inviteType && coop->inviteType->type == CoopHouseBehaviour::InviteTypes::Open &&
                coop->memberCount() < maxMembers) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    const CoopUnlockedMyCoopPanelUIBehaviour* panel = coopWindow.myCoopPanel.Get();
    if (panel == nullptr) {
        return -1;
    }
    const auto& members = panel->mainScrollRectUserList();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i] && members[i]->uid != WWWRequestManager::myUID) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ScrollRectUIBehaviour* ListOf(Guide guide, CoopUnlockedUIBehaviour& coopWindow) {
    if (guide == Guide::Join) {
        return coopWindow.searchPanel ? coopWindow.searchPanel->mainScrollRect.Get() : nullptr;
    }
    return coopWindow.myCoopPanel ? coopWindow.myCoopPanel->membersScrollRect.Get() : nullptr;
}

bool VisitsACoopMember() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visiting == MainManager::Visiting::Coop;
}

// What the visited member's farm needs help with, once its objects stand.
engine::Transform* HelpTarget() {
    const auto& info = CoopHouseBehaviour::info();
    const CoopHouseBehaviour::CoopQuest* quest = info ? info->questData.get() : nullptr;
    return quest != nullptr ? quest->GetMapObject() : nullptr;
}

engine::Routine CoopGuideSteps(Guide guide) {
    TutorialManager::SetCurrentTutorialType(Type::CoopTutorial);
    if (guide == Guide::Help && WWWManager::IsVisiting()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    MapObjectsManager* map = MapObjectsManager::Singleton();
    const engine::Ref<CoopHouseBehaviour> house(map != nullptr ? map->coopHouseBehaviour.Get() : nullptr);
    engine::GameObject* houseChild = map != nullptr ? map->FindChild("outmap_coop_house") : nullptr;
    const engine::Ref<engine::GameObject> houseObject(houseChild != nullptr ? houseChild
                                                      : house                ? &house->gameObject()
                                                                             : nullptr);
    UIManager* ui = UIManager::Singleton();
    const engine::Ref<CoopUnlockedUIBehaviour> coopWindow(ui != nullptr ? ui->coopUnlockedUIBehaviour.Get() : nullptr);
    const engine::Ref<CoopUserActionsPopupUIBehaviour> popup(ui != nullptr ? ui->coopUserActionsPopupUI.Get()
                                                                           : nullptr);
    if (!houseObject || !coopWindow || !coopWindow->baseUI) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    const engine::Ref<BaseUIBehaviour> coopUI(coopWindow->baseUI.Get());
    co_await TutorialManager::WaitCamera(engine::Ref<engine::Transform>(engine::Transform::Of(*houseObject.Get())));
    if (!houseObject) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    TutorialManager::ShowArrowMap(houseObject.Get(), Side::Top, false, 0.f, true);
    TutorialManager::RemoveArrowCollider(*houseObject.Get());

    // The player's tap: on the house the co-op window comes (after a reload
    // of the co-op's data, when one was due); anywhere else the guide goes.
    co_await WaitPointerUp();
    TutorialManager::HideArrow();
    const bool inACoop = CoopHouseBehaviour::data && CoopHouseBehaviour::data->HasCoop();
    const bool opening = coopUI && coopUI->isActive() && coopUI->isShowing();
    if (!(opening || WWWManager::Singleton().IsCoopDataUpdating()) || inACoop != (guide != Guide::Join)) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await TutorialManager::WaitBaseUIShow(coopUI);
    if (!coopWindow || !coopUI) {
        TutorialManager::OnEndTutorial();
        co_return;
    }

    if (coopWindow->selectedTab() != (guide == Guide::Join ? CoopTab::Search : CoopTab::MyCoop)) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    const int row = RowOf(guide, *coopWindow.Get());
    engine::Ref<ScrollRectUIBehaviour> list(ListOf(guide, *coopWindow.Get()));
    if (row < 0 || !list) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    list->MoveToElement(row, true);
    while (list && coopUI && (list->isMoving() || coopUI->isShowing())) {
        co_await engine::NextFrame();
    }
    ScrollRectElementUIBehaviour* element = list ? list->GetElementByRealNumber(row) : nullptr;
    if (!list || !list->isIdle() || element == nullptr || !coopUI || !coopUI->isActive() || IsClosing(*coopUI.Get())) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    PointAtElement(element->gameObject());
    co_await WaitPointerUp();
    HideElementPointer();

    if (guide == Guide::Join) {
        // The row's tap shows the co-op's details, loading them first.
        if (!coopWindow || !coopUI || !coopUI->isActive() || IsClosing(*coopUI.Get()) ||
            (coopWindow->selectedTab() != CoopTab::Details && coopWindow->selectedTab() != CoopTab::Loading)) {
            TutorialManager::OnEndTutorial();
            co_return;
        }
        while (coopWindow && coopWindow->selectedTab() == CoopTab::Loading) {
            co_await engine::NextFrame();
        }
        CoopUnlockedMyCoopPanelUIBehaviour* panel = coopWindow ? coopWindow->myCoopPanel.Get() : nullptr;
        if (!coopWindow || coopWindow->selectedTab() != CoopTab::Details || panel == nullptr || !panel->joinButton) {
            TutorialManager::OnEndTutorial();
            co_return;
        }
        PointAtElement(panel->joinButton->gameObject());
        co_await WaitPointerFromNow(true);
        HideElementPointer();
        TutorialManager::OnEndTutorial();
        co_return;
    }

    // The member's row opens his actions, the visit among them.
    if (!popup || !popup->gameObject().activeInHierarchy() || !popup->visitButton ||
        !popup->visitButton->gameObject().activeInHierarchy()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await engine::WaitForSeconds(0.15);
    if (!popup || !popup->visitButton) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    PointAtElement(popup->visitButton->gameObject());
    if (guide == Guide::Visit) {
        co_await WaitPointerFromNow(false);
        HideElementPointer();
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await WaitPointer(false);
    HideElementPointer();
    while (popup && popup->isOnVisit) {
        co_await engine::NextFrame();
    }
    if (!VisitsACoopMember()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    co_await WaitWhileLoading();
    if (!VisitsACoopMember()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    // The farm is placed in two passes: what lies off screen comes after the
    // loading is over, so a target not found yet may still be on its way.
    engine::Transform* target = HelpTarget();
    while (target == nullptr) {
        const MainManager* main = MainManager::Singleton();
        // A way home meanwhile places the own farm: nothing there to help.
        if (main == nullptr || !main->isVisitRunning() || !VisitsACoopMember()) {
            break;
        }
        co_await engine::NextFrame();
        target = VisitsACoopMember() ? HelpTarget() : nullptr;
    }
    if (target == nullptr || !VisitsACoopMember()) {
        TutorialManager::OnEndTutorial();
        co_return;
    }
    const engine::Ref<engine::GameObject> help(&target->gameObject());
    co_await TutorialManager::WaitCamera(engine::Ref<engine::Transform>(target), 0.f);
    if (help) {
        TutorialManager::ShowArrowMap(help.Get(), Side::Top, false, 0.f, true);
        TutorialManager::RemoveArrowCollider(*help.Get());
    }
    co_await WaitPointerUp();
    TutorialManager::HideArrow();
    TutorialManager::OnEndTutorial();
}

}  // namespace

TutorialRoutine TutorialManager::CoopTutorial() {
    return TutorialRoutine(CoopHouseIntroduction(), "TutorialManager::CoopTutorial");
}

TutorialRoutine TutorialManager::CoopEventTutorial() {
    return TutorialRoutine(CoopEventGreeting(), "TutorialManager::CoopEventTutorial");
}

TutorialRoutine TutorialManager::CoopJoinShowButtonCoroutine() {
    return TutorialRoutine(CoopGuideSteps(Guide::Join), "TutorialManager::CoopJoinShowButtonCoroutine");
}

TutorialRoutine TutorialManager::CoopMemberVisitShowButtonCoroutine() {
    return TutorialRoutine(CoopGuideSteps(Guide::Visit), "TutorialManager::CoopMemberVisitShowButtonCoroutine");
}

TutorialRoutine TutorialManager::CoopMemberHelpShowButtonCoroutine() {
    return TutorialRoutine(CoopGuideSteps(Guide::Help), "TutorialManager::CoopMemberHelpShowButtonCoroutine");
}
