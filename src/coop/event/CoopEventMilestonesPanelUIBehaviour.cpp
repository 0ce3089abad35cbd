/*
 * Drives the milestones tab: it sizes the list for the number of milestones, picks the status
 * sentence and runs the paid shuffle. Set takes the current event record and its milestone list,
 * and the list's rows are bound from that. A confirmed shuffle takes the rubies, raises
 * isWaitShuffleData, sends the request and leaves the redraw to UpdateCoroutine, which waits for
 * both the answer and a minimum time. Collects in flight are kept in m_CollectsAwaited and block a
 * shuffle for as long as one is open.
 */
#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/event/CoopEventMilestone.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using EventState = CoopEventBehaviour::EventState;

// Both the price label and the amount taken come from here; without event info the price is 0.
int ShufflePrice() {
    const auto& info = CoopEventBehaviour::info();
    return info ? info->shuffleMilestones : 0;
}

}  // namespace

// Clamps to 1..5, so an empty list still gets one column and the layout never works with zero.
int CoopEventMilestonesPanelUIBehaviour::ColumnsFor(int n) { return n >= 5 ? 5 : std::max(n, 1); }

// The result is a margin added to the view's width, not a width in itself, and is negative below
// five milestones. For n = 3 it is (900 - 1520) / 4 = -155, which narrows the content; for n = 1
// it is (300 - 1520) / 2 = -610. From five on, a fixed 180 widens the content beyond the view.
int CoopEventMilestonesPanelUIBehaviour::ContentWidthFor(int n) {
    if (n >= 5) {
        return 180;
    }
    const int columns = ColumnsFor(n);
    return (columns * 300 - 1520) / (columns + 1);
}

void CoopEventMilestonesPanelUIBehaviour::Initialize() {
    BuiltInLook::SetText(shuffleButtonText.Get(),
                         LocalizationManager::GetText("COOP_EVENT_WINDOW_MILESTONE_PANEL_SHUFFLE_BUTTON"));
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        // The button's first tap only asks for confirmation; Shuffle runs through this callback.
        // The lambda holds a plain this, so it must not be called once the tab is gone.
        approve->Initialize([this] { Shuffle(); });
    }
}

void CoopEventMilestonesPanelUIBehaviour::ApplyColumns(int n) {
    ScrollRectUIBehaviour* list = rewardsScrollRect.Get();
    if (list == nullptr) {
        return;
    }
    const int columns = ColumnsFor(n);
    // Column count alone decides the layout, because five columns occur exactly when n >= 5. Going
    // from 6 to 8 milestones therefore returns here and keeps the list as it is, while 4 to 5
    // rebuilds it.
    if (list->isInited() && list->elementsCount.x == columns) {
        return;
    }
    const bool scrolling = n >= 5;
    list->elementsCount.x = columns;
    list->offStart = scrolling ? 15.0f : 0.0f;
    list->offEnd = scrolling ? 195.0f : 0.0f;
    // Zero sensitivity keeps a list that fits entirely in view from being dragged.
    list->sensitivity = scrolling ? engine::Vector2{1.0f, 0.0f} : engine::Vector2{0.0f, 0.0f};
    if (engine::RectTransform* content = list->contentRectTransform.Get()) {
        content->SetAnchoredPosition({scrolling ? 90.0f : 0.0f, content->anchoredPosition().y});
        // The content width is a margin on the list's own width.
        const engine::RectTransform* view = list->scrollRectTransform.Get();
        // The view's width is preferred because the content's own width already includes the
        // margin of an earlier call, which would otherwise add up.
        const float width = view != nullptr ? view->rect().width : content->rect().width;
        content->SetSizeDelta({width + static_cast<float>(ContentWidthFor(n)), content->sizeDelta().y});
    }
    // Count, offsets and content size are set before this point so that the list is built from the
    // new values.
    if (list->isInited()) {
        list->ReInitialize();
    } else {
        list->Initialize();
    }
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        if (BaseUIBehaviour* base = window->baseUI.Get()) {
            base->UpdateVisuals();
        }
    }
}

