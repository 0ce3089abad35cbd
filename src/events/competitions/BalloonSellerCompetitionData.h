#pragma once

#include <memory>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/BalloonSellerEventTaskPack.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionData.h"

// The balloon seller's task event: a competition whose points come from
// claimed tasks of a pack, with chest milestones of its own.
class BalloonSellerBehaviour::BalloonSellerCompetitionData : public CompetitionData {
public:
    BalloonSellerCompetitionData();
    BalloonSellerCompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType);

    void UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) override;
    void InitMilestones(const engine::JSONNode& jsonNodeEventConfig, const engine::JSONNode& jsonNodeProfileEvent) override;
    void UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) override;
    bool IsActiveAndMilestoneNotCollected() const override;
    bool IsParticipatedMinimal() const override;
    bool IsParticipated() const override;
    bool IsFirstMilestoneCollected() const override;

    // Tasks whose reward can be claimed now.
    int CanTakeTaskRewardCount() const;
    // Tasks of the pack ready to hand in, whatever the pack's age.
    int ReadyTaskCount() const;
    // Null until a section with tasks was read.
    BalloonSellerEventTaskPack* GetCurrentTaskPack() const { return taskPack.get(); }
    std::shared_ptr<CompetitionChestMilestoneData> GetCurrentBSMilestone() const;
    // The moment the player gained points: ranks equal points by time.
    void CollectPoints();
    // Asks the server for a new pack.
    void RefreshTasks();
    void OnGetResponseNewTaskList(const engine::JSONNode& answer);
    void OnFailedResponseNewTaskList(const engine::JSONNode& answer);

    // Shared: a window showing the pack keeps it while a newer one replaces it.
    std::shared_ptr<BalloonSellerEventTaskPack> taskPack;
    std::vector<std::shared_ptr<CompetitionChestMilestoneData>> mariusMilestoneRewardList;
};
