#include "src/coop/event/CoopEventBehaviour.h"

#include "engine/core/RoutineScheduler.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/JSONUtilities.h"

CoopEventBehaviour::State CoopEventBehaviour::state;

bool CoopEventBehaviour::isDataInited() {
    // A farm without the pier has no event to wait for.
    return m_IsDataInited || Pier() == nullptr;
}

CoopEventBehaviour* CoopEventBehaviour::Pier() {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->coopEventBehaviour.Get() : nullptr;
}

const std::shared_ptr<CoopEventBehaviour::Info>& CoopEventBehaviour::info() { return m_Info; }

void CoopEventBehaviour::info(std::shared_ptr<Info> value) {
    m_Info = std::move(value);
    if (m_Info && isJsonNodeInfoSettings) {
        m_Info->UpdateFromRegatta(jsonNodeInfoSettings);
    }
    isInfoInited = true;
    if (MainManager::settings && MainManager::settings->regatta_task_response_wait_time > 0.1f) {
        EventTask::minWaitTime(MainManager::settings->regatta_task_response_wait_time);
    }
}

void CoopEventBehaviour::ResetStaticParams() {
    StopWaits();
    engine::RoutineScheduler::Stop(state.WaitCoopUpdateCoroutine);
    state = State{};
    EventTask::ResetStaticParams();
    EventMilestone::ResetStaticParams();
    CoopLeaderboardItem::ResetStaticParams();
    Data::ResetStaticParams();
    ResetRaceScale();
}
