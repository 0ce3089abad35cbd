// The taken sanctuary animals' orders ("WildSanctuary/*_animal"), per
// player, on the server's clock. rules.json's "sanctuary" gives each animal a
// cycle of orders ("animal_orders"."<card>": [{"order": [{"sname",
// "amount"}], "bonus": {item: count}}]) and its settings
// ("animals_settings"."orders_period"."<card>": {"speedup": rubies, "period":
// hours}). An animal's order is the entry at its index in the cycle; it waits
// until "ts". Delivering or cancelling moves on to the next entry, which waits
// "period" hours; a speed-up ends the wait for its rubies.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

// Named apart: the folder's sources compile in batches.
namespace sanctuaryanimals {

using Json = nlohmann::json;
using namespace rulejson;

// The rubies a missing unit of `name` costs: its catalogue price where the
// catalogue sells it, else one.
long long UnitRubies(const RuleContext& context, const std::string& name) {
    const long long unit = context.world.MaterialInstantCount(name);
    return unit > 0 ? std::min<long long>(unit, std::numeric_limits<std::int32_t>::max()) : 1;
}

const Json& Rules(const RuleContext& context) { return Member(context.world.rules, "sanctuary"); }

const Json& Cycle(const RuleContext& context, const std::string& card) {
    return Member(Member(Rules(context), "animal_orders"), card);
}

const Json& Settings(const RuleContext& context, const std::string& card) {
    return Member(Member(Member(Rules(context), "animals_settings"), "orders_period"), card);
}

bool Taken(const RuleContext& context, const std::string& card) {
    return CountOf(Member(Member(context.player.sanctuary, "unlocked"), card)) > 0;
}

// The player's record of the animal's order: {"index", "ts"}, made at the
// cycle's start when the animal has none yet.
Json& State(RuleContext& context, const std::string& card) {
    Json& all = context.player.sanctuary["animal_orders"];
    if (!all.is_object()) all = Json::object();
    if (!all.contains(card)) all[card] = {{"index", 0}, {"ts", 0}};
    return all[card];
}

Json OrderOf(RuleContext& context, const std::string& card) {
    const Json& state = State(context, card);
    const Json& cycle = Cycle(context, card);
    Json order = {{"order", Json::array()}, {"bonus", Json::object()}, {"ts", CountOf(Member(state, "ts"))}};
    if (cycle.is_array() && !cycle.empty()) {
        const Json& entry = cycle[static_cast<std::size_t>(CountOf(Member(state, "index"))) % cycle.size()];
        order["order"] = Member(entry, "order").is_array() ? Member(entry, "order") : Json::array();
        order["bonus"] = Member(entry, "bonus").is_object() ? Member(entry, "bonus") : Json::object();
    }
    return order;
}

// The cycle's next entry, waiting the animal's period.
void MoveOn(RuleContext& context, const std::string& card) {
    Json& state = State(context, card);
    state["index"] = CountOf(Member(state, "index")) + 1;
    state["ts"] = context.now + NumberOr(Settings(context, card), "period", 0) * 3600;
}

Json AnimalProfile(const RuleContext& context) {
    Json profile = Profile(context);
    profile["pinecone"] = context.player.Count("pinecone");
    Json cards = context.player.sanctuary;
    cards.erase("animal_orders");
    profile["wildsanctuary"] = cards;
    return profile;
}

// The request's animal, taken by the player; empty otherwise.
std::string TakenAnimal(const RuleContext& context) {
    const std::string card = context.Text("slot_id");
    if (card.empty() || !Taken(context, card) || !Cycle(context, card).is_array()) return {};
    return card;
}

bool Open(RuleContext& context, const std::string& card) {
    return CountOf(Member(State(context, card), "ts")) <= context.now;
}

RuleResult GetAnimal(RuleContext& context) {
    const std::string card = TakenAnimal(context);
    if (card.empty()) return RuleResult::Refuse("no such animal taken");
    return RuleResult::Accept({{"order", OrderOf(context, card)}});
}

RuleResult CompleteAnimal(RuleContext& context) {
    const std::string card = TakenAnimal(context);
    if (card.empty()) return RuleResult::Refuse("no such animal taken");
    if (!Open(context, card)) return RuleResult::Refuse("the animal's order waits");
    PlayerState& player = context.player;
    const Json order = OrderOf(context, card);
    std::vector<PlayerState::Cost> costs;
    for (const Json& item : order["order"]) {
        const std::string name = TextOf(Member(item, "sname"));
        if (!name.empty()) costs.push_back({name, CountOf(Member(item, "amount"))});
    }
    if (context.Text("by_ruby") == "1") {
        // Each missing unit at its catalogue price, as the buy window charges it.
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
    for (const auto& [name, count] : order["bonus"].items()) {
        player.Give(name, CountOf(count));
    }
    MoveOn(context, card);
    return RuleResult::Accept({{"order", OrderOf(context, card)}, {"profile", AnimalProfile(context)}});
}

RuleResult CancelAnimal(RuleContext& context) {
    const std::string card = TakenAnimal(context);
    if (card.empty()) return RuleResult::Refuse("no such animal taken");
    if (!Open(context, card)) return RuleResult::Refuse("the animal's order waits");
    MoveOn(context, card);
    return RuleResult::Accept({{"new_order", OrderOf(context, card)}});
}

RuleResult SpeedupAnimal(RuleContext& context) {
    const std::string card = TakenAnimal(context);
    if (card.empty()) return RuleResult::Refuse("no such animal taken");
    if (Open(context, card)) return RuleResult::Refuse("the animal's order does not wait");
    if (!context.player.Pay({{"ruby", NumberOr(Settings(context, card), "speedup", 0)}})) {
        return RuleResult::Refuse("the speed-up's rubies are short");
    }
    State(context, card)["ts"] = 0;
    return RuleResult::Accept({{"profile", AnimalProfile(context)}});
}

}  // namespace sanctuaryanimals

}  // namespace

nlohmann::json SanctuaryAnimalOrders(RuleContext& context) {
    nlohmann::json animals = nlohmann::json::object();
    const nlohmann::json unlocked = rulejson::Member(context.player.sanctuary, "unlocked");
    if (!unlocked.is_object()) return animals;
    for (const auto& [card, taken] : unlocked.items()) {
        if (rulejson::CountOf(taken) > 0 && sanctuaryanimals::Cycle(context, card).is_array()) {
            animals[card] = sanctuaryanimals::OrderOf(context, card);
        }
    }
    return animals;
}

void CommandRules::AddSanctuaryAnimalRows(CommandRules& rules) {
    rules.Add("WildSanctuary/get_animal", sanctuaryanimals::GetAnimal);
    rules.Add("WildSanctuary/complete_animal", sanctuaryanimals::CompleteAnimal);
    rules.Add("WildSanctuary/cancel_animal", sanctuaryanimals::CancelAnimal);
    rules.Add("WildSanctuary/speedup_animal", sanctuaryanimals::SpeedupAnimal);
}

}  // namespace testserver
