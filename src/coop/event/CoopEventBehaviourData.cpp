// One weekly event record: times and state by the clock, participation,
// the player's running task and the timestamp guard of task updates.
#include <algorithm>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"

CoopEventBehaviour::Data::Shared CoopEventBehaviour::Data::shared;

std::map<std::string, std::shared_ptr<CoopEventBehaviour::CurrentUserEventData>>&
CoopEventBehaviour::Data::currentUserEventDataDictionary() {
    return shared.currentUserEventDataDictionary;
}

CoopEventBehaviour::Data::Data(const engine::JSONNode& /*jsonNode*/, bool /*isPrevious*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::Data");
}

CoopEventBehaviour::EventState CoopEventBehaviour::Data::state() const {
    const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info;
    if (!config || !config->unlock || ProfileManager::level() < config->unlock->lvl || !CoopHouseBehaviour::data ||
        !CoopHouseBehaviour::m_IsUnlocked()) {
        return EventState::None;
    }
    const double now = TimeManager::currentTime();
    if (startTime - config->eventAnnouncementTime < now && now < startTime) {
        return EventState::Announcing;
    }
    if (startTime <= now && now < endTime) {
        return EventState::Active;
    }
    if (endTime <= now && now < hideEventTime) {
        return EventState::Rewarding;
    }
    return EventState::None;
}

CoopEventBehaviour::EventState CoopEventBehaviour::Data::CurrentEventState() const {
    const EventState now = state();
    if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
        pier->CheckState(now);
    }
    return now;
}

bool CoopEventBehaviour::Data::IsParticipated() const {
    return id.has_value() && !participateEventId.empty() && participateEventId == *id;
}

bool CoopEventBehaviour::Data::IsParticipate(bool /*ignoreId*/) const {
    if (IsParticipated()) {
        return true;
    }
    const auto& membership = CoopHouseBehaviour::data;
    const auto me = membership ? membership->CurrentCoopUser() : nullptr;
    if (!me || startTime <= me->joinCoopTime) {
        return false;
    }
    return std::any_of(userRankingList.begin(), userRankingList.end(), [&me](const auto& entry) {
        return entry && entry->user == me && entry->isFromEvent;
    });
}

std::shared_ptr<CoopEventBehaviour::EventTask> CoopEventBehaviour::Data::currentUserTask() const {
    if (!IsParticipate()) {
        return nullptr;
    }
    const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info;
    const double now = TimeManager::currentTime();
    std::shared_ptr<EventTask> latest;
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (!task || !task->IsMyTask() || task->removedTime != 0 || task->startTime < 1 || task->subtaskList.empty()) {
            continue;
        }
        if (task->isCanceled) {
            // A cancelled task stays the player's while its penalty runs.
            const int penalty = config ? config->cancelTaskDelayInterval : 0;
            if (!(now < static_cast<double>(task->startTime) + penalty)) {
                continue;
            }
        }
        if (task->completedTime > 0 && task->isAnimatedAddPoints) {
            continue;
        }
        if (!latest || task->startTime > latest->startTime) {
            latest = task;
        }
    }
    return latest;
}

std::shared_ptr<CoopEventBehaviour::EventTask> CoopEventBehaviour::Data::GetTaskById(const std::string& taskId) const {
    for (const std::shared_ptr<EventTask>& task : taskList) {
        if (task && task->id == taskId) {
            return task;
        }
    }
    return nullptr;
}

bool CoopEventBehaviour::Data::CheckTimestamp(int /*ts*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::CheckTimestamp");
    return false;
}

void CoopEventBehaviour::Data::OnGetCoopEventTasks(const engine::JSONNode& /*answer*/, bool /*force*/) {
    NotInClient::Reached("CoopEventBehaviour::Data::OnGetCoopEventTasks");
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

void CoopEventBehaviour::Data::UpdateDiffPoints() {}

int CoopEventBehaviour::Data::GetTotalCoopPoints() { return 0; }
