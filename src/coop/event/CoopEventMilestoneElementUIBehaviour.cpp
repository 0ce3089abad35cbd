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
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using Slot = CoopEventMilestoneRewardElementUIBehaviour;
using EventState = CoopEventBehaviour::EventState;

bool IsCurrency(const std::string& id) { return id == "coins" || id == "ruby" || id == "pet_token" || id == "xp"; }

// The co-op raced below the league the milestone asks for. A milestone
// beyond the configured requirements is open to every league.
bool LockedByLeague(const CoopEventBehaviour::EventMilestone& milestone, const CoopEventBehaviour::Data& record) {
    return milestone.leagueLevelRequire && milestone.leagueLevelRequire->index < record.leagueIndexGroup;
}

std::optional<MainManager::Item> RewardAt(const CoopEventBehaviour::EventMilestone& milestone, int slot) {
    if (slot < 0 || slot >= static_cast<int>(milestone.rewardList.size())) {
        return std::nullopt;
    }
    return milestone.rewardList[static_cast<std::size_t>(slot)];
}

std::map<int, int>& TakenSlots(CoopEventBehaviour::Data& record) {
    if (!record.currentUserEventData) {
        auto& mine = CoopEventBehaviour::Data::currentUserEventDataDictionary()[record.id.value_or(std::string())];
        if (!mine) {
            mine = std::make_shared<CoopEventBehaviour::CurrentUserEventData>();
        }
        record.currentUserEventData = mine;
    }
    return record.currentUserEventData->collectedMilestoneSlotsDict;
}

void ResetPierLater() {
    auto reset = [] {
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
    return TakenSlots(record).emplace(milestoneNumber, slot).second;
}

void CoopEventMilestoneElementUIBehaviour::Initialize(ScrollRectUIBehaviour* list) {
    ScrollRectElementUIBehaviour::Initialize(list);
    m_Elements.clear();
    for (Slot* slot : gameObject().GetComponentsInChildren<Slot>(true)) {
        slot->OnClick = [this](Slot& element) { OnElementClick(element); };
        slot->BindHandlers();
        m_Elements.emplace_back(slot);
    }
}

void CoopEventMilestoneElementUIBehaviour::OnVirtualNumberSet(int virtualNumber) {
    ScrollRectElementUIBehaviour::OnVirtualNumberSet(virtualNumber);
    CoopEventMilestonesPanelUIBehaviour* tab = panel.Get();
    currentEvent = tab != nullptr ? tab->currentEvent : nullptr;
    m_SelectedSlotIndex = -1;
    std::shared_ptr<CoopEventBehaviour::EventMilestone> milestone;
    if (tab != nullptr && realNumber() >= 0 && realNumber() < static_cast<int>(tab->mainScrollRectList.size())) {
        milestone = tab->mainScrollRectList[static_cast<std::size_t>(realNumber())];
    }
    rewardData(std::move(milestone));
}

void CoopEventMilestoneElementUIBehaviour::rewardData(std::shared_ptr<CoopEventBehaviour::EventMilestone> value) {
    m_RewardData = std::move(value);
    m_IsOnCollect = false;
    BuiltInLook::SetText(milestonePointText.Get(), m_RewardData ? std::to_string(m_RewardData->needPoints) : "");
    for (std::size_t i = 0; i < m_Elements.size(); ++i) {
        if (Slot* slot = m_Elements[i].Get()) {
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
    const bool reached = points >= m_RewardData->needPoints;
    switch (record.state()) {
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
                if (slot && slot->state() != Slot::State::Selected) {
                    slot->state(waiting ? Slot::State::WaitNewData : Slot::State::Active);
                }
            }
            break;
        }
        case RewardState::Collected: {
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
    m_SelectedSlotIndex = element.index;
    OnCollectButtonClick();
}

void CoopEventMilestoneElementUIBehaviour::OnCollectButtonClick() {
    if (!currentEvent || !m_RewardData || m_State != RewardState::Active || m_IsOnCollect) {
        return;
    }
    m_IsOnCollect = true;
    // The answer may come after the row is gone: it then records and credits
    // from what the request was sent for.
    engine::Ref<CoopEventMilestoneElementUIBehaviour> self(this);
    std::shared_ptr<CoopEventBehaviour::Data> record = currentEvent;
    std::shared_ptr<CoopEventBehaviour::EventMilestone> milestone = m_RewardData;
    const int slot = m_SelectedSlotIndex;
    WWWManager::Singleton().CoopEvent_MilestoneGet(record->id.value_or(std::string()), milestone->index + 1, slot,
                                [self, record, milestone, slot](const engine::JSONNode& answer) {
                                    if (CoopEventMilestoneElementUIBehaviour* row = self.Get()) {
                                        row->OnCollectReward(answer);
                                        return;
                                    }
                                    if (RecordTakenSlot(*record, milestone->index + 1, slot)) {
                                        ProfileManager::AddItemFromDefferedResponseToUI(RewardAt(*milestone, slot));
                                    }
                                },
                                [self] {
                                    // Turned down: nothing is paid and the milestone stays to pick.
                                    if (CoopEventMilestoneElementUIBehaviour* row = self.Get()) {
                                        row->m_IsOnCollect = false;
                                        row->CheckState();
                                    }
                                });
}

void CoopEventMilestoneElementUIBehaviour::OnCollectReward(const engine::JSONNode& /*jsonNode*/) {
    m_IsOnCollect = false;
    // Only an accepted or an already carried out collect reaches here (a
    // refusal has its own road); the table makes sure it pays once.
    if (currentEvent && m_RewardData && RecordTakenSlot(*currentEvent, m_RewardData->index + 1, m_SelectedSlotIndex)) {
        Slot* slot = m_SelectedSlotIndex >= 0 && m_SelectedSlotIndex < static_cast<int>(m_Elements.size())
                         ? m_Elements[static_cast<std::size_t>(m_SelectedSlotIndex)].Get()
                         : nullptr;
        if (slot != nullptr && slot->item()) {
            const MainManager::Item item = *slot->item();
            ProfileManager::AddItem(item);
            UIManager* ui = UIManager::Singleton();
            const auto icon = slot->icon();
            if (ui != nullptr && ui->hudUI && icon) {
                ui->hudUI->InstateMovingWithSize(*icon, IsCurrency(item.name_id) ? item.amount() : 0, true, false,
                                                 true, 100.0f, false, {});
            }
        }
    }
    CheckState();
    if (CoopEventMilestonesPanelUIBehaviour* tab = panel.Get()) {
        tab->UpdateRewardCount();
    }
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        window->UpdateMilestoneTabButton(false);
    }
    if (!CoopEventBehaviour::hasReward()) {
        ResetPierLater();
    }
}
