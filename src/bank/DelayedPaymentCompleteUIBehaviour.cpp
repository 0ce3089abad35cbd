/*
 * Shows the purchase-complete window on the farm, one record at a time. AddWindowToQueue starts
 * WaitForMoment, which waits for the body to load and for the farm to be free, then calls Set; Set
 * stores the record and shows the frame. OnEndShow passes the record to the body, whose animation
 * ends in CloseWindow, and that asks DelayedPaymentManager for the next record. windowData carries
 * the record from Set to OnEndShow and is cleared on closing.
 */
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "src/bank/DelayedPaymentCompletePrefabUI.h"
#include "src/bank/DelayedPaymentManager.h"
#include "src/bank/OfferRandomUIBehaviour.h"
#include "src/bank/OfferWithTimerUIBehaviour.h"
#include "src/bank/StartupPopupGate.h"
#include "src/core/MainManager.h"
#include "src/events/season/HolidayGiftManager.h"
#include "src/features/quests/DailyBonus5DayUIBehaviour.h"
#include "src/ui/UIManager.h"


DelayedPaymentCompleteUIBehaviour* DelayedPaymentCompleteUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->delayedPaymentCompleteUI.Get() : nullptr;
}

// Null while no body is loaded, and also when the loaded body is of another type, so callers have
// to check it.
DelayedPaymentCompletePrefabUI* DelayedPaymentCompleteUIBehaviour::body() const {
    return dynamic_cast<DelayedPaymentCompletePrefabUI*>(basePrefabWindow.Get());
}

void DelayedPaymentCompleteUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // The name is set before the base class initialises and before InitPrefabs below, so that both
    // find it in place.
    prefabName = kTemplate;
    BaseWindowUIBehaviour::Initialize(window);
    // Closed early the window would take the items' flight with it: it
    // closes only when the flight ends, so the frame's corner button goes
    // and with it the curtain tap and the device's back.
    if (engine::Button* corner = window.backButton.Get()) {
        corner->gameObject().SetActive(false);
    }
    window.backButton = nullptr;
    InitPrefabs();
}

BaseWindowPrefabUIBehaviour::InitData DelayedPaymentCompleteUIBehaviour::GetPrefabInitData() {
    BaseWindowPrefabUIBehaviour::InitData data = BaseWindowUIBehaviour::GetPrefabInitData();
    // Replaces the base's close action, so that the end of the body's animation leads to
    // CloseWindow, which also moves the queue on. The action gets a Ref to this window, not a bare
    // pointer.
    data.HideWindowAction = DelayedPaymentManager::HideWindowAction(
        engine::Ref<DelayedPaymentCompleteUIBehaviour>(this), &DelayedPaymentCompleteUIBehaviour::CloseWindow);
    return data;
}

bool DelayedPaymentCompleteUIBehaviour::IsFarmFree() {
    // Over any window (the bank is open when a purchase ends), once the
    // other start-up pop-ups are decided, and never during a tutorial.
    return StartupPopupGate::FarmFree() && !StartupPopupGate::TutorialBusy() &&
           OfferRandomUIBehaviour::isWindowChecked() && OfferWithTimerUIBehaviour::isWindowChecked() &&
           HolidayGiftManager::isWindowChecked();
}

