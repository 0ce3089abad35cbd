/*
 * Copies the stored item counts and item times into two objects keyed by item id.
 */
#include "src/net/local/InventoryController.h"

#include "src/net/local/LocalServer.h"

engine::JSONNode InventoryController::get(const std::map<std::string, std::string>& /*params*/) {
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    engine::JSONNode items = engine::JSONNode::Object();
    engine::JSONNode times = engine::JSONNode::Object();
    // This handler does not call init itself; while there is no inventory, both objects stay empty
    // and the status is still true.
    if (LocalServer::inventory) {
        for (const auto& [id, count] : LocalServer::inventory->items) {
            items.Add(id, count);
        }
        for (const auto& [id, ts] : LocalServer::inventory->item_times) {
            times.Add(id, ts);
        }
    }
    answer.Add("items", items);
    answer.Add("ts_list", times);
    return answer;
}
