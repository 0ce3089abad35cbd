#include "src/events/competitions/CompetitionRecordQuestions.h"

#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"

namespace competition_record_questions {

bool IsActiveAndNotCollected(const CompetitionData& record) {
    const double now = TimeManager::currentTime();
    return record.active && now < EndTime(record) && !record.isCompetitionRewardCollected;
}

bool IsActiveAndMilestoneNotCollected(const CompetitionData& record) { return IsActiveAndNotCollected(record); }

bool IsParticipated(const CompetitionData& record) { return record.IsParticipatedMinimal(); }

bool IsParticipatedMinimal(const CompetitionData& record) { return record.IsParticipatedMinimal(); }

bool IsNeedShowResults(const CompetitionData& record) {
    return !record.isCompetitionRewardCollected && !record.isCompetitionRewardShown &&
           EndTime(record) <= TimeManager::currentTime();
}

void CheckActive(CompetitionData& record) {
    if (record.active) {
        record.active = TimeManager::currentTime() < EndTime(record);
    }
}

double StartTime(const CompetitionData& /*record*/) { return 0; }

double EndTime(const CompetitionData& record) { return static_cast<double>(record.endTime); }

int UnlockLevel(const CompetitionData& /*record*/) { return 0; }

int ReachedChestsNotCollected(const CompetitionData& /*record*/) { return 0; }

void UpdateDataFromProfile(CompetitionData& /*record*/, const engine::JSONNode& /*section*/) {
    NotInClient::Reached("CompetitionData::UpdateDataFromProfile");
}

void ReadNode(CompetitionData& record, const engine::JSONNode& node) {
    NotInClient::Reached("CompetitionData::UpdateData");
    record.active = false;
    const engine::JSONNode date = node["date"];
    if (!node.IsObject() || !date.IsObject() || !node["config"].IsObject()) {
        return;
    }
    record.eid = date["eid"].Value();
    record.endTime = static_cast<std::int64_t>(date["ts_end"].AsDouble());
    const double now = node["current_ts"].AsDouble() >= 1 ? node["current_ts"].AsDouble() : TimeManager::currentTime();
    record.active = now >= date["ts"].AsDouble() && now < date["ts_end"].AsDouble();
}

int ReadyTasks(const CompetitionData& /*record*/) { return 0; }

bool IsCompleteWindowQueued(const CompetitionData& /*record*/) { return false; }

void MarkCompleteWindowQueued(CompetitionData& /*record*/) {}

bool HasLayouts(const CompetitionData& /*record*/) { return false; }

void SetLayouts(CompetitionData& /*record*/, const Layout& /*success*/, const Layout& /*fail*/) {}

void PrepareCompleteWindow(CompetitionData& record, const Layout& /*success*/, const Layout& /*fail*/,
                           void (*/*showResults*/)(), BaseUIBehaviour* /*window*/, std::function<void()> /*callback*/) {
    record.isCompleteWindowNeedCheck = true;
    NotInClient::Reached("CompetitionData::PrepareCompleteWindow");
}

void QueueFailWindow(const Layout& /*fail*/, std::function<void()> /*callback*/) {
    NotInClient::Reached("CompetitionEventFinishUIBehaviour::AddWindowToQueue");
}

}  // namespace competition_record_questions
