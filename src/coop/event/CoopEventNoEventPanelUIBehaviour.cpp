/*
 * Chooses what the no-event panel says and which of its two buttons it offers. Initialize binds
 * the taps and labels once; Set can then run any number of times and recomputes everything from
 * the event and membership data. The displayed event comes from ShownEvent, which may be the
 * previous one, and DescriptionKey turns its state and the player's stance into a text key. Set
 * and DescriptionKey each look the event up themselves, so no selection is stored between calls.
 */
#include "src/coop/event/CoopEventNoEventPanelUIBehaviour.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/coop/team/CoopUser.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/AdvancedSettingsUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"

namespace {

// Set also compares against this key, because it is the one text that takes the event's time as a
// value.
constexpr const char* kNoEventText = "COOP_EVENT_WINDOW_NO_EVENT_PANEL_NO_EVENT_TEXT";
constexpr const char* kRefusedText = "COOP_EVENT_WINDOW_NO_EVENT_PANEL_REFUSED_PARTICIPATE_TEXT";

// The event on display: the previous one while it ended and is not hidden yet.
std::shared_ptr<CoopEventBehaviour::Data> ShownEvent() {
    std::shared_ptr<CoopEventBehaviour::Data> ev = CoopEventBehaviour::data;
    const auto& prev = CoopEventBehaviour::prevData;
    const double now = TimeManager::currentTime();
    // Both bounds are exclusive. With endTime 100 and hideEventTime 200, the previous event
    // replaces the current one at 150 but not at exactly 100 or 200.
    if (ev && prev && prev->endTime < now && now < prev->hideEventTime) {
        ev = prev;
    }
    return ev;
}

bool DeclinedByPlayer() {
    const auto& membership = CoopHouseBehaviour::data;
    const auto member = membership ? membership->CurrentCoopUser() : nullptr;
    // A missing membership, member or participation record counts as not declined.
    return member && member->participation && member->participation->declineByUser;
}

bool PierHoldsReward() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    // The reward counts only while the map has its co-op event object; without a map manager the
    // answer is false.
    return manager != nullptr && manager->coopEventBehaviour && CoopEventBehaviour::hasReward();
}

void LabelOf(engine::Button* button, const char* key) {
    if (button != nullptr) {
        BuiltInLook::SetText(button->gameObject().GetComponentInChildren<engine::Text>(true),
                             LocalizationManager::GetText(key));
    }
}

}  // namespace

void CoopEventNoEventPanelUIBehaviour::Initialize() {
    // Drops the handles of an earlier call first, so that initialising again does not leave a tap
    // bound twice.
    m_Clicks.clear();
    if (engine::Button* results = showResultsButton.Get()) {
        // The window is looked up at the moment of the tap and may be gone by then, so nothing is
        // captured here; the status handler below captures the panel, which owns its subscription.
        m_Clicks.push_back(results->onClick().Subscribe([] {
            if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
                window->OnClickToDerbyTab();
            }
        }));
    }
    if (engine::Button* status = changeStatusButton.Get()) {
        m_Clicks.push_back(status->onClick().Subscribe([this] { ChangeParticipationStatusButtonClick(); }));
    }
    LabelOf(showResultsButton.Get(), "COOP_EVENT_WINDOW_NO_EVENT_PANEL_SHOW_RESULTS_BUTTON");
    LabelOf(changeStatusButton.Get(), "COOP_EVENT_WINDOW_NO_EVENT_PANEL_CHANGE_STATUS_BUTTON");
}

std::string CoopEventNoEventPanelUIBehaviour::DescriptionKey() {
    using State = CoopEventBehaviour::EventState;
    const auto ev = ShownEvent();
    // No event at all is treated like the None state, so the switch needs no null case.
    const State s = ev ? ev->state() : State::None;
    const bool declined = DeclinedByPlayer();
    switch (s) {
        case State::Active:
            // Participation is read from the current event, not from the displayed one.
            if (CoopEventBehaviour::data && CoopEventBehaviour::data->IsParticipate()) {
                return kNoEventText;
            }
            return declined ? "COOP_EVENT_WINDOW_NO_EVENT_PANEL_REFUSED_PARTICIPATE_IN_CURRENT_REGATTA_TEXT"
                            : "COOP_EVENT_WINDOW_NO_EVENT_PANEL_PARTICIPATE_EVENT_TEXT";
        case State::Rewarding:
            // A waiting reward takes precedence over a declined participation, so a player who
            // declined still reads that the event is over.
            if (PierHoldsReward()) {
                return "COOP_EVENT_WINDOW_NO_EVENT_PANEL_EVENT_IS_OVER_TEXT";
            }
            return declined ? kRefusedText : kNoEventText;
        // Listed together because neither has a text of its own; they share the declined or
        // no-event choice after the switch.
        case State::None:
        case State::Announcing:
            break;
    }
    return declined ? kRefusedText : kNoEventText;
}

void CoopEventNoEventPanelUIBehaviour::Set() {
    const auto ev = ShownEvent();
    const bool active = ev && ev->state() == CoopEventBehaviour::EventState::Active;
    // Results are offered only for an event that is not active and whose group is set up. The null
    // test comes first and guards the member access at the end.
    BuiltInLook::SetShown(showResultsButton.Get(), ev && !active && ev->m_IsGroupInited);
    // Depends on the player's stance alone, so the button can appear even with no event to show.
    BuiltInLook::SetShown(changeStatusButton.Get(), DeclinedByPlayer());
    const std::string key = DescriptionKey();
    // The comparison is by content, since key is a std::string. Without an event the time value is
    // an empty string.
    const std::string text = key == kNoEventText
                                 ? LocalizationManager::GetText(key, ev ? ev->localizedTimeText : std::string())
                                 : LocalizationManager::GetText(key);
    BuiltInLook::SetText(descriptionText.Get(), text);
}

void CoopEventNoEventPanelUIBehaviour::ChangeParticipationStatusButtonClick() {
    // The button leads to where the player changes his event stance: the
    // advanced settings, over this window. Until that window exists the event
    // window stays open rather than closing into nothing, and no curtain is
    // held for it.
    CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current();
    BaseUIBehaviour* base = window != nullptr ? window->baseUI.Get() : nullptr;
    // Hands over the name of the event window's object, or an empty string when no window is open.
    AdvancedSettingsUIBehaviour::Set(base != nullptr ? base->gameObject().name() : std::string());
}
