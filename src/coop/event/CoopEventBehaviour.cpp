#include "src/coop/event/CoopEventBehaviour.h"

#include "engine/core/RoutineScheduler.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/JSONUtilities.h"

CoopEventBehaviour::State CoopEventBehaviour::state;

void CoopEventBehaviour::ResetMapObjectState() { NotInClient::Reached("CoopEventBehaviour::ResetMapObjectState"); }

void CoopEventBehaviour::LoadEventDataWithCallback(std::function<void(const engine::JSONNode&)> callback) {
    NotInClient::Reached("CoopEventBehaviour::LoadEventDataWithCallback");
    // Nothing is loaded, and the caller hears so: a refresh waiting for the
    // load must not wait for ever.
    if (callback) {
        callback(engine::JSONNode(nullptr));
    }
}

void CoopEventBehaviour::UpdateProfileData(const engine::JSONNode& /*answer*/, bool /*force*/, bool /*fromLocal*/) {
    NotInClient::Reached("CoopEventBehaviour::UpdateProfileData");
}

void CoopEventBehaviour::OnGetGeneratedRegattaTaskResponse(const engine::JSONNode& /*response*/) {
    NotInClient::Reached("CoopEventBehaviour::OnGetGeneratedRegattaTaskResponse");
}

void CoopEventBehaviour::CheckTaskResponse(const engine::JSONNode& /*answer*/, const engine::JSONNode& /*local*/) {
    NotInClient::Reached("CoopEventBehaviour::CheckTaskResponse");
}

bool CoopEventBehaviour::isDataInited() {
    NotInClient::Reached("CoopEventBehaviour::isDataInited");
    return true;
}

void CoopEventBehaviour::CheckState(EventState /*eventState*/) { NotInClient::Reached("CoopEventBehaviour::CheckState"); }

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

void CoopEventBehaviour::InitByStaticParams() {
    NotInClient::Reached("CoopEventBehaviour::InitByStaticParams");
}

void CoopEventBehaviour::CheckNextEvent() {
    NotInClient::Reached("CoopEventBehaviour::CheckNextEvent");
}

void CoopEventBehaviour::HandleClick() { NotInClient::Reached("CoopEventBehaviour::HandleClick"); }
