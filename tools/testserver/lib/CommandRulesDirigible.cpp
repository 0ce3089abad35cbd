// The airship: orders standing in numbered slots ("slot_1" ...), as the
// world's "dirigible" rules start them. A delivery takes the goods (or buys
// the missing ones at the world's rubies a unit) and loads the slot's bonus
// with the next of the world's drops; the bonus, once per delivery, pays the
// order's "bonus" (coins, experience, its flag) and the drop ("Drop"), and
// the slot gets the next order of the world's pool ("new_order"). A cancel
// puts the pool's next order in the slot, cooling for the world's wait; a
// speed-up ends a cooling slot's wait for the world's rubies. Everything is
// the player's own and on the server's clock.
#include <algorithm>
#include <optional>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& AirshipRules(const RuleContext& context) { return Member(context.world.rules, "dirigible"); }

// The next of the world's pool (in turn), available from `ts`.
Json DirigibleNextOrder(RuleContext& context, long long ts) {
    const Json& pool = Member(AirshipRules(context), "pool");
    Json next = Json::object();
    if (pool.is_array() && !pool.empty()) {
        next = pool[static_cast<std::size_t>(context.player.airship.ordersGiven) % pool.size()];
        ++context.player.airship.ordersGiven;
    }
    if (!next.is_object()) next = Json::object();
    next["ts"] = ts;
    next["complete"] = false;
    if (!next["bonus"].is_object()) next["bonus"] = {{"coins", 0}, {"exp", 0}};
    if (!next["list"].is_array()) next["list"] = Json::array();
    return next;
}

// The player's slots, started from the world's the first time.
Json& Slots(RuleContext& context) {
    Json& slots = context.player.airship.slots;
    if (!slots.is_object() || slots.empty()) {
        const Json& start = Member(AirshipRules(context), "slots");
        slots = start.is_object() ? start : Json::object();
        // A world's "${NOW_S+n}" is the player's own time from when it was met.
        for (auto& [key, order] : slots.items()) {
            const Json& ts = Member(order, "ts");
            if (ts.is_string() && ts.get<std::string>().rfind("${NOW_S", 0) == 0) {
                const std::string text = ts.get<std::string>();
                const std::size_t sign = text.find_first_of("+-");
                const long long shift = sign == std::string::npos ? 0 : std::stoll(text.substr(sign, text.size() - sign - 1));
                order["ts"] = context.now + shift;
            }
        }
    }
    return slots;
}

// The slot key of the request's "slot_id" (a number from 1), when the player has that slot.
std::optional<std::string> DirigibleStandingSlot(RuleContext& context) {
    const std::optional<long long> number = context.Number("slot_id");
    if (!number || *number < 1) return std::nullopt;
    const std::string key = "slot_" + std::to_string(*number);
    if (!Slots(context).contains(key)) return std::nullopt;
    return key;
}

RuleResult DirigibleList(RuleContext& context) {
    // A world without an airship of its own answers from its file.
    if (!AirshipRules(context).is_object()) return RuleResult::Pass();
    return RuleResult::Accept({{"start_ms", context.nowMs}, {"list", Slots(context)}});
}

