/*
 * Holds the event state shared by the whole co-op race and picks which record, previous or next, a
 * server answer belongs to. Leaving the co-op is passed on to the records, and ResetStaticParams
 * returns everything to its starting values.
 */
#include "src/coop/event/CoopEventBehaviour.h"

#include "engine/core/RoutineScheduler.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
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

CoopEventBehaviour::DataPtr CoopEventBehaviour::RecordFor(const std::string& eid) {
    // The choice arises only while the previous race is current and a next one is known. With ids
    // "12" and "13", "12" gives the previous record; an empty or unknown id gives the next.
    if (!data || data != prevData || !nextData) {
        return data;
    }
    return !eid.empty() && prevData->id == eid ? prevData : nextData;
}

CoopEventBehaviour::DataPtr CoopEventBehaviour::RecordForReply(const engine::JSONNode& answer) {
    if (!answer.IsObject()) {
        return RecordFor({});
    }
    const engine::JSONNode named = answer["eid"].Exists() ? answer["eid"] : answer["event_date"]["eid"];
    return RecordFor(named.Exists() && !named.IsNull() ? named.Value() : std::string());
}

void CoopEventBehaviour::OnLeaveCoop() {
    if (data) {
        data->OnLeaveParticipate();
    }
    // The comparison keeps a record that is both current and next from being told twice.
    if (nextData && nextData != data) {
        nextData->OnLeaveParticipate();
    }
}

const std::shared_ptr<CoopEventBehaviour::Info>& CoopEventBehaviour::info() { return m_Info; }

void CoopEventBehaviour::info(std::shared_ptr<Info> value) {
    m_Info = std::move(value);
    if (m_Info && isJsonNodeInfoSettings) {
        m_Info->UpdateFromRegatta(jsonNodeInfoSettings);
    }
    // Set even for a null value: it says an answer came, not that there is an event.
    isInfoInited = true;
    if (MainManager::settings && MainManager::settings->regatta_task_response_wait_time > 0.1f) {
        EventTask::minWaitTime(MainManager::settings->regatta_task_response_wait_time);
    }
}

void CoopEventBehaviour::ResetStaticParams() {
    StopWaits();
    // Must precede the new State, which would drop the routine's handle.
    engine::RoutineScheduler::Stop(state.WaitCoopUpdateCoroutine);
    state = State{};
    EventTask::ResetStaticParams();
    EventMilestone::ResetStaticParams();
    CoopLeaderboardItem::ResetStaticParams();
    Data::ResetStaticParams();
    CoopEventTaskListPanelUIBehaviour::ResetStaticParams();
    ResetRaceScale();
}
