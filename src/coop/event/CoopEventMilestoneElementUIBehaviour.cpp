/*
 * Binds a recycled list row to one milestone of the tab's current event, derives its state from
 * the event record and the co-op's points, and sends the player's pick to the server. Binding runs
 * from OnVirtualNumberSet through rewardData and CheckState to state, which gives the slots their
 * looks. A click goes from OnElementClick to OnCollectButtonClick, which fixes the request in a
 * Collect, so the answer can be booked after the row was rebound or destroyed. The record's table
 * of taken slots decides both whether the reward is paid and which slot is drawn as collected.
 */
#include "src/coop/event/CoopEventMilestoneElementUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventMilestone.h"
#include "src/coop/event/CoopEventMilestoneRewardElementUIBehaviour.h"
#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using Slot = CoopEventMilestoneRewardElementUIBehaviour;
using EventState = CoopEventBehaviour::EventState;

// The co-op raced below the league the milestone asks for. A milestone
// beyond the configured requirements is open to every league.
bool LockedByLeague(const CoopEventBehaviour::EventMilestone& milestone, const CoopEventBehaviour::Data& record) {
    // League indexes grow downwards from 1, the top league, so a smaller required index is the
    // stricter demand: a milestone asking for 2 is locked for a co-op that raced in 3 and open for
    // one that raced in 1 or 2.
    return milestone.leagueLevelRequire && milestone.leagueLevelRequire->index < record.leagueIndexGroup;
}

std::optional<MainManager::Item> RewardAt(const CoopEventBehaviour::EventMilestone& milestone, int slot) {
    // A slot number without an entry, including the -1 of no selection, gives the same empty
    // result as a slot left unset.
    if (slot < 0 || slot >= static_cast<int>(milestone.rewardList.size())) {
        return std::nullopt;
    }
    return milestone.rewardList[static_cast<std::size_t>(slot)];
}

// The user data is filled in on first use, so callers can look up or insert straight away. Keys
// are milestone numbers from 1 (index + 1), values are slot indexes from 0.
std::map<int, int>& TakenSlots(CoopEventBehaviour::Data& record) {
    if (!record.currentUserEventData) {
        record.currentUserEventData = CoopEventBehaviour::Data::UserEventDataFor(record.id, 0);
    }
    return record.currentUserEventData->collectedMilestoneSlotsDict;
}

void ResetPierLater() {
    auto reset = [] {
        // The check runs when the delay ends, not when it is scheduled, so a reward that turns up
        // within those 0.75 seconds keeps the map object as it is.
        if (!CoopEventBehaviour::hasReward()) {
            CoopEventBehaviour::ResetMapObjectState();
        }
    };
    if (MainManager* main = MainManager::Singleton()) {
        main->StartRoutine(MainManager::DelayedInvoke(std::move(reset), 0.75f));
    }
}

}  // namespace

bool CoopEventMilestoneElementUIBehaviour::RecordTakenSlot(CoopEventBehaviour::Data& record, int milestoneNumber,
                                                           int slot) {
    // emplace leaves an existing entry alone: if slot 1 is booked for milestone 3, booking slot 2
    // for it returns false and slot 1 stays. OnCollectAnswered relies on this result to pay once.
    return TakenSlots(record).emplace(milestoneNumber, slot).second;
}

void CoopEventMilestoneElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    m_Elements.clear();
    for (Slot* slot : gameObject().GetComponentsInChildren<Slot>(true)) {
        // The handler captures the row and no milestone, so a click acts on whatever the row is
        // bound to at that moment. The order in which slots are collected here becomes their
        // index, which is also the slot number sent to the server.
        slot->OnClick = [this](Slot& element) { OnElementClick(element); };
        slot->BindHandlers();
        m_Elements.emplace_back(slot);
    }
}

void CoopEventMilestoneElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    CoopEventMilestonesPanelUIBehaviour* tab = panel.Get();
    currentEvent = tab != nullptr ? tab->currentEvent : nullptr;
    // A selection belongs to the milestone shown before and must not survive the rebinding.
    m_SelectedSlotIndex = -1;
    std::shared_ptr<CoopEventBehaviour::EventMilestone> milestone;
    // Without a tab, or with a row number outside its list, the milestone stays null; rewardData
    // then clears the points text, empties the slots and ends in Locked.
    if (tab != nullptr && realNumber() >= 0 && realNumber() < static_cast<int>(tab->mainScrollRectList.size())) {
        milestone = tab->mainScrollRectList[static_cast<std::size_t>(realNumber())];
    }
    rewardData(std::move(milestone));
}

