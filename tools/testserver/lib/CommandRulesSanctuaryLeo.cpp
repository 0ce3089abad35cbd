// The sanctuary keeper's orders, per player on the server's clock. The slots
// ("s1", "s2", ...: rules.json's "sanctuary"."leo_settings"."slots") are
// dealt from "sanctuary_orders"."orders" in turn, the last of the first deal
// waiting "first_wait" seconds. A ready slot is delivered with its goods, or
// "by_ruby" at the catalogue's price a missing unit, or once per player in the
// first lesson ("tutorial" = "1", while the player's settings record has not
// marked that lesson done) without them, paying the lesson's giraffe card in
// place of the slot's; it pays its coins, experience and card
// and deals the slot's next order. A cancel deals a new order that waits
// "cancel_period" seconds; a waiting slot is sped up for "speedup" rubies.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

// Named apart: the folder's sources compile in batches.
namespace sanctuaryleo {

using Json = nlohmann::json;
using namespace rulejson;

const Json& Settings(const RuleContext& context) {
    return Member(Member(context.world.rules, "sanctuary"), "leo_settings");
}
const Json& Orders(const RuleContext& context) { return Member(context.world.rules, "sanctuary_orders"); }

// The rubies a missing unit of `name` costs: its catalogue price where the
// catalogue sells it, else one.
long long UnitRubies(const RuleContext& context, const std::string& name) {
    const long long unit = context.world.MaterialInstantCount(name);
    return unit > 0 ? std::min<long long>(unit, std::numeric_limits<std::int32_t>::max()) : 1;
}

// The card the first visit's lesson pays, whatever the slot names.
constexpr const char* kLessonCard = "giraffe";

std::string SlotKey(long long number) { return "s" + std::to_string(number); }

// The next order of the world's list, waiting until `ts`.
Json Deal(RuleContext& context, long long ts) {
    Json& leo = context.player.sanctuaryLeo;
    const Json& list = Member(Orders(context), "orders");
    const long long dealt = NumberOr(leo, "dealt", 0);
    leo["dealt"] = dealt + 1;
    Json order = list.is_array() && !list.empty() ? list[static_cast<std::size_t>(dealt) % list.size()]
                                                   : Json{{"bonus", Json::object()}, {"list", Json::array()}};
    order["ts"] = ts;
    return order;
}

Json& Slots(RuleContext& context) {
    Json& leo = context.player.sanctuaryLeo;
    if (!leo.contains("slots")) {
        leo["slots"] = Json::object();
        const long long count = NumberOr(Settings(context), "slots", 3);
        const long long wait = NumberOr(Orders(context), "first_wait", 0);
        for (long long number = 1; number <= count; ++number) {
            const bool waits = number == count && count > 1 && wait > 0;
            leo["slots"][SlotKey(number)] = Deal(context, waits ? context.now + wait : 0);
        }
    }
    return leo["slots"];
}

// The slot the request names, or null.
Json* SlotOf(RuleContext& context) {
    Json& slots = Slots(context);
    const auto it = slots.find(SlotKey(context.Number("slot_id").value_or(0)));
    return it != slots.end() ? &*it : nullptr;
}

bool Waits(const RuleContext& context, const Json& order) { return NumberOr(order, "ts", 0) > context.now; }

Json SanctuaryProfile(RuleContext& context) {
    Json profile = Profile(context);
    profile["pinecone"] = context.player.Count("pinecone");
    profile["wildsanctuary"] = context.player.sanctuary;
    return profile;
}

RuleResult Complete(RuleContext& context) {
    PlayerState& player = context.player;
    if (!player.sanctuaryUnlocked) return RuleResult::Refuse("the sanctuary is locked");
    Json* slot = SlotOf(context);
    if (slot == nullptr) return RuleResult::Refuse("no such slot");
    if (Waits(context, *slot)) return RuleResult::Refuse("the order still waits");
    // The first visit's lesson delivers without goods and pays the card it
    // names, only while the player's record has not marked it done.
    const bool lesson = context.Text("tutorial") == "1";
    if (lesson) {
        if (SettingsMarked(context, "wild_sanctuary_unlock_tutorial")) return RuleResult::Refuse("the lesson is over");
        if (NumberOr(player.sanctuaryLeo, "tutorial", 0) == 1) return RuleResult::Refuse("the lesson's order was taken");
        player.sanctuaryLeo["tutorial"] = 1;
    } else {
        std::vector<PlayerState::Cost> costs;
        for (const Json& item : Member(*slot, "list")) {
            costs.push_back({TextOf(Member(item, "sname")), CountOf(Member(item, "amount"))});
        }
        if (context.Text("by_ruby") == "1") {
            long long rubies = 0;
            constexpr long long kCap = std::numeric_limits<std::int32_t>::max();
            for (PlayerState::Cost& cost : costs) {
                const long long missing = std::max<long long>(0, cost.count - player.Count(cost.name));
                rubies = std::min(kCap, rubies + std::min(kCap, std::min(kCap, missing) * UnitRubies(context, cost.name)));
                cost.count = std::min(cost.count, player.Count(cost.name));
            }
            costs.push_back({"ruby", rubies});
        }
        if (!player.Pay(costs)) return RuleResult::Refuse("the order's goods are short");
    }
    const Json bonus = Member(*slot, "bonus").is_object() ? Member(*slot, "bonus") : Json::object();
    for (const auto& [name, value] : bonus.items()) {
        const long long count = CountOf(value);
        if (name == "coins") {
            player.Give("coins", count);
        } else if (name == "xp" || name == "exp") {
            player.Give("exp", count);
        } else {
            const std::string card = lesson ? std::string(kLessonCard) : name;
            Json& cards = player.sanctuary["cards"];
            cards[card] = CountOf(Member(cards, card)) + count;
        }
    }
    *slot = Deal(context, 0);
    return RuleResult::Accept({{"leo", Slots(context)},
                               {"leo_settings", Settings(context)},
                               {"profile", SanctuaryProfile(context)}});
}

RuleResult Cancel(RuleContext& context) {
    if (!context.player.sanctuaryUnlocked) return RuleResult::Refuse("the sanctuary is locked");
    Json* slot = SlotOf(context);
    if (slot == nullptr) return RuleResult::Refuse("no such slot");
    if (Waits(context, *slot)) return RuleResult::Refuse("the order already waits");
    *slot = Deal(context, context.now + NumberOr(Settings(context), "cancel_period", 0));
    return RuleResult::Accept({{"new_order", *slot}});
}

RuleResult SpeedUp(RuleContext& context) {
    if (!context.player.sanctuaryUnlocked) return RuleResult::Refuse("the sanctuary is locked");
    Json* slot = SlotOf(context);
    if (slot == nullptr) return RuleResult::Refuse("no such slot");
    if (!Waits(context, *slot)) return RuleResult::Refuse("the order does not wait");
    if (!context.player.Take("ruby", NumberOr(Settings(context), "speedup", 0))) {
        return RuleResult::Refuse("the rubies are short");
    }
    (*slot)["ts"] = 0;
    return RuleResult::Accept({{"profile", Profile(context)}});
}

}  // namespace sanctuaryleo

}  // namespace

nlohmann::json CommandRules::SanctuaryLeoSlots(RuleContext& context) { return sanctuaryleo::Slots(context); }

void CommandRules::AddSanctuaryLeoRows(CommandRules& rules) {
    rules.Add("WildSanctuary/complete_leo", sanctuaryleo::Complete);
    rules.Add("WildSanctuary/cancel", sanctuaryleo::Cancel);
    rules.Add("WildSanctuary/speedup", sanctuaryleo::SpeedUp);
}

}  // namespace testserver
