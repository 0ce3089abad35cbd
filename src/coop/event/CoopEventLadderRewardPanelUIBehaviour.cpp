/*
 * Shows the player's co-op its final place in the race and pays the reward for it when the collect
 * button is tapped. Set copies the current record and its reward list into the panel, and a tap
 * sends one request whose handlers hold their own copies of both. If the panel still shows that
 * record when the answer comes, OnCollectReward pays and flies the items to the HUD; otherwise
 * CreditOnce pays without the panel. Both ways go through CreditOnce, which asks the record
 * whether the reward was already collected. Initialize has to run before Set, because it gathers
 * the slots that Set fills.
 */
#include "src/coop/event/CoopEventLadderRewardPanelUIBehaviour.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventRanking.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using Data = CoopEventBehaviour::Data;

// True once the record says the player has his ranking reward; a record
// without the player's own part has nothing to guard.
bool AlreadyCredited(const Data& record) {
    return record.currentUserEventData != nullptr && record.currentUserEventData->isCollectedEventReward;
}

}  // namespace

// Set asks for a colour only for places 1 to 3, so the default branch is in practice the third
// place's colour.
engine::Color CoopEventLadderRewardPanelUIBehaviour::PlaceOutlineColour(int place) {
    switch (place) {
        case 1:
            return {1.0f, 0.78431374f, 0.0f, 1.0f};
        case 2:
            return {0.5f, 0.5f, 0.5f, 1.0f};
        default:
            return {0.9843137f, 0.35686275f, 0.0f, 1.0f};
    }
}

void CoopEventLadderRewardPanelUIBehaviour::Initialize() {
    // Subscribing only while the list is empty keeps a repeated Initialize from adding a second
    // handler, which would run OnCollectButtonClick twice per tap. With no button the list stays
    // empty, so a later call tries again.
    if (m_Subscriptions.empty()) {
        if (engine::Button* button = collectButton.Get()) {
            const engine::Ref<CoopEventLadderRewardPanelUIBehaviour> self(this);
            m_Subscriptions.push_back(button->onClick().Subscribe([self] {
                if (CoopEventLadderRewardPanelUIBehaviour* panel = self.Get()) {
                    panel->OnCollectButtonClick();
                }
            }));
        }
    }
    // The slots are gathered afresh on each call, and their order matters: Set puts reward k into
    // slot k.
    m_Elements.clear();
    for (ItemCountElementUIBehaviour* slot : gameObject().GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
        m_Elements.emplace_back(slot);
    }
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("COOP_EVENT_WINDOW_EVENT_RANKING_REWARD_PANEL_TITLE"));
    BuiltInLook::SetText(rewardText.Get(),
                         LocalizationManager::GetText("COOP_EVENT_WINDOW_EVENT_RANKING_REWARD_PANEL_REWARD_TEXT"));
    if (engine::Button* button = collectButton.Get()) {
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText("COOP_EVENT_WINDOW_EVENT_RANKING_REWARD_PANEL_COLLECT_BUTTON"));
    }
}

void CoopEventLadderRewardPanelUIBehaviour::Set() {
    isWaitCollectRewardResponse = false;
    const auto& membership = CoopHouseBehaviour::data;
    // Without a membership the id is 0, the ranking is not searched and the place stays 0.
    const int coopId = membership != nullptr ? membership->coopId : 0;
    // The panel shares ownership of the record it shows. The answer handlers compare this pointer
    // with the one they captured, so a reply for an earlier record cannot be taken for the current
    // one.
    currentEvent = CoopEventBehaviour::data;
    rewardList = currentEvent != nullptr ? currentEvent->GetEventRankingRewardForCoop(coopId) : std::nullopt;
    int place = 0;
    if (coopId > 0 && currentEvent != nullptr) {
        const auto entry = CoopEventBehaviour::EventCoopRanking::GetCoopRanking(
            currentEvent->eventRankingList, currentEvent->raceCoopRankingDict, coopId);
        if (entry != nullptr) {
            place = entry->regattaPosition;
        }
    }
    // Only the first three places have a cup and an outline colour: place 2 loads
    // "ui_coop_event_cup_2" and gets the grey outline. For any other place both are left as they
    // were, and only the number below changes.
    if (place >= 1 && place <= 3) {
        if (engine::Image* cup = positionImage.Get()) {
            cup->SetSprite(MainManagerSprites::LoadSpriteIcon("ui_coop_event_cup_" + std::to_string(place)));
            cup->SetPreserveAspect(true);
            cup->SetEnabled(true);
        }
        if (engine::Outline* outline = positionText ? positionText->gameObject().GetComponent<engine::Outline>() : nullptr) {
            outline->SetEffectColor(PlaceOutlineColour(place));
        }
    }
    BuiltInLook::SetText(positionText.Get(), std::to_string(place));
    // Slots past the end of the list are emptied, so no item of an earlier record stays visible:
    // with five slots and three rewards, slots 0 to 2 are filled and 3 and 4 cleared. Rewards
    // beyond the last slot are not shown, but they are still paid, since CreditOnce takes the
    // whole list.
    for (std::size_t k = 0; k < m_Elements.size(); ++k) {
        ItemCountElementUIBehaviour* slot = m_Elements[k].Get();
        if (slot == nullptr) {
            continue;
        }
        if (rewardList && k < rewardList->size()) {
            slot->SetItem((*rewardList)[k]);
        } else {
            slot->SetItem(std::nullopt);
        }
    }
}