void CoopEventMilestonesPanelUIBehaviour::Set() {
    // The local copy keeps the record alive for the whole call even if the static one is replaced
    // meanwhile.
    const std::shared_ptr<CoopEventBehaviour::Data> record = CoopEventBehaviour::data;
    if (!record) {
        return;
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
    currentEvent = record;
    mainScrollRectList = record->GetMilestoneList();
    // Reopening the tab after the minimum wait clears the flag even without an answer, so the
    // slots cannot stay waiting for good. With a wait started at 100 and waitTime 1, a Set at
    // 101.5 clears it and one at 100.5 does not.
    if (lastStartWaitTime + waitTime < TimeManager::currentTime()) {
        isWaitShuffleData = false;
    }
    const int n = static_cast<int>(mainScrollRectList.size());
    // Has to come before realElementsCount, since the first call is what initialises the list;
    // mainScrollRectList is already replaced by then, so rows bind to the new milestones.
    ApplyColumns(n);
    if (ScrollRectUIBehaviour* list = rewardsScrollRect.Get()) {
        list->gameObject().SetActive(true);
        UpdateRewardCount();
        list->realElementsCount(n);
    } else {
        UpdateRewardCount();
    }
    BuiltInLook::SetText(shuffleButtonCountText.Get(), std::to_string(ShufflePrice()));
}

bool CoopEventMilestonesPanelUIBehaviour::AnySlotTaken() const {
    return currentEvent && currentEvent->currentUserEventData &&
           !currentEvent->currentUserEventData->collectedMilestoneSlotsDict.empty();
}

void CoopEventMilestonesPanelUIBehaviour::UpdateRewardCount() {
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        window->UpdateMilestoneIndicator();
    }
    if (currentEvent) {
        const EventState state = currentEvent->state();
        if (state == EventState::Active) {
            BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText(
                                                            "COOP_EVENT_WINDOW_MILESTONE_PANEL_DESCRIPTION_EVENT_ACTIVE"));
        } else if (state == EventState::Rewarding) {
            // The over-text stays while picks remain: 3 reached and 1 collected selects it, 3 and
            // 3 selects the no-milestones text, and so does 0 reached. States other than Active
            // and Rewarding leave the previous sentence in place.
            const int points = currentEvent->GetTotalCoopPoints();
            const int reached = currentEvent->GetReachedMilestonesCount();
            const int collected =
                currentEvent->currentUserEventData
                    ? static_cast<int>(currentEvent->currentUserEventData->collectedMilestoneSlotsDict.size())
                    : 0;
            const char* key = collected < reached ? "COOP_EVENT_WINDOW_MILESTONE_PANEL_DESCRIPTION_EVENT_OVER"
                                                  : "COOP_EVENT_WINDOW_MILESTONE_PANEL_DESCRIPTION_EVENT_OVER_NO_MILESTONES";
            BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText(key, points));
        }
    }
    CheckShuffleButton();
}

void CoopEventMilestonesPanelUIBehaviour::CheckShuffleButton() {
    engine::Button* button = shuffleButton.Get();
    if (button == nullptr) {
        return;
    }
    // Two separate decisions: a running shuffle or an open collect only greys the button out,
    // while the event state and an already taken slot decide whether it is visible.
    button->SetInteractable(!isWaitShuffleData && !AnyCollectAwaited());
    const bool shown = currentEvent && currentEvent->state() == EventState::Rewarding && !AnySlotTaken();
    button->gameObject().SetActive(shown);
}

void CoopEventMilestonesPanelUIBehaviour::CollectSent(const std::string& eid, int milestoneNumber) {
    // A set, so sending the same pair twice leaves one entry and a single answer clears it. Each
    // CollectSent needs a CollectAnswered on failure too, or the shuffle stays blocked.
    m_CollectsAwaited.emplace(eid, milestoneNumber);
}

void CoopEventMilestonesPanelUIBehaviour::CollectAnswered(const std::string& eid, int milestoneNumber) {
    m_CollectsAwaited.erase({eid, milestoneNumber});
}

bool CoopEventMilestonesPanelUIBehaviour::IsCollectAwaited(const std::string& eid, int milestoneNumber) const {
    return m_CollectsAwaited.count({eid, milestoneNumber}) > 0;
}

void CoopEventMilestonesPanelUIBehaviour::Shuffle() {
    // A confirmation begun before a pick must not spend once the pick is out.
    if (AnyCollectAwaited()) {
        return;
    }
    // The rubies are taken before the request goes out; when there are too few, nothing is sent.
    if (!ProfileManager::TryTakeItem("ruby", ShufflePrice(), true)) {
        // The bank opened on rubies over the farm.
        MainManager::block_curtain_hide = true;
        if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
            if (BaseUIBehaviour* base = window->baseUI.Get()) {
                base->Hide();
            }
        }
        return;
    }
    // Ends an earlier wait so that two loops never redraw the same tab.
    engine::RoutineScheduler::Stop(waitCoroutine);
    waitCoroutine = {};
    engine::Ref<CoopEventMilestonesPanelUIBehaviour> self(this);
    if (UIManager* ui = UIManager::Singleton()) {
        waitCoroutine = ui->StartRoutine(UpdateCoroutine(self));
    } else {
        waitCoroutine = StartRoutine(UpdateCoroutine(self));
    }
}

