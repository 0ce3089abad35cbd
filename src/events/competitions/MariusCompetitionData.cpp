/*
 * Reads the "marius" race from the server's answers and decides whether the record already held is
 * kept, replaced or dropped. Load sends the request, and FromAnswer turns an answer into the
 * record to hold from then on. The remaining overrides pass straight to CompetitionData.
 */
#include "src/events/competitions/MariusCompetitionData.h"

#include <string>
#include <utility>

#include "src/net/api/CompetitionEventRequest.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/net/api/WWWManager.h"

MariusCompetitionData::MariusCompetitionData() {
    type = CompetitionType::Marius;
    paramInProfile = PARAM_MARIUS;
}

// Delegates first, so type and paramInProfile are set before the node is read. Within a
// constructor the virtual UpdateData resolves to this class's version.
MariusCompetitionData::MariusCompetitionData(const engine::JSONNode& jsonNodeEvent) : MariusCompetitionData() {
    UpdateData(jsonNodeEvent, CompetitionType::Marius);
}

void MariusCompetitionData::Load(std::function<void(const engine::JSONNode&)> answered) {
    WWWManager::Singleton().CoroutineReloadable(
        std::move(answered), CompetitionEventRequest::Get(PARAM_MARIUS, TimezoneConfig::ZonePositiveOrZero()));
}

// A null answer leaves the old record, while an answer without this race returns null and so drops
// it. With a kept eid of "12", an answer for "12" updates that same object and one for "13" builds
// a new record.
std::shared_ptr<MariusCompetitionData> MariusCompetitionData::FromAnswer(std::shared_ptr<MariusCompetitionData> kept,
                                                                         const engine::JSONNode& answer) {
    if (answer.IsNull()) {
        return kept;
    }
    const engine::JSONNode date = answer["date"];
    if (IsNoEvent(answer["config"]) || IsNoEvent(date) || answer["event_type"].Value() != PARAM_MARIUS) {
        return nullptr;
    }
    if (kept && kept->eid == date["eid"].Value()) {
        // Built again, the wheels would be drawn anew under the player's eyes.
        kept->UpdateLeaderboardData(answer);
        kept->UpdateDataFromProfile(answer["profile"][PARAM_MARIUS]);
        return kept;
    }
    auto race = std::make_shared<MariusCompetitionData>(answer);
    // A node that yields no eid counts as no race.
    return race->eid.empty() ? nullptr : race;
}

void MariusCompetitionData::UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType) {
    // Always the wheel race, whatever type a caller names.
    CompetitionData::UpdateData(jsonNodeEvent, CompetitionType::Marius);
}

// Naming CompetitionData skips any override in the balloon seller's record that lies between the
// two classes. The overrides below do the same.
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
