#include "src/events/competitions/CompetitionData.h"

#include "src/core/NotInClient.h"

CompetitionData::CompetitionData() = default;

CompetitionData::CompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) {
    UpdateData(jsonNodeEvent, competitionType);
}

CompetitionData::CompetitionData(CompetitionType competitionType, std::string eventId)
    : eid(std::move(eventId)), type(competitionType), paramInProfile(ParamFor(competitionType)) {}

CompetitionData::~CompetitionData() = default;

const char* CompetitionData::ParamFor(CompetitionType type) {
    switch (type) {
        case CompetitionType::MariusTaskEvent:
            return PARAM_MARIUS_TASK_EVENT;
        case CompetitionType::Archi:
            return PARAM_ARCHI;
        case CompetitionType::Adventure:
            return "";
        case CompetitionType::Marius:
            break;
    }
    return PARAM_MARIUS;
}

void CompetitionData::UpdateData(const engine::JSONNode&, CompetitionType competitionType) {
    type = competitionType;
    NotInClient::Reached("CompetitionData::UpdateData");
}
void CompetitionData::InitLeaderboardRewards(const engine::JSONNode&) {}
void CompetitionData::InitMilestones(const engine::JSONNode&, const engine::JSONNode&) {}
void CompetitionData::UpdateDataFromProfile(const engine::JSONNode&) {}
int CompetitionData::GetPointsCountFromProfile() const { return 0; }
std::string CompetitionData::GetPointSname() const { return {}; }
bool CompetitionData::IsActive() const { return false; }
bool CompetitionData::IsActiveAndNotCollected() const { return false; }
bool CompetitionData::IsActiveAndMilestoneNotCollected() const { return false; }
bool CompetitionData::IsParticipatedMinimal() const {
    NotInClient::Reached("CompetitionData::IsParticipatedMinimal");
    return false;
}
bool CompetitionData::IsParticipated() const { return false; }
bool CompetitionData::IsFirstMilestoneCollected() const { return false; }
void CompetitionData::PreloadLeaderboardData(Callback) {}
engine::Routine CompetitionData::UpdateLeaderboardDataCoroutine(Callback) { co_return; }
void CompetitionData::UpdateLeaderboardDataHandler(const engine::JSONNode&) { m_IsLeaderboardDataUpdating = false; }
void CompetitionData::UpdateLeaderboardData(const engine::JSONNode&) {}
void CompetitionData::SortLeaderboard(bool, bool) {}
CompetitionData::UserEntry CompetitionData::GetLeaderboardUserData(const std::string&) const { return nullptr; }
bool CompetitionData::IsNeedShowResults() const { return false; }
bool CompetitionData::IsLoadedResults() const { return false; }
void CompetitionData::ShowCompleteWindow() {}
void CompetitionData::PrepareCompleteWindow(const WindowConfig&, const WindowConfig&, Callback, engine::Ref<BaseUIBehaviour>,
                                            Callback) {}
void CompetitionData::SetCompleteCompetition() {}
void CompetitionData::OnGetResponseCompetitionReward() { isCompetitionRewardCollectedAndApproved = true; }

void CompetitionData::CheckActive() {}
std::shared_ptr<CompetitionMilestoneData> CompetitionData::GetCurrentMilestone() const { return nullptr; }
void CompetitionData::OnCollectMilestone(CompetitionMilestoneData& milestoneData) {
    milestoneData.isMilestoneRewardCollected = true;
}
CompetitionData::UserEntry CompetitionData::GetEmptyLeaderboardUserData(int) const { return nullptr; }
engine::Routine CompetitionData::StartShowWindow(Callback, engine::Ref<BaseUIBehaviour>) { co_return; }

double CompetitionData::Now() { return 0; }
int CompetitionData::PlayerLevel() { return 0; }
std::string CompetitionData::PlayerId() { return {}; }
void CompetitionData::RequestFinishWindow(WindowConfig&, std::shared_ptr<const CompetitionLeaderboardRewardData>, int) {}
