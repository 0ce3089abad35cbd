#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionChestMilestoneData.h"
#include "src/events/competitions/CompetitionData.h"

class BaseUIBehaviour;

// What the event characters ask of their competition record, in one place:
// the characters read the record only through these.
namespace competition_record_questions {

using Layout = std::shared_ptr<const CompetitionData::WindowConfig>;
using ChestList = std::vector<std::shared_ptr<CompetitionChestMilestoneData>>;

bool IsActiveAndNotCollected(const CompetitionData& record);
bool IsActiveAndMilestoneNotCollected(const CompetitionData& record);
// The model's own check of its level and dates.
void CheckActive(CompetitionData& record);
// Chest milestones not collected whose points the player reached.
int ReachedChestsNotCollected(const CompetitionData& record, const ChestList& chests);
bool HasLayouts(const CompetitionData& record);
void SetLayouts(CompetitionData& record, const Layout& success, const Layout& fail);
// Starts the results flow; `callback` runs when the finish window is done.
void PrepareCompleteWindow(CompetitionData& record, const Layout& success, const Layout& fail,
                           std::function<void()> showResults, BaseUIBehaviour* window, std::function<void()> callback);
// Queues the finish window with the fail layout; `callback` runs when it closes.
void QueueFailWindow(const Layout& fail, std::shared_ptr<CompetitionData> record, std::function<void()> callback);

}  // namespace competition_record_questions