void CoopEventLadderRewardPanelUIBehaviour::OnCollectButtonClick() {
    if (isWaitCollectRewardResponse || currentEvent == nullptr) {
        return;
    }
    // Raised before the request goes out, so further taps return early until an answer, a refusal
    // or a new Set lowers it.
    isWaitCollectRewardResponse = true;
    const engine::Ref<CoopEventLadderRewardPanelUIBehaviour> self(this);
    // The record and the items are copied because Set may replace both fields, or the panel may be
    // gone, before the answer arrives. The success handler can then still pay exactly what was on
    // show when the button was tapped.
    const std::shared_ptr<Data> record = currentEvent;
    const std::optional<std::vector<MainManager::Item>> items = rewardList;
    WWWManager::Singleton().CoopEvent_EventRankingRewardGet(
        record->participateEventId,
        [self, record, items](const engine::JSONNode& answer) {
            CoopEventLadderRewardPanelUIBehaviour* panel = self.Get();
            if (panel != nullptr && panel->currentEvent == record) {
                panel->OnCollectReward(answer);
                return;
            }
            // The window went (or shows another record): the reward is paid
            // all the same, without a flight.
            CreditOnce(record, items, false);
        },
        [self, record](const engine::JSONNode&) {
            // A refusal matters only to the panel that still shows this record. Otherwise there is
            // no wait to end, and a request for another record must keep its own.
            CoopEventLadderRewardPanelUIBehaviour* panel = self.Get();
            if (panel != nullptr && panel->currentEvent == record) {
                panel->OnCollectRefused();
            }
        });
}

void CoopEventLadderRewardPanelUIBehaviour::CreditOnce(const std::shared_ptr<Data>& record,
                                                       const std::optional<std::vector<MainManager::Item>>& items,
                                                       bool toUI) {
    // This check comes before any payment, so an answer that arrives for a record already marked
    // as collected pays nothing.
    if (record == nullptr || AlreadyCredited(*record)) {
        return;
    }
    // The record is told of the collection before the items are handed out, and also when there is
    // no reward list, in which case nothing is added to the profile.
    record->OnEventRewardCollected();
    if (!items) {
        return;
    }
    if (toUI) {
        ProfileManager::AddItems(*items, 0);
    } else {
        ProfileManager::AddItemsFromDefferedResponseToUI(*items);
    }
}

// The answer's content is not read: what is paid and flown comes from rewardList and the slots, as
// Set filled them.
void CoopEventLadderRewardPanelUIBehaviour::OnCollectReward(const engine::JSONNode& /*jsonNode*/) {
    isWaitCollectRewardResponse = false;
    if (currentEvent == nullptr) {
        return;
    }
    // A record that already counts the reward as paid pays and flies nothing,
    // but the panel still gives way to the no-event panel below.
    const bool creditedNow = !AlreadyCredited(*currentEvent);
    // creditedNow has to be read before this call, because the call reports the collection to the
    // record and a later check could no longer tell a fresh payment from an old one.
    CreditOnce(currentEvent, rewardList, true);
    UIManager* ui = UIManager::Singleton();
    // Leaving the HUD null when nothing was paid now makes the loop below skip every slot, so no
    // icon flies for a reward the player already had.
    HudUIBehaviour* hud = creditedNow && ui != nullptr ? ui->hudUI.Get() : nullptr;
    for (const engine::Ref<ItemCountElementUIBehaviour>& ref : m_Elements) {
        ItemCountElementUIBehaviour* slot = ref.Get();
        if (slot == nullptr || hud == nullptr || !slot->item()) {
            continue;
        }
        const std::optional<HudUIBehaviour::Icon> from = slot->icon();
        if (!from) {
            continue;
        }
        const MainManager::Item& item = *slot->item();
        // Only items of the top panel pass their amount to the flight; all others pass 0.
        const int count = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
        hud->InstateMovingWithSize(*from, count, true, false, false, 100.0f, false, {});
    }
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        window->ReturnFromEventRankingRewardPanel();
    }
}

void CoopEventLadderRewardPanelUIBehaviour::OnCollectRefused() {
    // Nothing was paid; the reward still waits for the next tap.
    isWaitCollectRewardResponse = false;
}
