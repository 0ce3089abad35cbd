// The order board: orders standing in numbered slots ("slot_1" ...) and a
// pool of the orders that come next, as the world's "orderdesk" rules start
// them. A delivery takes the goods (or buys the missing ones at the world's
// rubies a unit) and loads the truck with the next of the world's truck
// drops; the bonus pays the order's coins and experience and what the truck
// brought, whatever the request says it brought. A collected or cancelled
// order is replaced by the pool's first (a cancelled one's successor waits),
// and a pool that has run dry is refilled from the world's "refill" orders.
// "Orderdesk/list" shows the player's desk with the speed-up price, the
// video order and, once a delivered order waits, what its truck brought
// ("bdrop_item"); asked for the tutorial, the world's tutorial order takes
// the first slot, once per player. The video order pays its bonus once
// ("Orderdesk/complete_by_video" "bonus" "1") or ends unpaid ("0"), and is
// offered again after the world's cooldown.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& DeskRules(const RuleContext& context) { return Member(context.world.rules, "orderdesk"); }

// The player's desk, its "list" an object and its "pool" an array.
Json& Desk(PlayerState& player) {
    Json& desk = player.orderDesk;
    if (!desk.is_object()) desk = Json::object();
    if (!desk["list"].is_object()) desk["list"] = Json::object();
    if (!desk["pool"].is_array()) desk["pool"] = Json::array();
    return desk;
}

// The slot key of the request's "slot_id" (a number from 1), when the desk has that slot.
std::optional<std::string> OrderdeskStandingSlot(RuleContext& context) {
    const std::optional<long long> number = context.Number("slot_id");
    if (!number || *number < 1) return std::nullopt;
    const std::string key = "slot_" + std::to_string(*number);
    if (!Desk(context.player)["list"].contains(key)) return std::nullopt;
    return key;
}

struct Line {
    std::string sname;
    long long amount = 0;
};

std::vector<Line> LinesOf(const Json& order) {
    std::vector<Line> lines;
    const Json& list = Member(order, "list");
    if (!list.is_array()) return lines;
    for (const Json& line : list) {
        const std::string sname = TextOf(Member(line, "sname"));
        if (!sname.empty()) lines.push_back({sname, std::max<long long>(0, CountOf(Member(line, "amount")))});
    }
    return lines;
}

// The next order, available from `ts`: the pool's first, the pool refilled first when empty.
Json OrderdeskNextOrder(RuleContext& context, long long ts) {
    Json& pool = Desk(context.player)["pool"];
    if (pool.empty()) {
        const Json& refill = Member(DeskRules(context), "refill");
        if (refill.is_array()) pool = refill;
    }
    Json next = Json::object();
    if (!pool.empty()) {
        next = pool.front();
        pool.erase(pool.begin());
    }
    if (!next.is_object()) next = Json::object();
    next["ts"] = ts;
    next["complete"] = false;
    if (!next.contains("hero")) next["hero"] = 0;
    if (!next["bonus"].is_object()) next["bonus"] = {{"coins", 0}, {"exp", 0}};
    if (!next["list"].is_array()) next["list"] = Json::array();
    return next;
}

// What the next loaded truck brings back: the world's drops in turn.
std::vector<std::string> NextTruckDrop(RuleContext& context) {
    std::vector<std::string> drop;
    const Json& drops = Member(DeskRules(context), "truck_drops");
    if (!drops.is_array() || drops.empty()) return drop;
    const Json& pick = drops[static_cast<std::size_t>(context.player.orderDeskDeliveries) % drops.size()];
    ++context.player.orderDeskDeliveries;
    if (!pick.is_array()) return drop;
    for (const Json& material : pick) {
        const std::string name = TextOf(material);
        if (!name.empty() && name != "-") drop.push_back(name);
    }
    return drop;
}

