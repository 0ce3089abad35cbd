#include "src/events/competitions/BalloonSellerCompetitionData.h"

#include "src/core/NotInClient.h"

using Data = BalloonSellerBehaviour::BalloonSellerCompetitionData;

Data::BalloonSellerCompetitionData() : CompetitionData(CompetitionType::MariusTaskEvent) {}

Data::BalloonSellerCompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType)
    : BalloonSellerCompetitionData() {
    UpdateData(jsonNodeEvent, competitionType);
}

void Data::UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) {
    NotInClient::Reached("BalloonSellerCompetitionData::UpdateData");
    CompetitionData::UpdateData(jsonNodeEvent, competitionType);
}
void Data::InitMilestones(const engine::JSONNode&, const engine::JSONNode&) {}
void Data::UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) {
    CompetitionData::UpdateDataFromProfile(jsonNodeProfileEvent);
}
bool Data::IsActiveAndMilestoneNotCollected() const { return false; }
bool Data::IsParticipatedMinimal() const {
    NotInClient::Reached("BalloonSellerCompetitionData::IsParticipatedMinimal");
    return false;
}
bool Data::IsParticipated() const { return false; }
bool Data::IsFirstMilestoneCollected() const { return false; }
int Data::CanTakeTaskRewardCount() const { return 0; }
std::shared_ptr<CompetitionChestMilestoneData> Data::GetCurrentBSMilestone() const { return nullptr; }
void Data::CollectPoints() { wasResortedInThisWindow = false; }
void Data::RefreshTasks() { NotInClient::Reached("BalloonSellerCompetitionData::RefreshTasks"); }
void Data::OnGetResponseNewTaskList(const engine::JSONNode&) {}
void Data::OnFailedResponseNewTaskList(const engine::JSONNode&) {}
