// One weekly event record: built from an event reply, its state by the
// clock, participation, the player's running task and the timestamp guard
// of task updates from answers and co-op command lines.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

#include "engine/data/StoredSettings.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopMembership.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/services/LocalizationManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/Settings.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/services/JSONUtilities.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// Builds one event record from a reply and keeps it current as later answers arrive. The
// constructor takes the dates first, then the configuration, race group and player's entry, then
// the profile and the tasks, because later steps read the dates and the entry set up before them.
// Later answers come in through OnGetCoopEventTasks or UpdateFromResponse, which reuse the same
// update methods. The player's own data sits in a static dictionary keyed by event id, so
// different records naming one event work on the same entry. The event's stage is computed from
// the clock at each request.
CoopEventBehaviour::Data::Shared CoopEventBehaviour::Data::shared;

namespace {

// A co-op id as the board keeps it, from a "profile"."coop" node: empty
// text for none.
std::string CoopIdOf(const engine::JSONNode& coop) {
    // A missing id reads as 0, and 0 or a negative number becomes empty text. The constructor
    // takes that empty text as its cue to fall back on the player's own co-op.
    const int coopId = JSONUtilities::GetIntFromJson(coop, "id", 0);
    return coopId > 0 ? std::to_string(coopId) : std::string();
}

// The greeting is for a player of the event's level in an unlocked co-op
// house, who owns his co-op or was in it before the event started.
bool WaitsForGreeting(const CoopEventBehaviour::Data& record) {
    const auto& membership = CoopHouseBehaviour::data;
    const std::shared_ptr<CoopEventBehaviour::Info>& config = CoopEventBehaviour::m_Info;
    if (!CoopHouseBehaviour::m_IsUnlocked() || !membership || !membership->HasCoop() || !config ||
        !config->unlock || ProfileManager::level() < config->unlock->lvl) {
        return false;
    }
    const auto me = membership->CurrentCoopUser();
    // The join time must lie strictly before the start: someone who joined at the very start
    // moment is greeted only as an owner.
    return me && (me->roleType() == CoopHouseBehaviour::UserRoles::Owner || record.startTime > me->joinCoopTime);
}

}  // namespace

std::map<std::string, std::shared_ptr<CoopEventBehaviour::CurrentUserEventData>>&
CoopEventBehaviour::Data::currentUserEventDataDictionary() {
    return shared.currentUserEventDataDictionary;
}

// Finds or creates the entry for an event. The count matters only on creation: an existing entry
// is returned as it is, whatever count is passed. The subscript inserts an empty pointer for a new
// id, and since entry is a reference into the map, filling it stores the new object there.
std::shared_ptr<CoopEventBehaviour::CurrentUserEventData> CoopEventBehaviour::Data::UserEventDataFor(
    const std::string& eid, int taskCount) {
    std::shared_ptr<CurrentUserEventData>& entry = currentUserEventDataDictionary()[eid];
    if (!entry) {
        entry = std::make_shared<CurrentUserEventData>(taskCount);
    }
    return entry;
}

// For the previous event the dates, group, milestones and tasks come from inside "previous_event",
// while conf and the profile are read from the top of the reply for both kinds of record.
CoopEventBehaviour::Data::Data(const engine::JSONNode& jsonNode, bool isPrevious) {
    const engine::JSONNode previous = jsonNode["previous_event"];
    const engine::JSONNode conf = jsonNode["conf"];
    // One profile for both records: it names the event the player takes part in.
    const engine::JSONNode profile = jsonNode["profile"]["coop"];
    const engine::JSONNode dates = isPrevious ? previous["event"] : jsonNode["event_date"];
    const engine::JSONNode group = isPrevious ? previous["group"] : jsonNode["group"];
    const engine::JSONNode milestones = isPrevious ? previous["event"]["milestones"] : jsonNode["milestones"];
    const engine::JSONNode tasks = isPrevious ? previous["coop_event"] : jsonNode;

    // Must be read before UpdateDate, which uses the timeout to work out when the event is hidden.
    regattaTimeout = JSONUtilities::GetIntFromJson(jsonNode, "regatta_timeout", regattaTimeout);
    UpdateDate(dates);
    // Must run before UpdateFromProfile: it creates this event's entry with the available task
    // count, where the profile step would create it with 0, and gives it the start and end times
    // from which the entry computes its daily task period.
    UpdateMainParams(dates.IsObject() ? dates["eid"].Value() : std::string(), conf, group, milestones);
    UpdateFromProfile(profile, false);

    // A profile without the co-op's id leaves the board to the player's co-op.
    std::string coopId = profile.IsObject() ? CoopIdOf(profile) : std::string();
    if (coopId.empty() && CoopHouseBehaviour::data && CoopHouseBehaviour::data->HasCoop() &&
        CoopHouseBehaviour::data->coopId > 0) {
        coopId = std::to_string(CoopHouseBehaviour::data->coopId);
    }
    UpdateTasks(tasks, coopId, false);
    LoadIncompletedTasks(coopId);
}