void CoopEventMilestoneElementUIBehaviour::rewardData(std::shared_ptr<CoopEventBehaviour::EventMilestone> value) {
    m_RewardData = std::move(value);
    // Rebound to a milestone whose collect is still out, the row waits for it
    // rather than sending a second one.
    const CoopEventMilestonesPanelUIBehaviour* tab = panel.Get();
    // currentEvent has to be set before this runs, as OnVirtualNumberSet does, because an awaited
    // collect is looked up by event id and milestone number.
    m_IsOnCollect = tab != nullptr && currentEvent && m_RewardData &&
                    tab->IsCollectAwaited(currentEvent->id, m_RewardData->index + 1);
    BuiltInLook::SetText(milestonePointText.Get(), m_RewardData ? std::to_string(m_RewardData->needPoints) : "");
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (Slot* slot = m_Elements[i].Get()) {
            // Slots beyond the reward list get an empty item, which hides them: with two rewards
            // and three slots the third is switched off. The index must be in place before
            // CheckState, since the collected look compares it with the taken slot.
            slot->item(m_RewardData ? RewardAt(*m_RewardData, static_cast<int>(i)) : std::nullopt);
            slot->index = static_cast<int>(i);
        }
    }
    CheckState();
}

void CoopEventMilestoneElementUIBehaviour::CheckState() {
    if (!currentEvent || !m_RewardData) {
        state(RewardState::Locked);
        return;
    }
    CoopEventBehaviour::Data& record = *currentEvent;
    const int points = record.GetTotalCoopPoints();
    // Meeting the need exactly is enough: 500 points reach a milestone that needs 500.
    const bool reached = points >= m_RewardData->needPoints;
    switch (record.state()) {
        // Nothing can be collected while the event runs, so each outcome here is one of the locked
        // states.
        case EventState::Active:
            if (LockedByLeague(*m_RewardData, record)) {
                state(RewardState::LockedByLeague);
            } else {
                state(reached ? RewardState::Locked : RewardState::LockedByEvent);
            }
            return;
        case EventState::Rewarding:
            if (LockedByLeague(*m_RewardData, record)) {
                state(RewardState::LockedByLeague);
            } else if (!reached) {
                state(RewardState::Locked);
            } else {
                // Any entry under this milestone's number means its one pick is spent, whichever
                // slot the entry names.
                state(TakenSlots(record).count(m_RewardData->index + 1) > 0 ? RewardState::Collected
                                                                             : RewardState::Active);
            }
            return;
        case EventState::None:
        case EventState::Announcing:
            break;
    }
    state(RewardState::Locked);
}

void CoopEventMilestoneElementUIBehaviour::state(RewardState value) {
    m_State = value;
    engine::Button* button = elementButton.Get();
    if (button != nullptr) {
        button->SetInteractable(true);
    }
    auto all = [this](Slot::State slotState) {
        for (const auto& slot : m_Elements) {
            if (slot) {
                slot->state(slotState);
            }
        }
    };
    const bool locked = value == RewardState::LockedByLeague || value == RewardState::Locked ||
                        value == RewardState::LockedByEvent;
    // This turns off the row's own button only. Clicks on the slots arrive by their own buttons
    // and are turned away by the state check in OnElementClick.
    if (button != nullptr && locked) {
        button->SetInteractable(false);
    }
    switch (value) {
        case RewardState::Undefined:
            break;
        case RewardState::LockedByLeague:
            all(Slot::State::LockedByLeague);
            break;
        case RewardState::Locked:
            all(Slot::State::Locked);
            break;
        case RewardState::LockedByEvent:
            all(Slot::State::LockedByEvent);
            break;
        case RewardState::Unlocked:
            all(Slot::State::Unlocked);
            break;
        case RewardState::Active: {
            const CoopEventMilestonesPanelUIBehaviour* tab = panel.Get();
            const bool waiting = tab != nullptr && tab->isWaitShuffleData;
            for (const auto& slot : m_Elements) {
                // A slot that is already Selected is left alone, so a recheck does not take its
                // mark away.
                if (slot && slot->state() != Slot::State::Selected) {
                    slot->state(waiting ? Slot::State::WaitNewData : Slot::State::Active);
                }
            }
            break;
        }
        case RewardState::Collected: {
            // The -1 matches no slot index, so without an entry all slots look unlocked. With slot
            // 1 taken out of three, slot 1 becomes Collected and slots 0 and 2 become Unlocked.
            int taken = -1;
            if (currentEvent && m_RewardData) {
                const auto& table = TakenSlots(*currentEvent);
                const auto found = table.find(m_RewardData->index + 1);
                taken = found != table.end() ? found->second : -1;
            }
            for (const auto& slot : m_Elements) {
                if (slot) {
                    slot->state(slot->index == taken ? Slot::State::Collected : Slot::State::Unlocked);
                }
            }
            break;
        }
    }
}

