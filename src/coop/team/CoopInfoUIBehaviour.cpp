/*
 * Opens the co-op info window and fills its card once the wanted co-op may be shown. Set finds the
 * window in the UI registry and passes the call to Open, which hides the card, notes the co-op in
 * m_Requested and reaches SetBase either directly or from the load's callback. PreInitialize and
 * Initialize prepare the window: they build the look if there is none, then wire the back button a
 * single time.
 */
#include "src/coop/team/CoopInfoUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/coop/team/CoopInfoWindowLook.h"
#include "src/coop/team/CoopUnlockedMyCoopPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUserActionsPopupUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/ui/UIManager.h"

CoopInfoUIBehaviour* CoopInfoUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->coopInfoUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CoopInfoUIBehaviour>() : nullptr;
}

CoopHouseBehaviour::UserPtr CoopInfoUIBehaviour::m_CoopUser() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership != nullptr ? membership->CurrentCoopUser() : nullptr;
}

bool CoopInfoUIBehaviour::Set(const CoopHouseBehaviour::CoopDataPtr& coopData, bool needShowParticipanceInEvent,
                              std::function<void()> backCallback, bool skipCheck) {
    CoopInfoUIBehaviour* window = Current();
    if (window == nullptr || coopData == nullptr) {
        return false;
    }
    window->Open(coopData, needShowParticipanceInEvent, std::move(backCallback), skipCheck);
    return true;
}

void CoopInfoUIBehaviour::Open(const CoopHouseBehaviour::CoopDataPtr& coopData, bool showParticipance,
                               std::function<void()> back, bool skipCheck) {
    // A card filled before the window's first show would be hidden again by it.
    if (BaseUIBehaviour* window = baseUI ? baseUI.Get() : GetComponent<BaseUIBehaviour>();
        window != nullptr && !window->isInited()) {
        window->Initialize();
    }
    backCallback = std::move(back);
    needShowParticipanceInEvent = showParticipance;
    // Has to be set before the load is asked for, because the callback compares its co-op with
    // this field. After asking for A and then B the field holds B, so A's late answer is dropped.
    m_Requested = coopData;
    ShowMainPanel(false);
    if (skipCheck) {
        SetBase(coopData);
    } else {
        // The callback keeps no ownership of the co-op and looks the window up again when it runs,
        // so either may be gone by then; in that case nothing is filled.
        const engine::Ref<CoopInfoUIBehaviour> self(this);
        const std::weak_ptr<CoopHouseBehaviour::CoopData> asked = coopData;
        coopData->CheckToLoadDataAndCallback(
            [self, asked] {
                CoopInfoUIBehaviour* window = self.Get();
                const auto coop = asked.lock();
                if (window != nullptr && coop != nullptr && window->m_Requested == coop) {
                    window->SetBase(coop);
                }
            },
            false, false);
    }
    // Shown without waiting for the load: until SetBase runs the player sees the window with its
    // card hidden. The object's name is the key the manager shows it by.
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
    if (CoopUserActionsPopupUIBehaviour* popup = CoopUserActionsPopupUIBehaviour::Current()) {
        popup->ResetParams();
    }
}

void CoopInfoUIBehaviour::SetBase(const CoopHouseBehaviour::CoopDataPtr& coopData) {
    // The co-op window's tab waits on the same co-op when it was just created.
    if (coopData != nullptr && coopData->memberCount() > 0) {
        CoopUnlockedUIBehaviour* coopWindow = CoopUnlockedUIBehaviour::Current();
        if (CoopUnlockedMyCoopPanelUIBehaviour* tab = coopWindow != nullptr ? coopWindow->myCoopPanel.Get() : nullptr) {
            tab->SetLoadingStatus(false);
        }
    }
    SetCard(coopData);
}

void CoopInfoUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    CoopInfoWindowLook::Build(window, *this);
    window.UpdateVisuals();
}

void CoopInfoUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A title text means the look exists already, so calling this again, as Initialize does,
    // builds nothing twice.
    if (!coopTitleText) {
        BuildLook(window);
        ShowMainPanel(false);
    }
}

void CoopInfoUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A window initialised without its pre-initialisation builds its look here.
    PreInitialize(window);
    InitializeCard(gameObject());
    if (m_Wired) {
        return;
    }
    // The subscriptions below must be made once. A second set would run the way back twice for one
    // tap.
    m_Wired = true;
    const engine::Ref<CoopInfoUIBehaviour> self(this);
    // The window's own back already hides it; the way back and the popup follow.
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            CoopInfoUIBehaviour* info = self.Get();
            if (info == nullptr) {
                return;
            }
            if (info->backCallback) {
                // Runs a copy, since the callback may open this window again and so replace
                // backCallback while it is still executing.
                const std::function<void()> callback = info->backCallback;
                callback();
            }
            if (BaseUIBehaviour* base = info->baseUI.Get()) {
                base->Hide();
            }
            CloseMemberPopupAtOnce();
        }));
    }
    m_Subscriptions.push_back(window.ShowCallback.Subscribe([] { MainManager::block_curtain_hide = false; }));
}
