// The ship orders: one trip per player on the server's clock. A trip arrives
// ("boat_timer"), stays ("boat_order_timer") and carries orders in numbered
// slots ("slot_1" ...) from the world's list of trips ("boat"."trips" of
// rules.json, taken in turn). The owner fills a slot with the goods (or buys
// the missing ones at the world's rubies a unit) while the ship is in; a
// neighbour or co-op member of the owner (a "circle" of the world) fills a
// slot the owner marked for help, with the helper's goods, and is paid the
// slot's coins and experience. Help is asked for at most "help_limit" slots
// of a trip; thanks go only to helped slots, once each; the full send pays
// the trip's bonus and drops, only with every slot filled, once. The next
// trip comes from "Boat/generate/" once the trip was sent, cancelled, or its
// stay ran out; "speedup" brings an away ship in at once for rubies, the stay
// keeping its length. The visit shows the visited farm's trip.
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& BoatRules(const RuleContext& context) { return Member(context.world.rules, "boat"); }

long long RuleNumber(const RuleContext& context, const char* key, long long fallback) {
    const Json& value = Member(BoatRules(context), key);
    return value.is_number() ? std::max<long long>(0, CountOf(value)) : fallback;
}

bool Docked(const BoatState& boat, long long now) { return boat.arrives <= now && now < boat.leaves; }

// The next trip of the world's list, arriving at `arrives`.
void NextTrip(const RuleContext& context, BoatState& boat, long long arrives) {
    const Json& trips = Member(BoatRules(context), "trips");
    Json pick = Json::object();
    if (trips.is_array() && !trips.empty()) pick = trips[static_cast<std::size_t>(boat.trips) % trips.size()];
    ++boat.trips;
    boat.arrives = arrives;
    boat.leaves = arrives + RuleNumber(context, "stay", 7200);
    boat.sent = false;
    boat.order = Json::object();
    const Json& bonus = Member(pick, "bonus");
    boat.order["bonus"] = {{"xp", CountOf(Member(bonus, "xp"))}, {"pet_token", CountOf(Member(bonus, "pet_token"))}};
    const Json& orders = Member(pick, "orders");
    for (std::size_t i = 0; orders.is_array() && i < orders.size(); ++i) {
        const Json& row = orders[i];
        Json slot = {{"sname", TextOf(Member(row, "sname"))},
                     {"amount", CountOf(Member(row, "amount"))},
                     {"sub_cost", {{"coins", CountOf(Member(row, "coins"))}, {"xp", CountOf(Member(row, "xp"))}}},
                     {"complete", 0},
                     {"fhelp", CountOf(Member(row, "fhelp")) == 1 ? 1 : 0},
                     {"thanks", 0}};
        boat.order["slot_" + std::to_string(i)] = std::move(slot);
    }
    const Json& drop = Member(pick, "drop");
    boat.drop = drop.is_array() ? drop : Json::array();
}

// The player's trip, the first one docked from the moment it is first asked for.
BoatState& Trip(const RuleContext& context, PlayerState& player) {
    if (player.boat.trips == 0) NextTrip(context, player.boat, context.now);
    return player.boat;
}

// The trip as the profile carries it. The rest of the profile stays out: the
// client credits a fill and the full ship's bonus itself (the bonus by its
// flying drops), so an answer that told the totals while the drops fly would
// credit them twice.
Json TripProfile(const PlayerState& player) {
    return {{"boat_timer", player.boat.arrives},
            {"boat_order_timer", player.boat.leaves},
            {"boat_order", player.boat.order}};
}

RuleResult TripAnswer(RuleContext& context, Json extra = Json::object()) {
    extra["profile"] = TripProfile(context.player);
    return RuleResult::Accept(std::move(extra));
}

// The slot of the request's "slot_id" ("slot_<n>") when the trip has it.
std::optional<std::string> BoatSlotOf(const RuleContext& context, const BoatState& boat) {
    const std::string key = context.Text("slot_id");
    if (key.rfind("slot_", 0) != 0 || !boat.order.contains(key) || !boat.order[key].is_object()) return std::nullopt;
    return key;
}

std::vector<std::string> SlotList(const std::string& text) {
    std::vector<std::string> slots;
    std::stringstream in(text);
    std::string slot;
    while (std::getline(in, slot, ',')) {
        if (!slot.empty()) slots.push_back(slot);
    }
    return slots;
}

