#pragma once

#include <functional>
#include <memory>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/BalloonSellerCompetitionData.h"

// The balloon seller's older points race ("marius"): a competition whose
// milestones each pay a prize won on a wheel (the model's own milestone
// list), without the task event's tasks and chests. It stands where the
// seller's record stands, so the seller's wheel window can show it.
class MariusCompetitionData : public BalloonSellerBehaviour::BalloonSellerCompetitionData {
public:
    MariusCompetitionData();
    // Reads a "Competitionevents/get" node of the event "marius".
    explicit MariusCompetitionData(const engine::JSONNode& jsonNodeEvent);

    // Asks the server for the race ("Competitionevents/get" with "event"
    // "marius"); `answered` gets the answer (null when none came).
    static void Load(std::function<void(const engine::JSONNode&)> answered);
    // The race an answer tells of: `kept`, the record read before, when it
    // is the same race (it takes the answer's section and group, so its
    // wheels keep their arrangement), a new record for another race, none
    // when the server runs none; an answer that did not come keeps `kept`.
    static std::shared_ptr<MariusCompetitionData> FromAnswer(std::shared_ptr<MariusCompetitionData> kept,
                                                             const engine::JSONNode& answer);

    void UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) override;
    void InitMilestones(const engine::JSONNode& jsonNodeEventConfig, const engine::JSONNode& jsonNodeProfileEvent) override;
    void UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) override;
    bool IsActiveAndMilestoneNotCollected() const override;
    bool IsParticipatedMinimal() const override;
    bool IsParticipated() const override;
    bool IsFirstMilestoneCollected() const override;
};