RuleResult OrderdeskComplete(RuleContext& context, bool bought) {
    const std::optional<std::string> key = OrderdeskStandingSlot(context);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& order = Desk(context.player)["list"][*key];
    if (order.value("complete", false)) return RuleResult::Refuse("delivered already");
    if (CountOf(Member(order, "ts")) > context.now) return RuleResult::Refuse("the order waits");
    PlayerState& player = context.player;
    const std::vector<Line> lines = LinesOf(order);
    if (!bought) {
        for (const Line& line : lines) {
            if (!player.Has(line.sname, line.amount)) return RuleResult::Refuse("not enough materials");
        }
        for (const Line& line : lines) player.Take(line.sname, line.amount);
    } else {
        const Json& unitRubies = Member(DeskRules(context), "missing_unit_rubies");
        long long rubies = 0;
        for (const Line& line : lines) {
            rubies += (line.amount - std::min(player.Count(line.sname), line.amount)) *
                      std::max<long long>(0, CountOf(Member(unitRubies, line.sname)));
        }
        if (!player.Has("ruby", rubies)) return RuleResult::Refuse("rubies");
        for (const Line& line : lines) player.Take(line.sname, std::min(player.Count(line.sname), line.amount));
        player.Take("ruby", rubies);
    }
    order["complete"] = true;
    const std::vector<std::string> drop = NextTruckDrop(context);
    player.orderDeskDrops[*key] = drop;

    Json counts = Json::object();
    for (const Line& line : lines) counts[line.sname] = player.Count(line.sname);
    Json answer = {{"start_ms", context.now * 1000}, {"inventory_upd", counts}, {"drop_material", drop}};
    if (bought) answer["profile"] = Profile(context);
    return RuleResult::Accept(std::move(answer));
}

RuleResult OrderdeskGetBonus(RuleContext& context) {
    const std::optional<std::string> key = OrderdeskStandingSlot(context);
    if (!key) return RuleResult::Refuse("no such slot");
    PlayerState& player = context.player;
    Json& desk = Desk(player);
    const Json order = desk["list"][*key];
    if (!order.value("complete", false)) return RuleResult::Refuse("not delivered");
    Json drop = Json::array();
    for (const std::string& material : player.orderDeskDrops[*key]) {
        player.Give(material, 1);
        drop.push_back({{"material", material}, {"count", 1}});
    }
    player.orderDeskDrops.erase(*key);
    const Json& bonus = Member(order, "bonus");
    player.Give("exp", CountOf(Member(bonus, "exp")));
    player.Give("coins", CountOf(Member(bonus, "coins")));
    desk["list"][*key] = OrderdeskNextOrder(context, 0);
    return RuleResult::Accept({{"new_order", desk["list"][*key]},
                               {"list", desk["list"]},
                               {"pool", desk["pool"]},
                               {"Drop", drop},
                               {"profile", Profile(context)}});
}

RuleResult OrderdeskCancel(RuleContext& context) {
    const std::optional<std::string> key = OrderdeskStandingSlot(context);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& desk = Desk(context.player);
    const long long wait = std::max<long long>(0, CountOf(Member(DeskRules(context), "cancel_wait")));
    desk["list"][*key] = OrderdeskNextOrder(context, context.now + wait);
    context.player.orderDeskDrops.erase(*key);
    return RuleResult::Accept({{"new_order", desk["list"][*key]}, {"list", desk["list"]}, {"pool", desk["pool"]}});
}

RuleResult OrderdeskSpeedup(RuleContext& context) {
    const std::optional<std::string> key = OrderdeskStandingSlot(context);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& order = Desk(context.player)["list"][*key];
    if (CountOf(Member(order, "ts")) <= context.now) return RuleResult::Refuse("nothing to speed up");
    const long long cost = std::max<long long>(0, CountOf(Member(DeskRules(context), "speedup_cost")));
    if (!context.player.Take("ruby", cost)) return RuleResult::Refuse("rubies");
    order["ts"] = 0;
    return RuleResult::Accept({{"profile", Profile(context)}});
}