// Helper and owner are neighbours or members of one co-op in the world's circles.
bool SameCircle(const RuleContext& context, const std::string& helper, const std::string& owner) {
    const Json& circles = Member(BoatRules(context), "circles");
    if (!circles.is_array() || helper == owner) return false;
    for (const Json& circle : circles) {
        if (!circle.is_array()) continue;
        const bool hasHelper = std::any_of(circle.begin(), circle.end(), [&](const Json& u) { return TextOf(u) == helper; });
        const bool hasOwner = std::any_of(circle.begin(), circle.end(), [&](const Json& u) { return TextOf(u) == owner; });
        if (hasHelper && hasOwner) return true;
    }
    return false;
}

// Opening an open pier changes nothing and is answered as opening it; a
// locked one takes the rules' "unlock" items, refused while one is short.
RuleResult Unlock(RuleContext& context) {
    if (!context.player.boat.unlocked) {
        const Json& items = Member(Member(BoatRules(context), "unlock"), "items");
        if (!context.player.Pay(PlayerState::CostsOfItems(items))) {
            return RuleResult::Refuse("the pier's unlock items are short");
        }
    }
    context.player.boat.unlocked = true;
    return RuleResult::Accept();
}

RuleResult BoatGet(RuleContext& context) {
    if (!context.player.boat.unlocked) return RuleResult::Refuse("the pier is locked");
    Trip(context, context.player);
    return TripAnswer(context);
}

RuleResult Generate(RuleContext& context) {
    PlayerState& player = context.player;
    if (!player.boat.unlocked) return RuleResult::Refuse("the pier is locked");
    BoatState& boat = Trip(context, player);
    if (context.Text("speedup") == "1") {
        if (context.now >= boat.arrives) return RuleResult::Refuse("the ship is not away");
        if (!player.Take("ruby", RuleNumber(context, "speedup_cost", 0))) return RuleResult::Refuse("rubies");
        boat.leaves -= boat.arrives - context.now;
        boat.arrives = context.now;
        return TripAnswer(context);
    }
    const bool cancel = context.Text("order_cancel") == "true";
    const bool over = context.now >= boat.leaves;
    if (!boat.sent && !over && !(cancel && Docked(boat, context.now))) return RuleResult::Refuse("the trip goes on");
    NextTrip(context, boat, context.now + RuleNumber(context, "travel", 3600));
    return TripAnswer(context);
}

RuleResult BoatComplete(RuleContext& context, bool bought) {
    PlayerState& player = context.player;
    BoatState& boat = Trip(context, player);
    if (!Docked(boat, context.now) || boat.sent) return RuleResult::Refuse("the ship is not in");
    const std::optional<std::string> key = BoatSlotOf(context, boat);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& slot = boat.order[*key];
    if (CountOf(Member(slot, "complete")) == 1) return RuleResult::Refuse("filled already");
    const std::string sname = TextOf(Member(slot, "sname"));
    const long long amount = CountOf(Member(slot, "amount"));
    if (!bought) {
        if (!player.Take(sname, amount)) return RuleResult::Refuse("not enough materials");
    } else {
        const long long unit = CountOf(Member(Member(BoatRules(context), "missing_unit_rubies"), sname));
        const long long held = std::min(player.Count(sname), amount);
        if (!player.Take("ruby", (amount - held) * unit)) return RuleResult::Refuse("rubies");
        player.Take(sname, held);
    }
    player.Give("coins", CountOf(Member(Member(slot, "sub_cost"), "coins")));
    player.Give("exp", CountOf(Member(Member(slot, "sub_cost"), "xp")));
    slot["complete"] = 1;
    return TripAnswer(context);
}

RuleResult CompleteForFriend(RuleContext& context) {
    if (!context.playerOf) return RuleResult::Refuse("no such player");
    const std::string helper = context.Text("uid");
    const std::string owner = context.Text("friend_id");
    if (!SameCircle(context, helper, owner)) return RuleResult::Refuse("not a neighbour or co-op member");
    PlayerState& ownerState = context.playerOf(owner);
    if (!ownerState.boat.unlocked) return RuleResult::Refuse("the pier is locked");
    BoatState& boat = Trip(context, ownerState);
    if (!Docked(boat, context.now) || boat.sent) return RuleResult::Refuse("the ship is not in");
    const std::optional<std::string> key = BoatSlotOf(context, boat);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& slot = boat.order[*key];
    if (CountOf(Member(slot, "fhelp")) != 1) return RuleResult::Refuse("no help asked");
    if (CountOf(Member(slot, "complete")) == 1) return RuleResult::Refuse("filled already");
    PlayerState& player = context.player;
    if (!player.Take(TextOf(Member(slot, "sname")), CountOf(Member(slot, "amount")))) {
        return RuleResult::Refuse("not enough materials");
    }
    player.Give("coins", CountOf(Member(Member(slot, "sub_cost"), "coins")));
    player.Give("exp", CountOf(Member(Member(slot, "sub_cost"), "xp")));
    slot["complete"] = 1;
    slot["friend"] = helper;
    return RuleResult::Accept();
}