void CoopEventMilestoneElementUIBehaviour::OnElementClick(Slot& element) {
    if (m_State != RewardState::Active || m_IsOnCollect) {
        return;
    }
    // A slot waiting for a new deal shows a reward the server is replacing.
    const CoopEventMilestonesPanelUIBehaviour* tab = panel.Get();
    if (element.state() == Slot::State::WaitNewData || (tab != nullptr && tab->isWaitShuffleData)) {
        return;
    }
    m_SelectedSlotIndex = element.index;
    OnCollectButtonClick();
}

bool CoopEventMilestoneElementUIBehaviour::Shows(const CoopEventBehaviour::Data& record,
                                                 const CoopEventBehaviour::EventMilestone& milestone) const {
    // Compares ids and indexes instead of pointers, so a row bound to a newly read copy of the
    // same event still matches.
    return currentEvent && m_RewardData && currentEvent->id == record.id && m_RewardData->index == milestone.index;
}

CoopEventMilestoneElementUIBehaviour* CoopEventMilestoneElementUIBehaviour::ShownRow(
    CoopEventMilestonesPanelUIBehaviour* tab, const Collect& collect, CoopEventMilestoneElementUIBehaviour& sender) {
    if (sender.Shows(*collect.record, *collect.milestone)) {
        return &sender;
    }
    ScrollRectUIBehaviour* list = tab != nullptr ? tab->rewardsScrollRect.Get() : nullptr;
    if (list == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < tab->mainScrollRectList.size(); ++i) {
        // The cast gives null for a missing element as well as for another kind of row, and such
        // positions are passed over.
        auto* row = dynamic_cast<CoopEventMilestoneElementUIBehaviour*>(
            list->GetElementByRealNumber(static_cast<int>(i)));
        if (row != nullptr && row->Shows(*collect.record, *collect.milestone)) {
            return row;
        }
    }
    return nullptr;
}

void CoopEventMilestoneElementUIBehaviour::OnCollectButtonClick() {
    // The checks from OnElementClick are repeated because this method is public and may be reached
    // without it.
    if (!currentEvent || !m_RewardData || m_State != RewardState::Active || m_IsOnCollect) {
        return;
    }
    // Raised before the request goes out, so a second click on any slot of this row is ignored
    // until an answer comes or the row is rebound.
    m_IsOnCollect = true;
    // The shared pointers keep the record and milestone alive until the answer, while row and tab
    // are references that the answer tests for null. The item is copied now, because a shuffle may
    // replace the milestone's reward list in the meantime.
    Collect collect{currentEvent, m_RewardData, m_SelectedSlotIndex, RewardAt(*m_RewardData, m_SelectedSlotIndex),
                    engine::Ref<CoopEventMilestoneElementUIBehaviour>(this), panel};
    const std::string eid = collect.record->id;
    const int number = collect.milestone->index + 1;
    if (CoopEventMilestonesPanelUIBehaviour* tab = panel.Get()) {
        // The tab remembers the collect by event and number, so whichever row is bound to this
        // milestone next finds it through IsCollectAwaited.
        tab->CollectSent(eid, number);
        tab->CheckShuffleButton();
    }
    WWWManager::Singleton().CoopEvent_MilestoneGet(
        eid, number, collect.slot, [collect](const engine::JSONNode& /*answer*/) { OnCollectAnswered(collect); },
        [collect] { OnCollectRefused(collect); });
}

