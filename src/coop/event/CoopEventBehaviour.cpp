#include "src/coop/event/CoopEventBehaviour.h"

#include "src/core/NotInClient.h"

#include "src/services/JSONUtilities.h"
#include "src/core/NotInClient.h"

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

void CoopEventBehaviour::Data::OnGetCoopEventTasks(const engine::JSONNode& /*answer*/, bool /*force*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::OnGetCoopEventTasks");
}

bool CoopEventBehaviour::Data::CheckTimestamp(int /*ts*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::CheckTimestamp");
    return false;
}

void CoopEventBehaviour::Data::UpdateGroupMembersData(const engine::JSONNode& /*node*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::UpdateGroupMembersData");
}

void CoopEventBehaviour::Data::OnTakeTask(const std::string& /*uid*/, const std::string& /*taskId*/, int /*ts*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::OnTakeTask");
}

void CoopEventBehaviour::Data::OnCancelTask(const std::string& /*taskId*/, const std::string& /*uid*/, int /*ts*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::OnCancelTask");
}

void CoopEventBehaviour::Data::OnSpeedupTask(const std::string& /*taskId*/, const std::string& /*uid*/, int /*ts*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::OnSpeedupTask");
}

void CoopEventBehaviour::Data::OnRemoveTask(const std::string& /*taskId*/, const std::string& /*uid*/, int /*ts*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::OnRemoveTask");
}

void CoopEventBehaviour::Data::OnCompleteTask(const std::string& /*uid*/, const std::string& /*taskId*/, int /*ts*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::OnCompleteTask");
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

void CoopEventBehaviour::InitByStaticParams() {
    NotInClient::Reached("CoopEventBehaviour::InitByStaticParams");
}

void CoopEventBehaviour::CheckNextEvent() {
    NotInClient::Reached("CoopEventBehaviour::CheckNextEvent");
}

std::string CoopEventBehaviour::EventTask::GetRequestParamsOwner() const { return user ? user->uid : std::string(); }

std::string CoopEventBehaviour::EventTask::GetRequestParamsSubtasks() const {
    std::string joined;
    for (std::size_t i = 0; i < subtaskList.size(); ++i) {
        if (i > 0) {
            joined += ',';
        }
        joined += subtaskList[i].attachedTo;
    }
    return joined;
}

std::shared_ptr<CoopEventBehaviour::EventTask> CoopEventBehaviour::Data::GetTaskById(const std::string& id) const {
    for (const std::shared_ptr<EventTask>& task : tasks) {
        if (task && task->id == id) {
            return task;
        }
    }
    return nullptr;
}

void CoopEventBehaviour::HandleClick() { NotInClient::Reached("CoopEventBehaviour::HandleClick"); }
