#include "src/net/local/OrderdeskController.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "src/net/local/LocalHelpers.h"
#include "src/net/local/LocalServer.h"

namespace {

using Params = std::map<std::string, std::string>;

std::optional<std::string> Param(const Params& params, const std::string& key) {
    const auto it = params.find(key);
    return it == params.end() ? std::nullopt : std::optional(it->second);
}

std::optional<int> IntOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// A name id: letters, digits and "_", nothing a storage key could not be.
bool IsNameId(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The materials the truck brought: name ids joined by ",". Split, never read
// as JSON: bare name ids are no JSON text. Entries that are no name id (empty
// ones, quotes, brackets) are skipped, so the storage copy never gets a
// count under a key no item has.
std::vector<std::string> DroppedMaterials(std::string_view text) {
    std::vector<std::string> materials;
    while (!text.empty()) {
        const auto comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        if (IsNameId(entry)) {
            materials.emplace_back(entry);
        }
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    return materials;
}

LocalOrderDesk& Desk() {
    LocalServer::init();
    return *LocalServer::orders;
}

// The order of the request's slot, when the copy holds one.
std::optional<LocalOrderDeskItem> OrderOf(const std::string& key, const char* what) {
    if (const LocalOrderDeskItem* order = Desk().list.Find(key)) {
        return *order;
    }
    engine::Log::Info("OrderdeskController: ", what, " of ", key, ", a slot the local copy does not hold");
    return std::nullopt;
}

// An order the player may deliver now: standing, available and not yet delivered.
std::optional<LocalOrderDeskItem> DeliverableOrder(const std::string& key, const char* what) {
    std::optional<LocalOrderDeskItem> order = OrderOf(key, what);
    if (order && (order->complete || order->IsWaiting(LocalServer::getCurrentTimestamp()))) {
        engine::Log::Info("OrderdeskController: ", what, " of ", key, ", an order not open for delivery");
        return std::nullopt;
    }
    return order;
}

const std::vector<LocalOrderDeskItemListItem>& LinesOf(const LocalOrderDeskItem& order) {
    static const std::vector<LocalOrderDeskItemListItem> none;
    return order.list ? *order.list : none;
}

// Stores the delivered order back and queues its quest event.
engine::JSONNode Delivered(const std::string& key, LocalOrderDeskItem order) {
    order.setCompleted(true);
    Desk().list.Set(key, std::move(order));
    LocalServer::addEvent("boardorder_complete", "complete", 1);
    return LocalHelpers::Handled();
}

}  // namespace

engine::JSONNode OrderdeskController::complete(const Params& params) {
    const auto slot = Param(params, "slot_id");
    if (!slot) {
        return engine::JSONNode::Object();
    }
    const std::string key = LocalOrderDesk::SlotKey(*slot);
    std::optional<LocalOrderDeskItem> order = DeliverableOrder(key, "a delivery");
    if (!order) {
        return engine::JSONNode();
    }
    LocalPlayerInventory& inventory = *LocalServer::inventory;
    for (const LocalOrderDeskItemListItem& line : LinesOf(*order)) {
        if (!line.sname.empty() && inventory.getCount(line.sname) < line.amount) {
            // The server refuses it; taking some lines and not others would
            // leave the copy half delivered.
            engine::Log::Info("OrderdeskController: a delivery of ", key, " without enough ", line.sname);
            return engine::JSONNode();
        }
    }
    for (const LocalOrderDeskItemListItem& line : LinesOf(*order)) {
        if (!line.sname.empty() && line.amount > 0) {
            inventory.change(line.sname, -line.amount);
        }
    }
    return Delivered(key, std::move(*order));
}

engine::JSONNode OrderdeskController::buy_and_complete(const Params& params) {
    const auto slot = Param(params, "slot_id");
    if (!slot) {
        return engine::JSONNode::Object();
    }
    const std::string key = LocalOrderDesk::SlotKey(*slot);
    std::optional<LocalOrderDeskItem> order = DeliverableOrder(key, "a bought delivery");
    if (!order) {
        return engine::JSONNode();
    }
    LocalPlayerInventory& inventory = *LocalServer::inventory;
    for (const LocalOrderDeskItemListItem& line : LinesOf(*order)) {
        if (line.sname.empty() || line.amount <= 0) {
            continue;
        }
        const int held = inventory.getCount(line.sname);
        if (held < line.amount) {
            LocalServer::changePlayerRubies(-LocalServer::getInstantPrice(line.sname) * (line.amount - held));
            if (held > 0) {
                inventory.change(line.sname, -held);
            }
        } else {
            inventory.change(line.sname, -line.amount);
        }
    }
    return Delivered(key, std::move(*order));
}

engine::JSONNode OrderdeskController::get_bonus(const Params& params) {
    const auto slot = Param(params, "slot_id");
    if (!slot) {
        return engine::JSONNode::Object();
    }
    const std::string key = LocalOrderDesk::SlotKey(*slot);
    const std::optional<LocalOrderDeskItem> order = OrderOf(key, "a bonus");
    if (!order) {
        return engine::JSONNode();
    }
    if (!order->complete) {
        // Paying an undelivered order would pay a bonus the server never
        // pays, and a second request would pay the next order's too.
        engine::Log::Info("OrderdeskController: a bonus of ", key, ", an order not delivered");
        return engine::JSONNode();
    }
    const LocalOrderDeskItemBonus& bonus = order->bonus;
    if (params.contains("season_event")) {
        // As for the trees: an order sent for another event than the one
        // held earns nothing.
        const auto eid = params.find("eid");
        const engine::JSONNode& held = LocalServer::player->season1_event;
        if (eid == params.end() || !held.IsObject() || held["eid"].Value() == eid->second) {
            LocalServer::changeEventPointsChange("season1_event", "drop1", bonus.se_drop);
        }
    }
    if (params.contains("bs_event")) {
        LocalServer::changeEventPointsChange("balloon_seller_competition_event", "drop", bonus.marius_points);
        if (bonus.marius_points < 1) {
            if (const auto extra = Param(params, "extra_bs_points")) {
                if (const auto points = IntOf(*extra)) {
                    LocalServer::changeEventPointsChange("balloon_seller_competition_event", "drop", *points);
                }
            }
        }
    }
    engine::JSONNode drop = engine::JSONNode::Array();
    if (const auto bdrop = Param(params, "bdrop")) {
        for (const std::string& material : DroppedMaterials(*bdrop)) {
            LocalServer::inventory->change(material, 1);
            LocalServer::addEvent("boardorder_complete", "find_droppable_material", 1);
            engine::JSONNode entry = engine::JSONNode::Object();
            entry.Add("material", material);
            entry.Add("count", 1);
            drop.Add(entry);
        }
    }
    LocalServer::changePlayerXP(bonus.exp);
    LocalServer::changePlayerCoins(bonus.coins);
    if (!Desk().placeNextOrder(key, 0)) {
        // The pool has run dry: only the server knows the slot's next order.
        // The bonus is certain and stays paid in the copy; the slot is left
        // empty rather than holding an order the server never gave, and the
        // request is answered by the server, new order and all.
        engine::Log::Info("OrderdeskController: a bonus of ", key, " with no next order in the local copy");
        Desk().list.Erase(key);
        return engine::JSONNode();
    }

    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("new_order", Desk().list.Find(key)->toJSON());
    answer.Add("status", true);
    answer.Add("Drop", drop);
    return answer;
}

engine::JSONNode OrderdeskController::cancel(const Params& params) {
    const auto slot = Param(params, "slot_id");
    if (!slot) {
        return engine::JSONNode::Object();
    }
    const std::string key = LocalOrderDesk::SlotKey(*slot);
    if (!OrderOf(key, "a cancel")) {
        return engine::JSONNode();
    }
    if (!Desk().placeNextOrder(key, LocalServer::getCurrentTimestamp() + kCancelWait)) {
        // The cancelled order is gone; which one follows only the server knows.
        engine::Log::Info("OrderdeskController: a cancel of ", key, " with no next order in the local copy");
        Desk().list.Erase(key);
        return engine::JSONNode();
    }
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("new_order", Desk().list.Find(key)->toJSON());
    answer.Add("status", true);
    return answer;
}

engine::JSONNode OrderdeskController::speedup(const Params& params) {
    const auto slot = Param(params, "slot_id");
    if (!slot) {
        return engine::JSONNode::Object();
    }
    const std::string key = LocalOrderDesk::SlotKey(*slot);
    std::optional<LocalOrderDeskItem> order = OrderOf(key, "a speed-up");
    if (!order) {
        return engine::JSONNode();
    }
    if (!order->IsWaiting(LocalServer::getCurrentTimestamp())) {
        // Nothing to speed up: the rubies would be charged for nothing.
        engine::Log::Info("OrderdeskController: a speed-up of ", key, ", an order not waiting");
        return engine::JSONNode();
    }
    LocalServer::changePlayerRubies(-LocalServer::orderDeskSpeedUpCost);
    order->resetTimer();
    Desk().list.Set(key, std::move(*order));
    return LocalHelpers::Handled();
}
