/*
 * Holds the end of the delivery path, where a product's name is compared with the item asked for
 * and its progress is raised.
 */
#include "src/net/local/LocalBalloonSellerTaskEventSubTaskData.h"

#include "src/services/JSONUtilities.h"

LocalBalloonSellerTaskEventSubTaskData::LocalBalloonSellerTaskEventSubTaskData(const engine::JSONNode& json)
    : name(json["sname"].Exists() ? json["sname"].Value() : std::string()),
      count(JSONUtilities::GetIntFromJson(json, "value", 0)),
      progress(JSONUtilities::GetIntFromJson(json, "progress", 0)) {}

void LocalBalloonSellerTaskEventSubTaskData::ChangeTaskProgress(const std::string& sname, int amount) {
    if (!name.empty() && name == sname) {
        // There is no cap at count: with 5 asked for and progress 4, a delivery of 3 gives 7.
        progress += amount;
    }
}

engine::JSONNode LocalBalloonSellerTaskEventSubTaskData::ToJSON() const {
    engine::JSONNode json = engine::JSONNode::Object();
    json.Add("sname", name);
    // The amount asked for is named count here but "value" in JSON, both when read and when
    // written.
    json.Add("value", count);
    json.Add("progress", progress);
    return json;
}
