/*
 * Builds a map record, applies server JSON to it and writes it out again. The constructor gives it
 * six empty production slots, and ReadQueue replaces them whenever a "queue" arrives. toJSON
 * writes more than updateByJSON takes back: names, lvl, rdrop and help are not restored by it.
 */
#include "src/net/local/LocalPlayerMapItem.h"

#include <utility>

#include "src/net/local/LocalHelpers.h"
#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"

// build_complete_ts has no parameter: it starts 200 past the current timestamp and holds until an
// update names it.
LocalPlayerMapItem::LocalPlayerMapItem(std::string _id, std::string _sname, std::string _seed_sname, int _ts,
                                       int _plvl, std::string _rdrop)
    : id(std::move(_id)),
      sname(std::move(_sname)),
      seed_sname(std::move(_seed_sname)),
      ts(_ts),
      plvl(_plvl),
      rdrop(std::move(_rdrop)),
      build_complete_ts(LocalServer::getCurrentTimestamp() + 200) {
    queue.reserve(6);
    for (const char* slot : {"q1", "q2", "q3", "q4", "q5", "q6"}) {
        queue.Set(slot, RecipeQueueItem());
    }
}

void LocalPlayerMapItem::ReadQueue(const engine::JSONNode& queueJson) {
    // The queue is replaced, not merged, so a recipe the JSON no longer lists disappears.
    queue.clear();
    queue.reserve(6);
    if (queueJson.Count() == 0) {
        queue.Set("q1", RecipeQueueItem());
        queue.Set("q2", RecipeQueueItem());
    }
    for (const auto& [key, slot] : queueJson.Children()) {
        // A slot needs both keys to count as occupied; from q2 on, one without them is filled in
        // as empty below.
        if (slot.HasKey("sname") && slot.HasKey("ts")) {
            queue.Set(key, RecipeQueueItem(slot["sname"].Value(), JSONUtilities::GetIntFromJson(slot, "ts", 0)));
        }
    }
    // Fillers go to the end of the walking order: q3 and q1 from the JSON give q3, q1, q2, q4, q5,
    // q6.
    for (const char* slot : {"q2", "q3", "q4", "q5", "q6"}) {
        if (!queue.Contains(slot)) {
            queue.Set(slot, RecipeQueueItem());
        }
    }
}

// Keys the data lacks leave their fields untouched, so a partial item can be applied to a full
// record.
void LocalPlayerMapItem::updateByJSON(const engine::JSONNode& data) {
    LocalHelpers::TakeInt(data, "plvl", plvl);
    LocalHelpers::TakeInt(data, "ts", ts);
    LocalHelpers::TakeInt(data, "sub", sub);
    LocalHelpers::TakeInt(data, "build_complete_ts", build_complete_ts);
    LocalHelpers::TakeInt(data, "x", x);
    LocalHelpers::TakeInt(data, "y", y);
    LocalHelpers::TakeInt(data, "collected", collected);
    LocalHelpers::TakeInt(data, "rand", rand);
    if (data.HasKey("queue")) {
        ReadQueue(data["queue"]);
    }
}

engine::JSONNode LocalPlayerMapItem::toJSON() const {
    engine::JSONNode node = engine::JSONNode::Object();
    node.Add("id", id);
    node.Add("sname", sname);
    node.Add("seed_sname", seed_sname);
    node.Add("sub", sub);
    node.Add("x", x);
    node.Add("y", y);
    node.Add("ts", ts);
    node.Add("plvl", plvl);
    node.Add("lvl", lvl);
    node.Add("rand", rand);
    node.Add("collected", collected);
    node.Add("rdrop", rdrop);
    node.Add("help", help);
    node.Add("build_complete_ts", build_complete_ts);
    engine::JSONNode slots = engine::JSONNode::Object();
    // Empty slots are written too, in the queue's walking order.
    for (const auto& [key, slot] : queue) {
        slots.Add(key, slot.toJSON());
    }
    node.Add("queue", slots);
    return node;
}
