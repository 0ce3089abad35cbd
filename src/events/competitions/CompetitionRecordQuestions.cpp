#include "src/events/competitions/CompetitionRecordQuestions.h"

#include <utility>

#include "engine/core/Ref.h"
#include "src/core/TimeManager.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"

namespace competition_record_questions {

namespace {

bool Missing(const engine::JSONNode& node) { return !node.IsObject(); }

// The event runs for this player now (level and dates).
bool Running(const CompetitionData& record) {
    const double now = TimeManager::currentTime();
    return ProfileManager::level() >= record.unlockLevel && record.startTime <= now && now < record.endTime;
}

}  // namespace

void ReadNode(CompetitionData& record, const engine::JSONNode& node) {
    record.active = false;
    const engine::JSONNode date = node["date"];
    if (Missing(node) || Missing(date) || Missing(node["config"])) {
        return;
    }
    record.eid = date["eid"].Value();
    record.startTime = date["ts"].AsDouble();
    record.endTime = date["ts_end"].AsDouble();
    record.unlockLevel = node["level"].Exists() ? node["level"].AsInt() : 100;
    const double given = node["current_ts"].AsDouble();
    const double now = given >= 1 ? given : TimeManager::currentTime();
    record.active =
        ProfileManager::level() >= record.unlockLevel && now >= record.startTime && now < record.endTime;
}

bool IsActiveAndNotCollected(const CompetitionData& record) {
    return (record.IsActiveAndNotCollected() || (record.active && Running(record))) &&
           !record.isCompetitionRewardCollected;
}

bool IsActiveAndMilestoneNotCollected(const CompetitionData& record) {
    return record.IsActiveAndMilestoneNotCollected() || IsActiveAndNotCollected(record);
}

void CheckActive(CompetitionData& record) {
    record.CheckActive();
    if (record.active) {
        record.active = Running(record);
    }
}

int ReachedChestsNotCollected(const CompetitionData& record, const ChestList& chests) {
    const int points = record.GetPointsCountFromProfile();
    int count = 0;
    for (const std::shared_ptr<CompetitionChestMilestoneData>& chest : chests) {
        if (chest != nullptr && !chest->isMilestoneRewardCollected && points >= chest->totalMaxPoints) {
            ++count;
        }
    }
    return count;
}

bool HasLayouts(const CompetitionData& record) {
    return record.windowSuccessConfig.isInited || record.windowFailConfig.isInited;
}

void SetLayouts(CompetitionData& record, const Layout& success, const Layout& fail) {
    record.windowSuccessConfig = success ? *success : CompetitionData::WindowConfig{};
    record.windowFailConfig = fail ? *fail : CompetitionData::WindowConfig{};
}

void PrepareCompleteWindow(CompetitionData& record, const Layout& success, const Layout& fail,
                           std::function<void()> showResults, BaseUIBehaviour* window, std::function<void()> callback) {
    record.PrepareCompleteWindow(success ? *success : CompetitionData::WindowConfig{},
                                 fail ? *fail : CompetitionData::WindowConfig{}, std::move(showResults),
                                 engine::Ref<BaseUIBehaviour>(window), std::move(callback));
}

void QueueFailWindow(const Layout& fail, std::shared_ptr<CompetitionData> record, std::function<void()> callback) {
    CompetitionEventFinishUIBehaviour* finish = CompetitionEventFinishUIBehaviour::Current();
    if (finish == nullptr) {
        // No finish window to wait for: the walk-off goes on.
        if (callback) {
            callback();
        }
        return;
    }
    CompetitionData::WindowConfig config = fail ? *fail : CompetitionData::WindowConfig{};
    config.callback = std::move(callback);
    finish->AddWindowToQueue(config, nullptr, 0, std::move(record));
}

}  // namespace competition_record_questions
