/*
 * Reads and writes one task of the pack and hands deliveries to its items. The id and points are
 * kept as the JSON nodes they came as, so they go back out without being converted.
 */
#include "src/net/local/LocalBalloonSellerTaskEventTaskData.h"

#include "src/services/JSONUtilities.h"

LocalBalloonSellerTaskEventTaskData::LocalBalloonSellerTaskEventTaskData(const engine::JSONNode& json)
    : completed(JSONUtilities::GetIntFromJson(json, "completed", 0)) {
    for (const auto& [unused, item] : json["items"].Children()) {
        subtaskList.emplace_back(item);
    }
    // An absent key leaves the member as it was built, and ToJSON tests Exists to leave such a key
    // out again.
    if (json.HasKey("id")) {
        id = json["id"];
    }
    if (json.HasKey("points")) {
        points = json["points"];
    }
}

void LocalBalloonSellerTaskEventTaskData::ChangeTaskProgress(const std::string& sname, int count) {
    // Only the items' progress moves; completed is not raised here, even when every item has
    // reached its amount.
    for (LocalBalloonSellerTaskEventSubTaskData& subtask : subtaskList) {
        subtask.ChangeTaskProgress(sname, count);
    }
}

engine::JSONNode LocalBalloonSellerTaskEventTaskData::ToJSON() const {
    engine::JSONNode json = engine::JSONNode::Object();
    if (id.Exists()) {
        json.Add("id", id);
    }
    engine::JSONNode items = engine::JSONNode::Array();
    for (const LocalBalloonSellerTaskEventSubTaskData& subtask : subtaskList) {
        items.Add(subtask.ToJSON());
    }
    json.Add("items", items);
    json.Add("completed", completed);
    if (points.Exists()) {
        json.Add("points", points);
    }
    return json;
}
