// The members' event rankings.
#include <algorithm>
#include <string>

#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/UserData.h"
#include "src/services/JSONUtilities.h"


// --- members ---

CoopEventBehaviour::EventCoopUsersRanking::EventCoopUsersRanking(const engine::JSONNode& jsonNode) {
    // A missing or null node leaves the entry without a user, so code walking the list has to test
    // user before using it.
    if (!jsonNode.Exists() || jsonNode.IsNull()) {
        return;
    }
    user = CoopHouseBehaviour::User::GetUser(jsonNode["uid"].Value());
    UpdateParams(jsonNode);
}

CoopEventBehaviour::EventCoopUsersRanking::EventCoopUsersRanking(const std::string& uid,
                                                                 const engine::JSONNode& jsonNode)
    : user(CoopHouseBehaviour::User::GetUser(uid)) {
    // Here the uid comes from the caller, as in ParserArray, where it is the key and not part of
    // the node.
    UpdateParams(jsonNode);
}

void CoopEventBehaviour::EventCoopUsersRanking::UpdateParams(const engine::JSONNode& jsonNode) {
    // A node that is not an object leaves the counters as they were.
    if (!jsonNode.IsObject()) {
        return;
    }
    // A field absent from the object becomes 0 rather than keeping its old value: {"points": 40}
    // sets points to 40 and clears the task counts.
    points = pointsFromResponse = JSONUtilities::GetIntFromJson(jsonNode, "points", 0);
    completedTaskCount = JSONUtilities::GetIntFromJson(jsonNode, "completed_task_count", 0);
    incompletedTaskCount = JSONUtilities::GetIntFromJson(jsonNode, "incompleted_task_count", 0);
    canceledTaskCount = JSONUtilities::GetIntFromJson(jsonNode, "reward_count", 0);
}

void CoopEventBehaviour::EventCoopUsersRanking::Reset() {
    // Only the counters are cleared; user and isFromEvent stay.
    points = pointsFromResponse = completedTaskCount = incompletedTaskCount = canceledTaskCount = 0;
}

void CoopEventBehaviour::EventCoopUsersRanking::ParserArray(const engine::JSONNode& jsonNode, List& listItems) {
    if (!jsonNode.IsObject()) {
        return;
    }
    // Merges into the list by uid: known members are updated in place, so pointers held elsewhere
    // stay valid, and new ones are appended. Members missing from the node are neither removed nor
    // reset.
    for (const auto& [uid, value] : jsonNode.Children()) {
        if (uid.empty()) {
            continue;
        }
        bool matched = false;
        for (const Ptr& entry : listItems) {
            if (entry && entry->user && entry->user->uid == uid) {
                entry->UpdateParams(value);
                entry->isFromEvent = true;
                matched = true;
            }
        }
        if (!matched) {
            auto entry = std::make_shared<EventCoopUsersRanking>(uid, value);
            entry->isFromEvent = true;
            listItems.push_back(std::move(entry));
        }
    }
}

CoopEventBehaviour::EventCoopUsersRanking::Ptr CoopEventBehaviour::EventCoopUsersRanking::GetUserRanking(
    List& list, const std::string& uid) {
    if (uid.empty()) {
        return nullptr;
    }
    // Finds or creates: an unknown uid adds a new entry, so a lookup can grow the list and must
    // not run while the same list is being iterated. The match compares the user objects, not the
    // uid strings as ParserArray does.
    const auto user = CoopHouseBehaviour::User::GetUser(uid);
    for (const Ptr& entry : list) {
        if (entry && entry->user == user) {
            return entry;
        }
    }
    auto entry = std::make_shared<EventCoopUsersRanking>();
    entry->user = user;
    list.push_back(entry);
    return entry;
}