void DelayedPaymentCompleteUIBehaviour::AddWindowToQueue(std::shared_ptr<BankManager::SavedPaymentOrderData> record) {
    if (!baseUI) {
        baseUI = GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    MainManager* main = MainManager::Singleton();
    if (main == nullptr) {
        return;
    }
    // The wait runs on MainManager rather than on this window, whose object is inactive while it
    // is closed.
    main->StartRoutine(WaitForMoment(engine::Ref<DelayedPaymentCompleteUIBehaviour>(this), std::move(record)));
}

engine::Routine DelayedPaymentCompleteUIBehaviour::WaitForMoment(
    engine::Ref<DelayedPaymentCompleteUIBehaviour> self, std::shared_ptr<BankManager::SavedPaymentOrderData> record) {
    const DelayedPaymentManager::MomentWait wait(record);
    DelayedPaymentManager::BodyLoad load;
    // These callbacks may be called after the window is destroyed, so each one tests the Ref
    // before using it.
    load.alive = [self] { return UIManager::Singleton() != nullptr && static_cast<bool>(self); };
    load.loaded = [self] { return self && self->isPrefabsInited(); };
    load.inProgress = [self] { return self && self->isPrefabInitInProgress; };
    load.start = [self] {
        if (self) {
            self->InitPrefabs();
        }
    };
    engine::Routine body = DelayedPaymentManager::AwaitBody(std::move(load), record);
    co_await std::move(body);
    while (true) {
        // Everything is checked again on each pass, since the scene, this window or the wait
        // itself may have ended during the frame just spent. An unloaded body ends the wait too.
        if (UIManager::Singleton() == nullptr || !self || !wait.valid() || !self->isPrefabsInited()) {
            co_return;
        }
        // The window before is still on its way out.
        const BaseUIBehaviour* frame = self->baseUI.Get();
        // Idle means fully closed: neither visible nor in transition. The next record can be
        // queued while the frame is still hiding, and this keeps it from being shown into that.
        const bool windowIdle = frame == nullptr || (!frame->isInTransition() && !frame->gameObject().activeSelf());
        if (IsFarmFree() && windowIdle && !DelayedPaymentManager::HeldByPackWindow(record)) {
            break;
        }
        co_await engine::NextFrame();
    }
    // One more frame passes after the moment is found, so the window and the wait have to be
    // tested again before use.
    co_await engine::NextFrame();
    if (!self || !wait.valid()) {
        co_return;
    }
    if (BaseUIBehaviour* frame = self->baseUI.Get()) {
        frame->CheckIsInitialized();
    }
    self->Set(std::move(record), false);
}

void DelayedPaymentCompleteUIBehaviour::Set(std::shared_ptr<BankManager::SavedPaymentOrderData> record,
                                            bool /*ignoreOpenWindow*/) {
    if (MainManager::Singleton() == nullptr || UIManager::Singleton() == nullptr) {
        return;
    }
    // A record already shown is not opened a second time, and one without items has nothing to
    // animate.
    if (!record || record->isShown || record->items.empty()) {
        return;
    }
    if (StartupPopupGate::TutorialBusy() || !DailyBonus5DayUIBehaviour::isDailyBonusInited()) {
        // The moment passed between the wait's check and now (a tutorial
        // began, the daily bonus was reset): the record is the queue's
        // current one and nothing else would show it, so it waits again.
        AddWindowToQueue(std::move(record));
        return;
    }
    // Stored before Show, because OnEndShow closes the window when it finds no record.
    windowData = std::move(record);
    if (BaseUIBehaviour* frame = baseUI.Get()) {
        frame->Show();
    }
}

// The animation starts once the frame has finished opening, not in Set. Without a record or a body
// nothing would ever call the close action, so the window closes itself here and the queue goes
// on.
void DelayedPaymentCompleteUIBehaviour::OnEndShow() {
    BaseWindowUIBehaviour::OnEndShow();
    DelayedPaymentCompletePrefabUI* shown = body();
    if (windowData && shown != nullptr) {
        shown->Set(windowData);
    } else {
        CloseWindow();
    }
}

void DelayedPaymentCompleteUIBehaviour::OnEndHide() { BaseWindowUIBehaviour::OnEndHide(); }

void DelayedPaymentCompleteUIBehaviour::CloseWindow() {
    // During a transition the call changes nothing: the record stays and the queue does not move.
    if (baseUI && baseUI->isInTransition()) {
        return;
    }
    windowData = nullptr;
    Close();
    // Comes after Close, so the next record's wait finds the frame hiding or hidden and holds
    // until it is idle.
    DelayedPaymentManager::StartShowNextDataCoroutine();
}
