/*
 * Fills the requests tab from the shared co-op data and decides what a tap on the add button does.
 * UpdateDonatedCount rebuilds the list, picks out the player's own request and shows the donations
 * left; UpdateRequests then derives the time text and the button's state from that request and the
 * join restriction. Set runs both when the tab is opened, and Update repeats only the timer part
 * when the second changes. The own request in m_Request links these steps, so it has to be
 * refreshed before the timer or the tap rules read it.
 */
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/team/CoopData.h"
#include "src/coop/team/CoopInfo.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/TimeManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/core/MainManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using Roles = CoopHouseBehaviour::UserRoles;

// The restriction when the co-op event's configuration is not loaded.
constexpr int kDefaultJoinRestriction = 86400;
constexpr int kCollectFirstFontSize = 34;
constexpr int kReplaceFontSize = 40;
constexpr float kCollectFirstTime = 2.0f;

// Falls back to 1 without a UI manager or a canvas, so offsets multiplied by it stay usable.
float MainCanvasScale() {
    UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

void CoopUnlockedRequestsPanelUIBehaviour::Initialize() {
    if (engine::Button* button = addRequestButton.Get()) {
        // The handler holds a Ref instead of a bare this, so a tap that arrives after the panel is
        // gone finds null and does nothing.
        const engine::Ref<CoopUnlockedRequestsPanelUIBehaviour> self(this);
        m_AddClick = button->onClick().Subscribe([self] {
            if (CoopUnlockedRequestsPanelUIBehaviour* panel = self.Get()) {
                panel->AddRequestClick();
            }
        });
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_REQUEST_BUTTON"));
    }
}

// The order matters. UpdateDonatedCount sets the m_Request that UpdateRequests reads, and it also
// resets m_RefreshedSecond, so the current second is stored last; otherwise the next frame would
// repeat the work.
void CoopUnlockedRequestsPanelUIBehaviour::Set() {
    UpdateDonatedCount(true);
    UpdateRequests();
    m_RefreshedSecond = static_cast<long long>(std::floor(TimeManager::currentTime()));
}

void CoopUnlockedRequestsPanelUIBehaviour::UpdateDonatedCount(bool scroll) {
    const auto& data = CoopHouseBehaviour::data;
    const auto coop = data != nullptr ? data->CurrentCoop() : nullptr;
    const auto me = data != nullptr ? data->CurrentCoopUser() : nullptr;
    mainScrollRequestList.clear();
    if (coop != nullptr) {
        for (const auto& [uid, request] : coop->requestDictionary) {
            // A member who left takes his request with him.
            if (!request || request->sname.empty() || request->requestedCount <= 0 || !request->user ||
                request->user->coopId != coop->coopId) {
                continue;
            }
            // The own request stays until all of it is collected, the others only until all of it
            // is donated. With 10 requested, 10 donated and 6 collected, the player still sees his
            // own, while another member's would be gone. Inserting at the front puts the own one
            // first whatever the dictionary's order.
            if (me != nullptr && request->user == me) {
                if (request->collectedCount < request->requestedCount) {
                    mainScrollRequestList.insert(mainScrollRequestList.begin(), request);
                }
            } else if (request->donatedCount < request->requestedCount) {
                mainScrollRequestList.push_back(request);
            }
        }
    }
    if (ScrollRectUIBehaviour* list = requestsScrollRect.Get()) {
        if (!list->isInited()) {
            list->Initialize();
        }
        // The flag is changed just for the count assignment and then gets its former value back,
        // so the list's own setting survives. An empty list has no position worth keeping, so it
        // may go to the start even when scroll is false.
        const bool before = list->dontScrollToStartOnReset;
        list->dontScrollToStartOnReset = !scroll && list->realElementsCount() > 0;
        list->realElementsCount(static_cast<int>(mainScrollRequestList.size()));
        list->dontScrollToStartOnReset = before;
    }
    // Taken from the co-op and not from the filtered list: a fully collected request is missing
    // there, yet its free-request timer still counts.
    m_Request = coop != nullptr && me != nullptr ? coop->GetRequest(me) : nullptr;
    // The own request may be another by now: the timers follow on the next frame.
    m_RefreshedSecond = -1;
    const auto& info = CoopHouseBehaviour::info();
    const int most = info ? info->maxDonateCount : 20;
    const int given = coop != nullptr ? coop->GetUserDonatedCount(WWWRequestManager::myUID) : 0;
    // With a limit of 20 and 18 given, 2 are left. At 20 or more the result is 0 or negative, and
    // both show the limit text.
    const int left = most - given;
    BuiltInLook::SetText(donatedText.Get(),
                         left < 1 ? LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_DONATE_TEXT_LIMIT")
                                  : LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_DONATE_TEXT", left));
}

// Without a user record or a positive join time there is no restriction, and owners, deputies and
// elders are exempt. For a plain member who joined at 1000000 with a restriction of 86400, the
// result is 36400 at time 1050000 and 0 from 1086400 on.
double CoopUnlockedRequestsPanelUIBehaviour::JoinRestrictionLeft() {
    const auto& data = CoopHouseBehaviour::data;
    const auto me = data != nullptr ? data->CurrentCoopUser() : nullptr;
    if (me == nullptr || me->joinCoopTime <= 0) {
        return 0.0;
    }
    const Roles role = me->roleType();
    if (role == Roles::Owner || role == Roles::Deputy || role == Roles::Elder) {
        return 0.0;
    }
    const auto& event = CoopEventBehaviour::info();
    const int restriction = event ? event->requestJoinRestrictTime : kDefaultJoinRestriction;
    const double left = static_cast<double>(me->joinCoopTime) + restriction - TimeManager::currentTime();
    return left > 0.0 ? left : 0.0;
}

// The join restriction goes first: it disables the button and takes over the time text. The
// free-request timer changes just the text, so the button stays usable while that one runs.
void CoopUnlockedRequestsPanelUIBehaviour::UpdateRequests() {
    const double restricted = JoinRestrictionLeft();
    engine::Button* add = addRequestButton.Get();
    if (restricted > 0.0) {
        if (add != nullptr) {
            add->SetInteractable(false);
        }
        BuiltInLook::SetText(timeText.Get(),
                             LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_JOIN_TIME_RESTRICT_TEXT",
                                                          MainManager::SecondsToTimeLapseHMS(restricted)));
        return;
    }
    if (add != nullptr) {
        add->SetInteractable(true);
    }
    // Without an own request there is nothing to wait for, so the text says a request is free.
    const double left = m_Request != nullptr ? m_Request->FreeRequestLeft() : 0.0;
    BuiltInLook::SetText(timeText.Get(),
                         left > 0.0 ? LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_TIME_TEXT",
                                                                   MainManager::SecondsToTimeLapseHMS(left))
                                    : LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_FREE_REQUEST_TEXT"));
}

void CoopUnlockedRequestsPanelUIBehaviour::Update() {
    // Both timers count whole seconds: within one nothing they show can change.
    const auto second = static_cast<long long>(std::floor(TimeManager::currentTime()));
    // Compared for equality and not for order, so a clock that steps back also refreshes the
    // texts.
    if (second == m_RefreshedSecond) {
        return;
    }
    m_RefreshedSecond = second;
    UpdateRequests();
}

// A tap has three outcomes, tested in this order: a hint to collect first, a question before
// replacing an unfinished request, or the add-request tab at once.
void CoopUnlockedRequestsPanelUIBehaviour::AddRequestClick() {
    CoopUnlockedUIBehaviour* window = CoopUnlockedUIBehaviour::Current();
    if (window == nullptr) {
        return;
    }
    const RequestPtr& own = m_Request;
    // The later conditions test this first, so own is not dereferenced when it is null.
    const bool asking = own != nullptr && !own->sname.empty() && own->requestedCount > 0;
    UIManager* ui = UIManager::Singleton();
    // With 5 donated and 3 collected, 2 items still wait for the player, so the tap ends in the
    // hint and no new request can be started from here.
    if (asking && own->collectedCount < own->donatedCount) {
        HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
        if (hud != nullptr && addRequestButton) {
            hud->InstateFlying(LocalizationManager::GetText("COOP_WINDOW_REQUEST_LIST_COLLECT_BEFORE_CREATE_TEXT"),
                               &addRequestButton->gameObject(), {-70.0f, 65.0f * MainCanvasScale()},
                               kCollectFirstFontSize, kCollectFirstTime, std::string());
        }
        return;
    }
    // Reached only when nothing waits to be collected. With 10 requested, 5 donated and 5
    // collected the player has to confirm; with all 10 donated and collected the tap goes straight
    // to the tab.
    if (asking && own->donatedCount < own->requestedCount) {
        MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogOverUI.Get() : nullptr;
        if (dialog == nullptr) {
            return;
        }
        // The answer comes later, when the window may no longer exist, so the callback checks a
        // Ref.
        const engine::Ref<CoopUnlockedUIBehaviour> target(window);
        dialog->Set({}, LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST"),
                    LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_YES"),
                    LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_NO"),
                    [target] {
                        if (CoopUnlockedUIBehaviour* w = target.Get()) {
                            w->ShowAddRequestPanel();
                        }
                    },
                    {}, {}, true, {}, {}, kReplaceFontSize, false);
        ui->Show(dialog->gameObject().name());
        return;
    }
    window->selectedTab(CoopUnlockedUIBehaviour::SelectedTab::AddRequest);
}