// Accepts only text that is a whole number from first to last character. "41" gives 41, while "",
// "41a", " 41" and a number too large for int give no value. Callers here turn no value into 0,
// which ranks below every real event.
std::optional<int> CoopEventBehaviour::Data::EventNumber(const std::string& eid) {
    int value = 0;
    const char* first = eid.data();
    const char* last = first + eid.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return !eid.empty() && error == std::errc() && end == last ? std::optional<int>(value) : std::nullopt;
}

void CoopEventBehaviour::Data::UpdateDate(const engine::JSONNode& jsonNodeEventData) {
    if (!jsonNodeEventData.IsObject()) {
        return;
    }
    id = jsonNodeEventData["eid"].Value();
    number = JSONUtilities::GetIntFromJson(jsonNodeEventData, "n", 0);
    startTime = JSONUtilities::GetDoubleFromJson(jsonNodeEventData, "start_ts", 0);
    endTime = JSONUtilities::GetDoubleFromJson(jsonNodeEventData, "end_ts", 0);
    const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info;
    // A timeout of at least 1 from the reply wins over the configured display time. With an end of
    // 1000 and a timeout of 600 the event hides at 1600. With neither a timeout nor a
    // configuration it hides at its end, which leaves no rewarding stage.
    hideEventTime = endTime + (regattaTimeout >= 1 ? regattaTimeout : (config ? config->showEventAfterFinish : 0));
    localizedTimeText = config ? config->GetlocalizedString(startTime) : std::string();
}

void CoopEventBehaviour::Data::UpdateMainParams(const std::string& eid, const engine::JSONNode& jsonNodeEvent,
                                                const engine::JSONNode& jsonNodeGroup,
                                                const engine::JSONNode& jsonNodeMilestones) {
    introText = LocalizationManager::GetText("COOP_EVENT_GREETINGS_WINDOW_INTRO_TEXT");
    const std::shared_ptr<Info>& config = CoopEventBehaviour::m_Info;
    if (config && config->unlock) {
        const double now = TimeManager::currentTime();
        // A snapshot taken when the record is filled, not renewed as time passes. Use state() to
        // learn the stage at the present moment.
        active = ProfileManager::level() >= config->unlock->lvl && startTime <= now && now < endTime;
    }
    EventMilestone::ParserArrayMain(jsonNodeMilestones, jsonNodeEvent, milestoneByParticipantDict);
    const engine::JSONNode settings = jsonNodeEvent["settings"];
    if (config) {
        config->UpdateFromRegatta(settings);
    } else {
        // The configuration comes later and takes them then.
        CoopEventBehaviour::jsonNodeInfoSettings = settings;
        CoopEventBehaviour::isJsonNodeInfoSettings = true;
    }
    if (jsonNodeGroup.IsObject()) {
        UpdateGroupData(jsonNodeGroup);
    }
    EventReward::InitParams(jsonNodeEvent["rewards"], rewardDictionary);

    const std::shared_ptr<CurrentUserEventData> mine = UserEventDataFor(eid, GetAvailableTaskCount());
    currentUserEventData = mine;
    // Dates are copied only into an entry that has none yet, so the first known dates stay even
    // when another record for the same event is built later. A start or end of 1 or less counts as
    // unknown and is not copied.
    if (startTime > 1 && mine->startTime < 1) {
        mine->startTime = startTime;
    }
    if (endTime > 1 && mine->endTime < 1) {
        mine->endTime = endTime;
    }
    // The entry outlives the records: a newer answer without a profile keeps
    // what an earlier one said.
    if (!eid.empty() && mine->participateEventId == eid) {
        participateEventId = eid;
    }
    RefreshOwnCoopPanel();
    // A reply without a date object leaves the id empty, so the record stays uninitialised and
    // CheckEventByCoopState passes it by.
    isInited = !id.empty();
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

// Besides returning the stage, this passes it to the pier's CheckState. Calculations that only
// need the stage, such as PendingTaskPointsDifference, call state() to avoid that effect.
CoopEventBehaviour::EventState CoopEventBehaviour::Data::CurrentEventState() const {
    const EventState now = state();
    if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
        pier->CheckState(now);
    }
    return now;
}

