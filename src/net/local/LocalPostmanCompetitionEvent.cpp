#include "src/net/local/LocalPostmanCompetitionEvent.h"

#include "src/services/JSONUtilities.h"

LocalPostmanCompetitionEvent LocalPostmanCompetitionEvent::FromJSON(const engine::JSONNode& json) {
    return {JSONUtilities::GetIntFromJson(json, "progress", 0), JSONUtilities::GetIntFromJson(json["milestone"], "collected", 0),
            JSONUtilities::GetIntFromJson(json, "competition_collected", 0)};
}

engine::JSONNode LocalPostmanCompetitionEvent::ToJSON() const {
    engine::JSONNode json = engine::JSONNode::Object();
    json.Add("progress", progress);
    json.Add("competition_collected", collectedCompetition);
    engine::JSONNode milestone = engine::JSONNode::Object();
    milestone.Add("collected", collectedMilestoneCount);
    json.Add("milestone", milestone);
    return json;
}