RuleResult DirigibleComplete(RuleContext& context, bool bought) {
    const std::optional<std::string> key = DirigibleStandingSlot(context);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& order = Slots(context)[*key];
    if (order.value("complete", false)) return RuleResult::Refuse("delivered already");
    if (CountOf(Member(order, "ts")) > context.now) return RuleResult::Refuse("the order waits");
    PlayerState& player = context.player;
    const Json& list = Member(order, "list");
    long long rubies = 0;
    const Json& unitRubies = Member(AirshipRules(context), "missing_unit_rubies");
    for (const Json& line : list.is_array() ? list : Json::array()) {
        const std::string sname = TextOf(Member(line, "sname"));
        const long long amount = std::max<long long>(0, CountOf(Member(line, "amount")));
        const long long missing = amount - std::min(player.Count(sname), amount);
        if (missing > 0 && !bought) return RuleResult::Refuse("not enough materials");
        rubies += missing * std::max<long long>(0, CountOf(Member(unitRubies, sname)));
    }
    if (!player.Has("ruby", rubies)) return RuleResult::Refuse("rubies");
    Json counts = Json::object();
    for (const Json& line : list.is_array() ? list : Json::array()) {
        const std::string sname = TextOf(Member(line, "sname"));
        player.Take(sname, std::min(player.Count(sname), std::max<long long>(0, CountOf(Member(line, "amount")))));
        counts[sname] = player.Count(sname);
    }
    player.Take("ruby", rubies);
    order["complete"] = true;
    const Json& drops = Member(AirshipRules(context), "drops");
    Json drop = Json::array();
    if (drops.is_array() && !drops.empty()) {
        drop = drops[static_cast<std::size_t>(player.airship.deliveries) % drops.size()];
        ++player.airship.deliveries;
    }
    player.airship.drops[*key] = drop.is_array() ? drop : Json::array();
    Json answer = {{"start_ms", context.nowMs}, {"inventory_upd", counts}};
    if (bought) answer["profile"] = Profile(context);
    return RuleResult::Accept(std::move(answer));
}

RuleResult DirigibleGetBonus(RuleContext& context) {
    const std::optional<std::string> key = DirigibleStandingSlot(context);
    if (!key) return RuleResult::Refuse("no such slot");
    PlayerState& player = context.player;
    Json& slots = Slots(context);
    const Json order = slots[*key];
    if (!order.value("complete", false)) return RuleResult::Refuse("not delivered");
    const Json& bonus = Member(order, "bonus");
    for (const auto& [name, count] : bonus.items()) player.Give(name, CountOf(count));
    Json drop = Json::array();
    for (const Json& entry : player.airship.drops[*key]) {
        const std::string material = TextOf(Member(entry, "material"));
        const long long count = CountOf(Member(entry, "count"));
        if (material.empty() || count <= 0) continue;
        player.Give(material, count);
        drop.push_back({{"material", material}, {"count", count}});
    }
    player.airship.drops.erase(*key);
    slots[*key] = DirigibleNextOrder(context, 0);
    return RuleResult::Accept({{"new_order", slots[*key]}, {"Drop", drop}, {"profile", Profile(context)}});
}

RuleResult DirigibleCancel(RuleContext& context) {
    const std::optional<std::string> key = DirigibleStandingSlot(context);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& slots = Slots(context);
    if (slots[*key].value("complete", false)) return RuleResult::Refuse("delivered already");
    const long long wait = std::max<long long>(0, CountOf(Member(AirshipRules(context), "cancel_wait")));
    slots[*key] = DirigibleNextOrder(context, context.now + wait);
    return RuleResult::Accept({{"new_order", slots[*key]}});
}

RuleResult DirigibleSpeedup(RuleContext& context) {
    const std::optional<std::string> key = DirigibleStandingSlot(context);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& order = Slots(context)[*key];
    if (CountOf(Member(order, "ts")) <= context.now) return RuleResult::Refuse("nothing to speed up");
    const long long cost = std::max<long long>(0, CountOf(Member(AirshipRules(context), "speedup_cost")));
    if (!context.player.Take("ruby", cost)) return RuleResult::Refuse("rubies");
    order["ts"] = 0;
    return RuleResult::Accept({{"profile", Profile(context)}});
}

}  // namespace

void CommandRules::AddDirigibleRows(CommandRules& rules) {
    rules.Add("Dirigible/list", DirigibleList);
    rules.Add("Dirigible/complete", [](RuleContext& context) { return DirigibleComplete(context, false); });
    rules.Add("Dirigible/buy_and_complete", [](RuleContext& context) { return DirigibleComplete(context, true); });
    rules.Add("Dirigible/get_bonus", DirigibleGetBonus);
    rules.Add("Dirigible/cancel", DirigibleCancel);
    rules.Add("Dirigible/speedup", DirigibleSpeedup);
}

}  // namespace testserver