bool CoopEventBehaviour::Data::IsParticipated() const { return participateEventId == id; }

bool CoopEventBehaviour::Data::IsParticipate(bool /*ignoreId*/) const {
    const auto& membership = CoopHouseBehaviour::data;
    const auto me = membership ? membership->CurrentCoopUser() : nullptr;
    // Someone who joined at or after the start skips the standings and is judged by the profile's
    // event id alone. For an earlier member the standings can only add a yes: without a matching
    // entry from the event, the profile still decides.
    if (me && startTime > me->joinCoopTime) {
        // A member before the start sails when the event's standings name him.
        const auto mine = std::find_if(userRankingList.begin(), userRankingList.end(), [&me](const auto& entry) {
            return entry && entry->user && entry->user->uid == me->uid;
        });
        if (mine != userRankingList.end() && (*mine)->isFromEvent) {
            return true;
        }
    }
    return IsParticipated();
}

// Both copies of the id must be cleared. If the shared entry kept it, the next UpdateMainParams
// for this event would copy it back into the record and the player would count as taking part
// again.
void CoopEventBehaviour::Data::OnLeaveParticipate() {
    participateEventId.clear();
    if (currentUserEventData) {
        currentUserEventData->participateEventId.clear();
    }
    CheckEventByCoopState();
}

void CoopEventBehaviour::Data::CheckEventByCoopState() {
    const auto& membership = CoopHouseBehaviour::data;
    if (!isInited || (membership && membership->HasCoop())) {
        return;
    }
    // Without a co-op nothing of a co-op's board or race is the player's.
    CoopEventTaskListPanelUIBehaviour::removedTasks.clear();
    taskList.clear();
    userRankingList.clear();
    eventRankingList.clear();
    raceCoopRankingDict.clear();
    // Runs after the lists are emptied, and since there is no co-op it sets the points difference
    // to 0.
    UpdateDiffPoints();
    CheckCurrentTask();
    tasksForCoopId.clear();
    // Dropping the group flag also lets OnGetCoopEventTasks accept whichever race group arrives
    // next, instead of only the one whose id is still stored.
    isGroupInited(false);
    if (CoopEventBehaviour* pier = CoopEventBehaviour::Pier()) {
        pier->dataInitedForCoopId = 0;
    }
}

void CoopEventBehaviour::Data::isGroupInited(bool value) {
    // The new value is stored before the window is told, and the tabs are refreshed only on a real
    // change, so repeated group answers don't redraw them.
    const bool changed = m_IsGroupInited != value;
    m_IsGroupInited = value;
    if (!changed) {
        return;
    }
    if (CoopEventUIBehaviour* window = CoopEventUIBehaviour::Current()) {
        window->UpdateDerbyTabButton(false);
        window->UpdateMilestoneTabButton(false);
    }
}

void CoopEventBehaviour::Data::TryStartTutorialDelayed() { TryStartTutorial(true); }

void CoopEventBehaviour::Data::TryStartTutorial(bool isUpdateBottomIcons) {
    CameraManager* camera = CameraManager::Singleton();
    if (camera != nullptr && camera->cameraLocation == CameraManager::CameraLocation::Sanctuary) {
        // Once, however often asked while the camera is away.
        static engine::Subscription onReturn;
        // The deferred call goes through TryStartTutorialDelayed, so it asks for the bottom icons
        // to be shown even if this call did not.
        onReturn = camera->OnReturnFromSanctuaryActions.Subscribe([] { TryStartTutorialDelayed(); });
        return;
    }
    const std::shared_ptr<Data>& record = CoopEventBehaviour::data;
    CoopEventBehaviour* pier = CoopEventBehaviour::Pier();
    const MainManager* core = MainManager::Singleton();
    const bool atBase = camera == nullptr || camera->cameraLocation == CameraManager::CameraLocation::Base;
    if (pier != nullptr && record && atBase && (core == nullptr || !core->visitingSomebody()) &&
        MainManager::myUserInfo && MainManager::myUserInfo->coop_event_start_eid != record->id) {
        // The stored id keeps the tutorial from being started twice for one event while the
        // player's info does not yet name that event as started.
        if (pier->lastShowGreetingsId != record->id && record->active && WaitsForGreeting(*record)) {
            pier->lastShowGreetingsId = record->id;
            TutorialManager::StartTutorial(TutorialManager::CoopEventTutorial(),
                                           TutorialManager::TutorialType::CoopEventTutorial);
        }
        // Returns even when no tutorial was started, so the bottom icons are not switched on here
        // until the player's info names this event.
        return;
    }
    if (isUpdateBottomIcons) {
        const UIManager* ui = UIManager::Singleton();
        if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
            hud->isShowBottomIcons = true;
        }
    }
}

