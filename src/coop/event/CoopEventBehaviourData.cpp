// One weekly event record: built from an event reply, its state by the
// clock, participation, the player's running task and the timestamp guard
// of task updates from answers and co-op command lines.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/data/StoredSettings.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/CaptainsClubManager.h"
#include "src/services/JSONUtilities.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

CoopEventBehaviour::Data::Shared CoopEventBehaviour::Data::shared;

namespace {

// The player's co-op id as the board keeps it: empty text without a co-op.
std::string MyCoopId() {
    const auto& membership = CoopHouseBehaviour::data;
    return membership && membership->HasCoop() && membership->coopId > 0 ? std::to_string(membership->coopId)
                                                                         : std::string();
}

}  // namespace

std::map<std::string, std::shared_ptr<CoopEventBehaviour::CurrentUserEventData>>&
CoopEventBehaviour::Data::currentUserEventDataDictionary() {
    return shared.currentUserEventDataDictionary;
}

CoopEventBehaviour::Data::Data(const engine::JSONNode& jsonNode, bool isPrevious) {
    const engine::JSONNode previous = jsonNode["previous_event"];
    const engine::JSONNode dates = isPrevious ? previous["event"] : jsonNode["event_date"];
    const engine::JSONNode group = isPrevious ? previous["group"] : jsonNode["group"];
    const engine::JSONNode rewards = isPrevious ? previous["event"]["milestones"] : jsonNode["milestones"];
    const engine::JSONNode tasks = isPrevious ? previous["coop_event"] : jsonNode;
    const engine::JSONNode conf = jsonNode["conf"];

    const engine::JSONNode settings = conf["settings"];
    if (const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info) {
        config->UpdateFromRegatta(settings);
    } else {
        // The configuration comes later and takes them then.
        CoopEventBehaviour::jsonNodeInfoSettings = settings;
        CoopEventBehaviour::isJsonNodeInfoSettings = true;
    }
    EventMilestone::ParserArrayMain(rewards, conf, milestoneByParticipantDict);
    if (!milestoneByParticipantDict.empty()) {
        milestoneList = milestoneByParticipantDict.rbegin()->second;
    }
    EventReward::InitParams(conf["rewards"], rewardDictionary);

    if (dates.IsObject() && dates.HasKey("eid")) {
        const std::string eid = dates["eid"].Value();
        if (!eid.empty()) {
            id = eid;
        }
        eventNumber = JSONUtilities::GetIntFromJson(dates, "n", JSONUtilities::GetIntFromJson(dates, "eid", 0));
        startTime = JSONUtilities::GetDoubleFromJson(dates, "start_ts", 0);
        endTime = JSONUtilities::GetDoubleFromJson(dates, "end_ts", 0);
        const int timeout = JSONUtilities::GetIntFromJson(jsonNode, "regatta_timeout", 86400);
        const int shown = CoopEventBehaviour::m_Info ? CoopEventBehaviour::m_Info->showEventAfterFinish : 0;
        hideEventTime = endTime + (timeout < 1 ? shown : timeout);
    }
    isInited = id.has_value();
    if (id) {
        std::shared_ptr<CurrentUserEventData>& mine = currentUserEventDataDictionary()[*id];
        if (!mine) {
            mine = std::make_shared<CurrentUserEventData>(GetAvailableTaskCount());
        }
        currentUserEventData = mine;
        mine->userRankingList = userRankingList;
        if (startTime > 1 && mine->startTime < 1) {
            mine->startTime = startTime;
        }
        if (endTime > 1 && mine->endTime < 1) {
            mine->endTime = endTime;
        }
        participateEventId = mine->participateEventId;
    }
    if (CoopEventBehaviour::m_Info) {
        localizedTimeText = CoopEventBehaviour::m_Info->GetlocalizedString(startTime);
    }
    // The previous event carries its own player keys.
    const engine::JSONNode own = isPrevious && previous["profile"]["coop"].IsObject() ? previous["profile"]["coop"]
                                                                                      : jsonNode["profile"]["coop"];
    UpdateFromProfile(own, false);
    UpdateTasks(tasks, MyCoopId(), false);
    LoadIncompletedTasks(MyCoopId());
    UpdateGroupData(group);
}

// --- state and participation ---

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

void CoopEventBehaviour::Data::OnLeaveParticipate() {
    participateEventId.clear();
    if (currentUserEventData) {
        currentUserEventData->participateEventId.clear();
    }
    CheckEventByCoopState();
}

void CoopEventBehaviour::Data::CheckEventByCoopState() {
    // Another co-op's board and members are not the player's any more.
    if (tasksForCoopId != MyCoopId()) {
        taskList.clear();
        completedTaskList.clear();
        userRankingList.clear();
        isTasksInited = false;
        tasksForCoopId = MyCoopId();
    }
    CheckCurrentTask();
}

void CoopEventBehaviour::Data::TryStartTutorial(bool isUpdateBottomIcons) {
    static_cast<void>(isUpdateBottomIcons);
    NotInClient::Reached("CoopEventBehaviour::Data::TryStartTutorial");
}

// --- tasks ---

void CoopEventBehaviour::Data::OnGetCoopEventTasks(const engine::JSONNode& answer, bool force) {
    if (!answer.IsObject()) {
        return;
    }
    UpdateFromProfile(answer["profile"]["coop"], force);
    UpdateTasks(answer, MyCoopId(), force);
    if (answer["group"].IsObject()) {
        if (m_IsGroupInited) {
            UpdateGroupMembersData(answer["group"]);
        } else {
            UpdateGroupData(answer["group"]);
        }
    }
    if (force) {
        CaptainsClubManager::UpdateDataFromProfile(answer);
        CoopEventBehaviour::isWaitCompleteTaskData = false;
        CoopEventBehaviour::waitCompleteTaskId.clear();
        CoopEventBehaviour::waitTaskDataRequestCount = 0;
        CoopEventBehaviour::waitTaskId.clear();
    }
    CheckCurrentTask();
    OnUpdateData();
}

void CoopEventBehaviour::Data::UpdateFromProfile(const engine::JSONNode& coop, bool force) {
    if (!coop.IsObject() || !id) {
        return;
    }
    std::shared_ptr<CurrentUserEventData>& mine = currentUserEventDataDictionary()[*id];
    if (!mine) {
        mine = std::make_shared<CurrentUserEventData>(0);
    }
    currentUserEventData = mine;
    const std::string participated = mine->participateEventId;
    mine->UpdateFromProfile(coop, force);
    mine->participateEventId = participated;
    if (coop.HasKey("eid")) {
        // The event he sails in: this one, none, or another (the current
        // event's profile read for the previous record), which says nothing
        // about this one.
        const std::string sails = coop["regatta"].Value() == "0" ? std::string() : coop["eid"].Value();
        if (sails.empty() || sails == *id) {
            mine->participateEventId = sails;
        }
        if (participateEventId != mine->participateEventId) {
            participateEventId = mine->participateEventId;
            OnUpdateData();
        }
    }
    cancelTaskTime = JSONUtilities::GetIntFromJson(coop, "cancel_task_time", 0);
}
