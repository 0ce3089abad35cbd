#include "src/events/competitions/PostmanCompetitionData.h"

#include "src/core/NotInClient.h"

using Data = PostmanBehaviour::PostmanCompetitionData;

Data::PostmanCompetitionData() : CompetitionData(CompetitionType::Archi) {}

Data::PostmanCompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType)
    : PostmanCompetitionData() {
    UpdateData(jsonNodeEvent, competitionType);
}

void Data::UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) {
    NotInClient::Reached("PostmanCompetitionData::UpdateData");
    CompetitionData::UpdateData(jsonNodeEvent, competitionType);
}
void Data::InitMilestones(const engine::JSONNode&, const engine::JSONNode&) {}
void Data::UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) {
    CompetitionData::UpdateDataFromProfile(jsonNodeProfileEvent);
}
bool Data::IsActiveAndMilestoneNotCollected() const { return false; }
bool Data::IsParticipatedMinimal() const {
    NotInClient::Reached("PostmanCompetitionData::IsParticipatedMinimal");
    return false;
}
bool Data::IsParticipated() const { return false; }
bool Data::IsFirstMilestoneCollected() const { return false; }
void Data::InitTaskList(const engine::JSONNode&) {}
std::optional<PostmanBehaviour::EventTaskItem> Data::GetCurrentItem() const {
    NotInClient::Reached("PostmanBehaviour::PostmanCompetitionData::GetCurrentItem");
    return std::nullopt;
}
bool Data::IsActiveMaterial(const std::string&) const { return false; }
std::shared_ptr<CompetitionChestMilestoneData> Data::GetCurrentChestMilestone() const { return nullptr; }