// --- tasks ---

void CoopEventBehaviour::Data::OnGetCoopEventTasks(const engine::JSONNode& answer, bool force) {
    if (!answer.IsObject()) {
        return;
    }
    std::string coopId;
    if (answer.HasKey("profile")) {
        const engine::JSONNode coop = answer["profile"]["coop"];
        UpdateFromProfile(coop, false);
        coopId = CoopIdOf(coop);
    }
    // The profile goes first because it supplies the co-op id that the tasks are filed under. An
    // answer without a profile passes empty text.
    UpdateTasks(answer, coopId, force);
    if (const engine::JSONNode group = answer["group"]; group.IsObject()) {
        // Once the race is known only its own group enters (the answer's
        // group may be another event's race), then whole: its participant
        // count and league move the milestone ladder and the rewards.
        const engine::JSONNode gid = group.HasKey("gid") ? group["gid"] : group["group_data"]["gid"];
        if (!m_IsGroupInited || gid.Value() == idGroup) {
            UpdateGroupData(group);
        }
    }
    if (force) {
        // Only a forced answer ends the waiting. With the count at 0 and the ids empty,
        // CheckTaskResponse, CheckWaitTask and CheckWaitCompletedTask return at once and raise no
        // error window.
        CaptainsClubManager::UpdateDataFromProfile(answer);
        // The answer settles every confirmation the pier was waiting for.
        CoopEventBehaviour::isWaitCompleteTaskData = false;
        CoopEventBehaviour::waitCompleteTaskId.clear();
        CoopEventBehaviour::waitTaskDataRequestCount = 0;
        CoopEventBehaviour::waitTaskId.clear();
    }
    CheckCurrentTask();
    OnUpdateData();
}

void CoopEventBehaviour::Data::UpdateFromProfile(const engine::JSONNode& coop, bool force) {
    if (!coop.IsObject()) {
        return;
    }
    const std::string eid = coop["eid"].Value();
    const std::shared_ptr<CurrentUserEventData> entry = UserEventDataFor(eid, 0);
    // The entry of the named event takes the counters even when that event is older than the
    // current one. Only the participation below is guarded by the event number.
    entry->UpdateFromProfile(coop, force);
    // An answer written before the week turned names the older event: it
    // leaves the participation alone. A newer event, or none, replaces it.
    const int named = EventNumber(eid).value_or(0);
    const int current = EventNumber(participateEventId).value_or(0);
    const std::string before = participateEventId;
    // With participation in "41", an answer naming "40" changes nothing here, while "41" or "42"
    // is taken over. Empty or non-numeric text counts as 0 and also replaces it, which is how an
    // answer can say that the player takes part in no event.
    if (named < 1 || named >= current) {
        participateEventId = eid;
        entry->participateEventId = eid;
    }
    participateEventIdPrevious = coop["last_eid"].Value();
    cancelTaskTime = JSONUtilities::GetIntFromJson(coop, "cancel_task_time", 0);
    // A changed participation refreshes the event window and the panel.
    if (before != participateEventId) {
        OnUpdateData();
    } else {
        RefreshOwnCoopPanel();
    }
}

void CoopEventBehaviour::Data::UpdateFromResponse(const engine::JSONNode& jsonNode) {
    UpdateFromProfile(jsonNode["profile"]["coop"], false);
    if (jsonNode.HasKey("event")) {
        UpdateTasks(jsonNode["event"], std::string(), false);
    }
    if (jsonNode["group_data"].IsObject()) {
        // Hands over the inner node, so GroupField finds the fields at its top. A reply without
        // "event" or "group_data" leaves the tasks or the race as they were.
        UpdateGroupData(jsonNode["group_data"]);
    }
}
