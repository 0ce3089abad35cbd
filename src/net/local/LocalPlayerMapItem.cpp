#include "src/net/local/LocalPlayerMapItem.h"

#include <utility>

#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"

namespace {

void TakeInt(const engine::JSONNode& data, const char* key, int& field) {
    if (data.HasKey(key)) {
        field = JSONUtilities::GetIntFromJson(data, key, 0);
    }
}

}  // namespace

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
    queue.clear();
    queue.reserve(6);
    if (queueJson.Count() == 0) {
        queue.Set("q1", RecipeQueueItem());
        queue.Set("q2", RecipeQueueItem());
    }
    for (const auto& [key, slot] : queueJson.Children()) {
        if (slot.HasKey("sname") && slot.HasKey("ts")) {
            queue.Set(key, RecipeQueueItem(slot["sname"].Value(), JSONUtilities::GetIntFromJson(slot, "ts", 0)));
        }
    }
    for (const char* slot : {"q2", "q3", "q4", "q5", "q6"}) {
        if (!queue.Contains(slot)) {
            queue.Set(slot, RecipeQueueItem());
        }
    }
}

void LocalPlayerMapItem::updateByJSON(const engine::JSONNode& data) {
    TakeInt(data, "plvl", plvl);
    TakeInt(data, "ts", ts);
    TakeInt(data, "sub", sub);
    TakeInt(data, "build_complete_ts", build_complete_ts);
    TakeInt(data, "x", x);
    TakeInt(data, "y", y);
    TakeInt(data, "collected", collected);
    TakeInt(data, "rand", rand);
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
    for (const auto& [key, slot] : queue) {
        slots.Add(key, slot.toJSON());
    }
    node.Add("queue", slots);
    return node;
}