// The Ref is passed by value and lives in the coroutine's frame, so it stays usable after Shuffle
// returns. The tab may be destroyed during any wait, which is why it is fetched again after a
// suspension.
engine::Routine CoopEventMilestonesPanelUIBehaviour::UpdateCoroutine(
    engine::Ref<CoopEventMilestonesPanelUIBehaviour> panel) {
    if (!panel) {
        co_return;
    }
    panel->lastStartWaitTime = TimeManager::currentTime();
    // Raised before the refresh below, so that the button greys out and the rows rebind while the
    // shuffle is already marked as waiting.
    panel->isWaitShuffleData = true;
    panel->UpdateAfterShuffle();
    const std::string eid =
        panel->currentEvent ? panel->currentEvent->id : std::string();
    WWWManager::Singleton().CoopEvent_MilestoneShuffle(
        eid, 0, 0,
        [panel](const engine::JSONNode& answer) {
            if (CoopEventMilestonesPanelUIBehaviour* tab = panel.Get()) {
                tab->OnShuffle(answer);
            }
        },
        [panel] {
            // Turned down: the slots stay; the re-synchronisation that
            // follows gives the rubies back.
            if (CoopEventMilestonesPanelUIBehaviour* tab = panel.Get()) {
                tab->isWaitShuffleData = false;
            }
        });
    // The least wait sums the frames' time: the shuffle's answer re-synchronises
    // the server clock, and a clock set back would hold the slots waiting, or
    // one set forward would cut the wait short.
    double waited = 0;
    while (true) {
        co_await engine::Wait::EndOfFrame();
        CoopEventMilestonesPanelUIBehaviour* tab = panel.Get();
        if (tab == nullptr) {
            co_return;
        }
        // Both conditions must hold: an answer after 0.2 s still keeps the slots waiting until
        // about 1 s, and one after 2.5 s ends the wait at the next check. A refusal lowers the
        // flag as well, so it ends the same way with the old slots.
        if (!tab->isWaitShuffleData && waited >= tab->waitTime) {
            tab->UpdateAfterShuffle();
            tab->waitCoroutine = {};
            co_return;
        }
        waited += engine::Time::deltaTime();
        co_await engine::Wait::Frames(1);
    }
}

void CoopEventMilestonesPanelUIBehaviour::OnShuffle(const engine::JSONNode& jsonNode) {
    // Lowered first, so that an answer without milestones also ends the wait. The new slots are
    // only stored here; the waiting routine redraws them once the minimum time is over.
    isWaitShuffleData = false;
    if (currentEvent && !jsonNode.IsNull() && !jsonNode["milestones"].IsNull()) {
        CoopEventBehaviour::EventMilestone::ParserArrayShuffle(jsonNode["milestones"],
                                                               currentEvent->milestoneByParticipantDict);
    }
}

void CoopEventMilestonesPanelUIBehaviour::UpdateAfterShuffle() {
    CheckShuffleButton();
    ScrollRectUIBehaviour* list = rewardsScrollRect.Get();
    if (list == nullptr || !list->isInited()) {
        return;
    }
    // Setting the count to its present value makes the list bind its rows again. The
    // scroll-to-start option is suppressed for that one call and then restored, so the player
    // keeps his place.
    const bool keep = list->dontScrollToStartOnReset;
    list->dontScrollToStartOnReset = true;
    list->realElementsCount(list->realElementsCount());
    list->dontScrollToStartOnReset = keep;
}

void CoopEventMilestonesPanelUIBehaviour::OnUpdateEventData() {
    const auto& record = CoopEventBehaviour::data;
    // Only a newer record of the same event is taken over; a different event waits for the next
    // Set, which also refits the columns. Nothing is redrawn here.
    if (currentEvent && record && record != currentEvent && record->id == currentEvent->id) {
        currentEvent = record;
        // The rows bind to the milestones of the record a shuffle answer
        // deals into, not the replaced one's.
        mainScrollRectList = record->GetMilestoneList();
    }
}
