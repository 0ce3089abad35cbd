/*
 * Keeps one record of a contest that runs over several days: its days with their materials, and
 * its chest milestones. The event node lists the materials that can occur, and the "tasks" of the
 * profile section then pick one for each day, so the configuration has to be read before the
 * profile. The base class takes its part of both nodes first, and the inherited start time dates
 * the days. Questions about milestones and participation are passed to CompetitionMilestoneList
 * together with this record's own list.
 */
#include "src/events/competitions/PostmanCompetitionData.h"

#include "src/events/competitions/CompetitionMilestoneList.h"

using PostmanData = PostmanBehaviour::PostmanCompetitionData;
using Milestones = CompetitionMilestoneList;

namespace {

constexpr double kDaySeconds = 86400;

}  // namespace

PostmanData::PostmanCompetitionData() : CompetitionData(CompetitionType::Archi) {}

PostmanData::PostmanCompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType)
    : PostmanCompetitionData() {
    // Inside a constructor the virtual call runs this class's own version, on members the
    // delegated constructor has already set up.
    UpdateData(jsonNodeEvent, competitionType);
}

void PostmanData::UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) {
    // The configuration is the last node's, whatever that node holds.
    taskItems.clear();
    if (IsNoEvent(jsonNodeEvent) || IsNoEvent(jsonNodeEvent["config"])) {
        return;
    }
    for (const auto& [key, entry] : jsonNodeEvent["config"]["tasks_conf"].Children()) {
        auto item = std::make_shared<const TaskItem>(entry);
        taskItems.push_back(item);
        // A later entry of the same material wins.
        taskItemsDict[item->sname] = std::move(item);
    }
    CompetitionData::UpdateData(jsonNodeEvent, competitionType);
    // Comes last because the day list looks its materials up in the dictionary filled above and
    // dates them from the inherited start time.
    UpdateDataFromProfile(jsonNodeEvent["profile"][PARAM_ARCHI]);
}

void PostmanData::InitMilestones(const engine::JSONNode& jsonNodeEventConfig,
                                 const engine::JSONNode& jsonNodeProfileEvent) {
    archiMilestoneRewardList = ReadMilestones<CompetitionChestMilestoneData>(jsonNodeEventConfig, jsonNodeProfileEvent);
}

void PostmanData::UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) {
    CompetitionData::UpdateDataFromProfile(jsonNodeProfileEvent);
    // A section of another event stops here: the base class has seen it, but it gives this record
    // no days and no milestone progress.
    if (jsonNodeProfileEvent.IsNull() || jsonNodeProfileEvent["eid"].Value() != eid) {
        return;
    }
    // Built once, from the first section that names a configured material.
    if (!isTaskListInited && !taskItems.empty()) {
        InitTaskList(jsonNodeProfileEvent);
    }
    Milestones::ApplyProfile(archiMilestoneRewardList, jsonNodeProfileEvent, *this);
}

bool PostmanData::IsActiveAndMilestoneNotCollected() const {
    return Milestones::IsActiveAndMilestoneNotCollected(archiMilestoneRewardList, *this, PlayerLevel(), Now());
}

bool PostmanData::IsParticipatedMinimal() const {
    return Milestones::IsParticipatedMinimal(archiMilestoneRewardList, GetPointsCountFromProfile());
}

bool PostmanData::IsParticipated() const {
    return Milestones::IsParticipated(archiMilestoneRewardList, GetPointsCountFromProfile());
}

bool PostmanData::IsFirstMilestoneCollected() const {
    return Milestones::IsFirstMilestoneCollected(archiMilestoneRewardList);
}

void PostmanData::InitTaskList(const engine::JSONNode& jsonNodeProfileEvent) {
    eventItems.clear();
    int day = 1;
    for (const auto& [key, entry] : jsonNodeProfileEvent["tasks"].Children()) {
        // An unknown material gives no day, but the days after it keep their dates.
        if (const auto found = taskItemsDict.find(entry.Value()); found != taskItemsDict.end()) {
            // Day 1 ends one full day after the start: with startTime 1000, day 1 ends at 87400
            // and day 2 at 173800.
            eventItems.emplace_back(found->second, day, startTime + day * kDaySeconds);
        }
        ++day;
    }
    // An empty result leaves the flag down, so the next profile section of this event tries again.
    isTaskListInited = !eventItems.empty();
}

std::optional<PostmanBehaviour::EventTaskItem> PostmanData::GetCurrentItem() const {
    if (eventItems.empty()) {
        return std::nullopt;
    }
    const double now = Now();
    for (const EventTaskItem& item : eventItems) {
        // Days were added with rising end times, so the first one not yet over is the current one;
        // a day still counts at the exact second it ends.
        if (item.endTime >= now) {
            return item;
        }
    }
    // After the last day its material still pays while the contest runs.
    return eventItems.back();
}

bool PostmanData::IsActiveMaterial(const std::string& name_id) const {
    for (const EventTaskItem& item : eventItems) {
        if (item.sname == name_id) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<CompetitionChestMilestoneData> PostmanData::GetCurrentChestMilestone() const {
    return CurrentOf(archiMilestoneRewardList);
}
