#pragma once

#include <functional>
#include <memory>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionData.h"

class BaseUIBehaviour;

// What the event characters ask of their competition record, in one place:
// the characters read the record only through these.
namespace competition_record_questions {

using Layout = std::shared_ptr<const engine::JSONNode>;

bool IsActiveAndNotCollected(const CompetitionData& record);
bool IsActiveAndMilestoneNotCollected(const CompetitionData& record);
bool IsParticipated(const CompetitionData& record);
bool IsParticipatedMinimal(const CompetitionData& record);
bool IsNeedShowResults(const CompetitionData& record);
void CheckActive(CompetitionData& record);
double StartTime(const CompetitionData& record);
double EndTime(const CompetitionData& record);
int UnlockLevel(const CompetitionData& record);
// Chest milestones not collected whose points the player reached.
int ReachedChestsNotCollected(const CompetitionData& record);
void UpdateDataFromProfile(CompetitionData& record, const engine::JSONNode& section);
// Reads the event node into the record.
void ReadNode(CompetitionData& record, const engine::JSONNode& node);
// Tasks of the balloon seller's pack ready to hand in.
int ReadyTasks(const CompetitionData& record);
bool IsCompleteWindowQueued(const CompetitionData& record);
void MarkCompleteWindowQueued(CompetitionData& record);
bool HasLayouts(const CompetitionData& record);
void SetLayouts(CompetitionData& record, const Layout& success, const Layout& fail);
// Starts the results flow; `callback` runs when the finish window is done.
void PrepareCompleteWindow(CompetitionData& record, const Layout& success, const Layout& fail,
                           void (*showResults)(), BaseUIBehaviour* window, std::function<void()> callback);
// Queues the finish window with the fail layout; `callback` runs when it closes.
void QueueFailWindow(const Layout& fail, std::function<void()> callback);

}  // namespace competition_record_questions
