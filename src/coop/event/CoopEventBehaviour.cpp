#include "src/coop/event/CoopEventBehaviour.h"

#include "engine/core/RoutineScheduler.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/JSONUtilities.h"

CoopEventBehaviour::State CoopEventBehaviour::state;

namespace {

bool IsRace(const engine::JSONNode& node) {
    return node.IsObject() && node["type"].Value() == "regatta" && !node["coop_id"].Value().empty();
}

void Apply(const engine::JSONNode& node) {
    if (!IsRace(node)) {
        return;
    }
    CoopEventBehaviour::SocketMessage message;
    message.coop_id = node["coop_id"].Value();
    message.points = JSONUtilities::GetIntFromJson(node, "points", 0);
    message.ts = JSONUtilities::GetIntFromJson(node, "ts", 0);
    message.coop_state = node["coop_state"].Value();
    message.uid = node["uid"].Value();
    CoopEventBehaviour::appliedMessages.push_back(std::move(message));
}

}  // namespace

void CoopEventBehaviour::SocketMessage::OnGetSocketMessage(const engine::JSONNode& json) {
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            Apply(json[i]);
        }
    } else {
        Apply(json);
    }
}

void CoopEventBehaviour::SocketMessage::OnGetDeferredSocketMessage(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        if (text.empty() || (text.front() != '[' && text.front() != '{')) {
            continue;
        }
        const engine::JSONNode json = engine::JSONNode::Parse(text);
        if (json.IsObject() || json.IsArray()) {
            OnGetSocketMessage(json);
        }
    }
}

bool CoopEventBehaviour::SocketMessage::IsRaceMessage(const engine::JSONNode& json) {
    if (json.IsArray()) {
        for (std::size_t i = 0; i < json.Count(); ++i) {
            if (IsRace(json[i])) {
                return true;
            }
        }
        return false;
    }
    return IsRace(json);
}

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
}

void CoopEventBehaviour::InitByStaticParams() {
    NotInClient::Reached("CoopEventBehaviour::InitByStaticParams");
}

void CoopEventBehaviour::CheckNextEvent() {
    NotInClient::Reached("CoopEventBehaviour::CheckNextEvent");
}

void CoopEventBehaviour::HandleClick() { NotInClient::Reached("CoopEventBehaviour::HandleClick"); }
