#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanEventTaskItem.h"
#include "src/events/competitions/PostmanTaskItem.h"

// The postman contest: a competition of several days, each paying points
// for collects of its own material, with chest milestones of its own.
class PostmanBehaviour::PostmanCompetitionData : public CompetitionData {
public:
    PostmanCompetitionData();
    PostmanCompetitionData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType);

    void UpdateData(const engine::JSONNode& jsonNodeEvent, CompetitionType competitionType) override;
    void InitMilestones(const engine::JSONNode& jsonNodeEventConfig, const engine::JSONNode& jsonNodeProfileEvent) override;
    void UpdateDataFromProfile(const engine::JSONNode& jsonNodeProfileEvent) override;
    bool IsActiveAndMilestoneNotCollected() const override;
    bool IsParticipatedMinimal() const override;
    bool IsParticipated() const override;
    bool IsFirstMilestoneCollected() const override;

    // The day list from the section's "tasks".
    void InitTaskList(const engine::JSONNode& jsonNodeProfileEvent);
    // The current day; none without days.
    std::optional<EventTaskItem> GetCurrentItem() const;
    // The material of some day of the event.
    bool IsActiveMaterial(const std::string& name_id) const;
    std::shared_ptr<CompetitionChestMilestoneData> GetCurrentChestMilestone() const;

    std::vector<EventTaskItem> eventItems;
    std::map<std::string, std::shared_ptr<const TaskItem>> taskItemsDict;
    // The configuration of the last event node read, shared by all records.
    static inline std::vector<std::shared_ptr<const TaskItem>> taskItems;
    std::vector<std::shared_ptr<CompetitionChestMilestoneData>> archiMilestoneRewardList;
    bool isTaskListInited = false;
};
