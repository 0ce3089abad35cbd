#include "src/coop/event/CoopEventBehaviour.h"

#include "src/core/NotInClient.h"

#include "src/services/JSONUtilities.h"
#include "src/core/NotInClient.h"

CoopEventBehaviour::State CoopEventBehaviour::state;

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