const Json& VideoRules(const RuleContext& context) { return Member(DeskRules(context), "video"); }

// The video order is offered again once its cooldown has passed.
void RenewVideo(RuleContext& context) {
    PlayerState& player = context.player;
    if (player.orderDeskVideoActive || !Member(VideoRules(context), "active").is_boolean() ||
        !Member(VideoRules(context), "active").get<bool>()) {
        return;
    }
    const long long cooldown = std::max<long long>(0, CountOf(Member(VideoRules(context), "cooldown")));
    if (context.now >= player.orderDeskVideoTs + cooldown) player.orderDeskVideoActive = true;
}

RuleResult OrderdeskList(RuleContext& context) {
    // A world without a board of its own answers from its file.
    if (!DeskRules(context).is_object()) return RuleResult::Pass();
    PlayerState& player = context.player;
    Json& desk = Desk(player);
    // A player begun from the new-player template meets the order on its
    // first board: the client loads the board before its first run starts,
    // and the run's own reload is held back with the farm's other requests.
    const bool firstRunAhead = !player.startTemplate.empty() && !player.tutorialCompleted;
    if ((context.Text("tutorial") == "1" || firstRunAhead) && !player.orderDeskTutorialGiven) {
        const Json& tutorial = Member(DeskRules(context), "tutorial_order");
        if (tutorial.is_object()) {
            Json order = tutorial;
            order["ts"] = 0;
            order["complete"] = false;
            desk["list"]["slot_1"] = std::move(order);
            player.orderDeskDrops.erase("slot_1");
            player.orderDeskTutorialGiven = true;
        }
    }
    RenewVideo(context);
    Json answer = {{"start_ms", context.nowMs},
                   {"list", desk["list"]},
                   {"pool", desk["pool"]},
                   {"speedup", std::max<long long>(0, CountOf(Member(DeskRules(context), "speedup_cost")))},
                   {"video", {{"active", player.orderDeskVideoActive}, {"bonus", Member(VideoRules(context), "bonus")}}}};
    // The drop of the first delivered order whose truck has not been emptied.
    for (const auto& [key, order] : desk["list"].items()) {
        if (!order.is_object() || !order.value("complete", false)) continue;
        const auto drop = player.orderDeskDrops.find(key);
        answer["profile"]["bdrop_item"] = drop != player.orderDeskDrops.end() ? Json(drop->second) : Json::array();
        break;
    }
    return RuleResult::Accept(std::move(answer));
}

RuleResult CompleteByVideo(RuleContext& context) {
    const std::string bonus = context.Text("bonus");
    if (bonus != "1" && bonus != "0") return RuleResult::Refuse("bonus is 1 or 0");
    RenewVideo(context);
    PlayerState& player = context.player;
    if (!player.orderDeskVideoActive) return RuleResult::Refuse("no video order");
    player.orderDeskVideoActive = false;
    player.orderDeskVideoTs = context.now;
    if (bonus == "1") player.GiveAll(Member(VideoRules(context), "bonus"));
    return RuleResult::Accept({{"profile", Profile(context)}});
}

}  // namespace

void CommandRules::AddOrderdeskRows(CommandRules& rules) {
    rules.Add("Orderdesk/complete", [](RuleContext& context) { return OrderdeskComplete(context, false); });
    rules.Add("Orderdesk/buy_and_complete", [](RuleContext& context) { return OrderdeskComplete(context, true); });
    rules.Add("Orderdesk/get_bonus", OrderdeskGetBonus);
    rules.Add("Orderdesk/cancel", OrderdeskCancel);
    rules.Add("Orderdesk/speedup", OrderdeskSpeedup);
    rules.Add("Orderdesk/list", OrderdeskList);
    rules.Add("Orderdesk/complete_by_video", CompleteByVideo);
}

}  // namespace testserver
