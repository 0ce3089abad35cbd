// The chef's visits: one a server day, from "arrive" seconds after the day
// begins for "stay" seconds, with the world's orders and bonus. The day is
// the server clock's, whatever date or time zone the device reports.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"
#include "tools/testserver/lib/ServerClock.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& ChefRules(const RuleContext& context) { return Member(context.world.rules, "chef"); }

// One visit, on the same clock as context.now; the day is the number of the day it begins on, even
// when it lasts past midnight.
struct Visit {
    long long day = 0;
    long long arrives = 0;
    long long leaves = 0;
    // The end is exclusive, so a stay of 0 gives a visit that is never open.
    bool Here(long long now) const { return now >= arrives && now < leaves; }
};

// Rounds down where plain division rounds toward zero: FloorDiv(-1, 10) is -1, not 0.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Today's visit; a new day starts the player's completions afresh.
Visit Today(RuleContext& context) {
    const Json& chef = ChefRules(context);
    const long long arrive = std::clamp<long long>(CountOf(Member(chef, "arrive")), 0, kDay - 1);
    const long long stay = std::clamp<long long>(CountOf(Member(chef, "stay")), 0, kDay);
    Visit visit;
    // The day turns at the arrival, not at midnight: with arrive 100 and now 50 past the start of
    // day 5 this gives 4, so a visit running past midnight keeps its number and its completions.
    // The stay is at most kDay, so two visits never overlap.
    visit.day = FloorDiv(context.now - arrive, kDay);
    visit.arrives = visit.day * kDay + arrive;
    visit.leaves = visit.arrives + stay;
    PlayerState& player = context.player;
    // The reset happens only when a chef command comes in, so completions must be read after this
    // call. The bonus day is left alone and carries over from visit to visit.
    if (player.chefVisit != visit.day) {
        player.chefVisit = visit.day;
        player.chefCompleted.clear();
        player.chefBonusPaid = false;
    }
    return visit;
}

const Json& Orders(const RuleContext& context) {
    // Static because a reference is returned; a temporary would be gone when the caller reads it.
    static const Json none = Json::array();
    const Json& orders = Member(ChefRules(context), "orders");
    return orders.is_array() ? orders : none;
}

// The player's whole profile as the farm answer shows it, with the bonus
// day: a partial profile would read as the player holding nothing.
Json ProfileWithBonusDay(const RuleContext& context) {
    Json farm = {{"profile", context.world.profile.is_object() ? context.world.profile : Json::object()}};
    context.player.ApplyToFarmAnswer(farm);
    Json profile = farm["profile"];
    // Kept from 0 and shown from 1.
    profile["chef_order_bonus_day"] = context.player.chefBonusDay + 1;
    return profile;
}

// The slot names carry the order's index in the list, which ChefComplete reads back from
// "slot_id". The visit must come from Today, or the flags could be those of an earlier visit.
Json ChefAnswer(RuleContext& context, const Visit& visit) {
    const Json& chef = ChefRules(context);
    Json slots = Json::object();
    const Json& orders = Orders(context);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const Json& order = orders[i];
        slots["slot_" + std::to_string(i)] = {
            {"sname", TextOf(Member(order, "sname"))},
            {"amount", CountOf(Member(order, "amount"))},
            {"sub_cost", Member(order, "sub_cost").is_object() ? Member(order, "sub_cost") : Json::object()},
            {"complete", context.player.chefCompleted.count(static_cast<long long>(i)) ? 1 : 0}};
    }
    slots["bonus"] = Member(chef, "bonus").is_object() ? Member(chef, "bonus") : Json::object();
    return {{"chef",
             {{"unlock", {{"level", CountOf(Member(chef, "unlock_level"))}}},
              {"chef_timer", visit.arrives},
              {"chef_order_timer", visit.leaves},
              {"chef_order", slots}}}};
}

