#include "src/events/competitions/MariusCompetitionData.h"

MariusCompetitionData::MariusCompetitionData() {
    type = CompetitionType::Marius;
    paramInProfile = PARAM_MARIUS;
}

MariusCompetitionData::MariusCompetitionData(const engine::JSONNode& jsonNodeEvent) : MariusCompetitionData() {
    UpdateData(jsonNodeEvent, CompetitionType::Marius);
}

void MariusCompetitionData::UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType) {
    // Always the wheel race, whatever type a caller names.
    CompetitionData::UpdateData(jsonNodeEvent, CompetitionType::Marius);
}

void MariusCompetitionData::InitMilestones(const engine::JSONNode& jsonNodeEventConfig,
                                           const engine::JSONNode& jsonNodeProfileEvent) {
    CompetitionData::InitMilestones(jsonNodeEventConfig, jsonNodeProfileEvent);
}

void MariusCompetitionData::UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) {
    CompetitionData::UpdateDataFromProfile(jsonNodeProfileEvent);
}

bool MariusCompetitionData::IsActiveAndMilestoneNotCollected() const {
    return CompetitionData::IsActiveAndMilestoneNotCollected();
}

bool MariusCompetitionData::IsParticipatedMinimal() const { return CompetitionData::IsParticipatedMinimal(); }
bool MariusCompetitionData::IsParticipated() const { return CompetitionData::IsParticipated(); }
bool MariusCompetitionData::IsFirstMilestoneCollected() const { return CompetitionData::IsFirstMilestoneCollected(); }
