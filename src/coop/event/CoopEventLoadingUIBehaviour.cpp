/*
 * Polls once a second for the event record's isTasksInited flag; once it is set, the polling stops
 * and an active window gets OnShow.
 */
#include "src/coop/event/CoopEventLoadingUIBehaviour.h"

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/core/TimeManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

void CoopEventLoadingUIBehaviour::Initialize() {}

void CoopEventLoadingUIBehaviour::Set() {
    // Dropping the old subscription first leaves one tick at most when Set runs again, and none
    // without a TimeManager.
    m_Tick = {};
    if (TimeManager* time = TimeManager::Singleton()) {
        m_Tick = time->UpdatePerSecondAction.Subscribe([this] { UpdatePerSecond(); });
    }
}

void CoopEventLoadingUIBehaviour::UpdatePerSecond() {
    CoopEventUIBehaviour* window = UIManager::Singleton() != nullptr ? CoopEventUIBehaviour::Current() : nullptr;
    BaseUIBehaviour* base = window != nullptr ? window->baseUI.Get() : nullptr;
    // With no UIManager or window, base is null and counts as closed, which ends the polling.
    if (base == nullptr || !base->isActive()) {
        m_Tick = {};
    }
    const auto& record = CoopEventBehaviour::data;
    if (record && record->isTasksInited) {
        m_Tick = {};
        // A closed window chooses its panel when it opens again.
        if (base != nullptr && base->isActive()) {
            window->OnShow();
        }
    }
}