RuleResult AskHelp(RuleContext& context) {
    BoatState& boat = Trip(context, context.player);
    if (!Docked(boat, context.now) || boat.sent) return RuleResult::Refuse("the ship is not in");
    const std::optional<std::string> key = BoatSlotOf(context, boat);
    if (!key) return RuleResult::Refuse("no such slot");
    Json& slot = boat.order[*key];
    if (CountOf(Member(slot, "fhelp")) == 1 || CountOf(Member(slot, "complete")) == 1) {
        return RuleResult::Refuse("help asked or filled already");
    }
    long long asked = 0;
    for (const auto& [name, other] : boat.order.items()) {
        if (name != "bonus" && CountOf(Member(other, "fhelp")) == 1) ++asked;
    }
    if (asked >= RuleNumber(context, "help_limit", 0)) return RuleResult::Refuse("help limit");
    slot["fhelp"] = 1;
    return TripAnswer(context);
}

RuleResult SendThanks(RuleContext& context) {
    BoatState& boat = Trip(context, context.player);
    const std::vector<std::string> slots = SlotList(context.Text("slot_id"));
    if (slots.empty()) return RuleResult::Refuse("no slots");
    for (const std::string& key : slots) {
        const Json& slot = Member(boat.order, key);
        if (key.rfind("slot_", 0) != 0 || !slot.is_object() || TextOf(Member(slot, "friend")).empty() ||
            CountOf(Member(slot, "thanks")) == 1) {
            return RuleResult::Refuse("no thanks due for " + key);
        }
    }
    for (const std::string& key : slots) boat.order[key]["thanks"] = 1;
    return TripAnswer(context);
}

RuleResult CompleteFull(RuleContext& context) {
    PlayerState& player = context.player;
    BoatState& boat = Trip(context, player);
    if (!Docked(boat, context.now)) return RuleResult::Refuse("the ship is not in");
    if (boat.sent) return RuleResult::Refuse("sent already");
    bool any = false;
    for (const auto& [name, slot] : boat.order.items()) {
        if (name == "bonus") continue;
        any = true;
        if (CountOf(Member(slot, "complete")) != 1) return RuleResult::Refuse("an order is open");
    }
    if (!any) return RuleResult::Refuse("no orders");
    boat.sent = true;
    const Json& bonus = Member(boat.order, "bonus");
    const long long tokens = CountOf(Member(bonus, "pet_token"));
    player.Give("exp", CountOf(Member(bonus, "xp")));
    player.Give("pet_token", tokens);
    for (const Json& entry : boat.drop) player.Give(TextOf(Member(entry, "material")), CountOf(Member(entry, "count")));
    return RuleResult::Accept({{"Drop", boat.drop}, {"bonus_tokens", tokens}});
}

// The visited farm as the world writes it, with the visited player's trip.
RuleResult BoatVisitFriend(RuleContext& context) {
    if (!BoatRules(context).is_object() || !context.playerOf) return RuleResult::Pass();
    Json answer = context.world.visitAnswer;
    if (answer.contains("start_ms")) answer["start_ms"] = context.NowMs();
    const std::string owner = context.Text("friend_id");
    if (!answer.is_object() || owner.empty() || !answer["FriendProfile"].is_object()) return RuleResult::Pass();
    PlayerState& ownerState = context.playerOf(owner);
    const Json features = Member(answer["FriendProfile"], "unlocked_features");
    if (features.is_object() && features.contains("shiporders")) ownerState.boat.unlocked = true;
    if (ownerState.boat.unlocked) {
        BoatState& boat = Trip(context, ownerState);
        answer["FriendProfile"]["boat_timer"] = boat.arrives;
        answer["FriendProfile"]["boat_order_timer"] = boat.leaves;
        answer["FriendProfile"]["boat_order"] = boat.order;
    }
    answer.erase("status");
    return RuleResult::Accept(std::move(answer));
}

}  // namespace

void CommandRules::AddBoatRows(CommandRules& rules) {
    rules.Add("Boat/unlock", Unlock);
    rules.Add("Boat/get", BoatGet);
    rules.Add("Boat/generate", Generate);
    rules.Add("Boat/completesub", [](RuleContext& context) { return BoatComplete(context, false); });
    rules.Add("Boat/buy_and_completesub", [](RuleContext& context) { return BoatComplete(context, true); });
    rules.Add("Boat/completesubfriend", CompleteForFriend);
    rules.Add("Boat/needfriendhelp", AskHelp);
    rules.Add("Boat/sendthanks", SendThanks);
    rules.Add("Boat/completefull", CompleteFull);
    rules.Add("Guest/visit_friend", BoatVisitFriend);
}

}  // namespace testserver