// Answers outside the visit's hours too, with the times of the visit last begun.
RuleResult GetChef(RuleContext& context) {
    if (!ChefRules(context).is_object()) return RuleResult::Refuse("no chef in this world");
    const Visit visit = Today(context);
    Json answer = ChefAnswer(context, visit);
    answer["profile"] = ProfileWithBonusDay(context);
    return RuleResult::Accept(std::move(answer));
}

void GiveCounts(PlayerState& player, const Json& counts) {
    if (!counts.is_object()) return;
    for (const auto& [name, count] : counts.items()) {
        // "extra" is the part of the coins the client shows as a bonus.
        if (name != "extra") player.Give(name, CountOf(count));
    }
}

// Completes one order, paid from the goods held or, when bought, with rubies for what is lacking.
// The refusals come before the rewards and the completion mark.
RuleResult ChefComplete(RuleContext& context, bool bought) {
    if (!ChefRules(context).is_object()) return RuleResult::Refuse("no chef in this world");
    const std::string slot = context.Text("slot_id");
    constexpr std::string_view prefix = "slot_";
    if (slot.rfind(prefix, 0) != 0) return RuleResult::Refuse("no slot named");
    long long number = -1;
    try {
        std::size_t used = 0;
        number = std::stoll(slot.substr(prefix.size()), &used);
        // stoll stops at the first character that is no digit: "slot_1x" reads 1 but uses one
        // character of two, and is turned away as -1.
        if (used != slot.size() - prefix.size()) number = -1;
    } catch (...) {
        number = -1;
    }
    const Json& orders = Orders(context);
    if (number < 0 || number >= static_cast<long long>(orders.size())) return RuleResult::Refuse("no such slot");
    const Visit visit = Today(context);
    if (!visit.Here(context.now)) return RuleResult::Refuse("the chef is not on the farm");
    PlayerState& player = context.player;
    if (player.chefCompleted.count(number)) return RuleResult::Refuse("completed already");
    const Json& order = orders[static_cast<std::size_t>(number)];
    const std::string item = TextOf(Member(order, "sname"));
    const long long amount = std::max<long long>(0, CountOf(Member(order, "amount")));
    if (!bought) {
        if (!player.Take(item, amount)) return RuleResult::Refuse("item not held");
    } else {
        // What is held goes first and rubies cover the rest: of 10 with 4 held, at 3 rubies an
        // item, 4 items and 18 rubies are taken.
        const long long held = std::min(player.Count(item), amount);
        const long long rubies = (amount - held) * std::max<long long>(0, CountOf(Member(order, "ruby_per_item")));
        // Checked before either is taken, so a refusal leaves the goods.
        if (!player.Has("ruby", rubies)) return RuleResult::Refuse("rubies");
        player.Take(item, held);
        player.Take("ruby", rubies);
    }
    // Despite its name, "sub_cost" is paid out to the player here.
    GiveCounts(player, Member(order, "sub_cost"));
    player.chefCompleted.insert(number);
    // Indexes are below the list's size and none is entered twice, so equal sizes mean the whole
    // list is done.
    if (player.chefCompleted.size() == orders.size() && !player.chefBonusPaid) {
        GiveCounts(player, Member(ChefRules(context), "bonus"));
        player.chefBonusPaid = true;
        const long long days = std::max<long long>(1, CountOf(Member(ChefRules(context), "days")));
        // Moves only when the bonus is paid, and wraps: with 3 days it goes 0, 1, 2, then 0 again.
        player.chefBonusDay = (player.chefBonusDay + 1) % days;
    }
    return RuleResult::Accept(ChefAnswer(context, visit));
}

}  // namespace

void CommandRules::AddChefRows(CommandRules& rules) {
    rules.Add("Chef/get", GetChef);
    rules.Add("Chef/completesub", [](RuleContext& context) { return ChefComplete(context, false); });
    rules.Add("Chef/buy_and_completesub", [](RuleContext& context) { return ChefComplete(context, true); });
}

}  // namespace testserver