void CoopEventMilestoneElementUIBehaviour::OnCollectAnswered(const Collect& collect) {
    // Only an accepted or an already carried out collect reaches here (a
    // refusal has its own road); the record's table makes sure it pays once.
    const int number = collect.milestone->index + 1;
    CoopEventMilestonesPanelUIBehaviour* tab = collect.tab.Get();
    if (tab != nullptr) {
        // The wait ends before any row is refreshed, so a row bound to this milestone from here on
        // is no longer held back.
        tab->CollectAnswered(collect.record->id, number);
    }
    CoopEventMilestoneElementUIBehaviour* row = collect.row.Get();
    // Rows are recycled and rebound while a request is out; only one bound
    // to this milestone now shows the reward leaving its slot.
    CoopEventMilestoneElementUIBehaviour* shown = row != nullptr ? ShownRow(tab, collect, *row) : nullptr;
    // Booked before paying and before the row is redrawn: the result guards the payment, and
    // CheckState reads the same table.
    const bool fresh = RecordTakenSlot(*collect.record, number, collect.slot);
    // The event's record may have been read anew while the request was out,
    // from before the server took the slot: the record shown now learns it
    // too (paying stays with the record the request was sent for).
    for (const auto* live : {&CoopEventBehaviour::data, &CoopEventBehaviour::prevData}) {
        if (*live && *live != collect.record && (*live)->id == collect.record->id) {
            RecordTakenSlot(**live, number, collect.slot);
        }
    }
    // An answer for a slot that is already booked, or for one without an item, pays nothing but
    // still refreshes the display below.
    if (fresh && collect.item) {
        const MainManager::Item& item = *collect.item;
        const bool inRow = shown != nullptr && collect.slot >= 0 &&
                           collect.slot < static_cast<int>(shown->m_Elements.size());
        Slot* slot = inRow ? shown->m_Elements[static_cast<std::size_t>(collect.slot)].Get() : nullptr;
        const auto icon = slot != nullptr ? slot->icon() : std::nullopt;
        UIManager* ui = UIManager::Singleton();
        // Each branch hands the item over once. The direct one needs a visible slot to start the
        // flight from; otherwise the item takes the deferred route, which needs no row.
        if (icon && ui != nullptr && ui->hudUI) {
            ProfileManager::AddItem(item);
            ui->hudUI->InstateMovingWithSize(*icon, MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0, true, false, true,
                                             100.0f, false, {});
        } else {
            ProfileManager::AddItemFromDefferedResponseToUI(item);
        }
    }
    if (row == nullptr) {
        // The row was destroyed with its window: booked, nothing to show.
        if (tab != nullptr) {
            tab->CheckShuffleButton();
        }
        return;
    }
    if (shown != nullptr) {
        shown->OnCollectReward(engine::JSONNode());
    }
    if (tab != nullptr) {
        tab->UpdateRewardCount();
    }
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        window->UpdateMilestoneTabButton(false);
    }
    // Asked after the booking, so the slot just taken already counts as collected.
    if (!CoopEventBehaviour::hasReward()) {
        ResetPierLater();
    }
}

void CoopEventMilestoneElementUIBehaviour::OnCollectRefused(const Collect& collect) {
    // Turned down: nothing is paid and the milestone stays to pick.
    if (CoopEventMilestonesPanelUIBehaviour* tab = collect.tab.Get()) {
        tab->CollectAnswered(collect.record->id, collect.milestone->index + 1);
        tab->CheckShuffleButton();
    }
    CoopEventMilestoneElementUIBehaviour* row = collect.row.Get();
    // The table of taken slots is untouched, so while the event is still rewarding CheckState
    // brings the row back to Active. If no row shows this milestone now, none is changed: the
    // sender's flag then belongs to another milestone.
    if (CoopEventMilestoneElementUIBehaviour* shown = row != nullptr ? ShownRow(collect.tab.Get(), collect, *row)
                                                                      : nullptr) {
        shown->m_IsOnCollect = false;
        shown->CheckState();
    }
}

void CoopEventMilestoneElementUIBehaviour::OnCollectReward(const engine::JSONNode& /*jsonNode*/) {
    // The answer is booked already; the row only takes its look from the
    // record's table.
    m_IsOnCollect = false;
    // With the slot booked beforehand, this leads to Collected as long as the event is in its
    // rewarding state.
    CheckState();
}
