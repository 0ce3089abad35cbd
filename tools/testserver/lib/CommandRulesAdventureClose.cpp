// The close of a played island ("Adventures/close_island", "AdventuresEvents/
// close_island"), per player on the server's clock. An island is closed once:
// a campaign island the player played to its end (the record's "played",
// island id -> completion time), or a timed adventure whose window has ended
// or that was played to its end. The close pays the island's kept backpack
// in coins at the metas' costs ("material_id" -> "cost", the adventure meta's
// before the timed one's, 10 a unit for a material without one), empties the
// kept backpack and marks the island completed; the answer's profile carries
// the coins. Anything else is refused and changes nothing.
//
// The world's "adventure_meta"."played" names the islands every player has
// played to its end ("ago": seconds before his first meta, "backpack": what
// was left in it); PlayedIslandsOf seeds them into a player once.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace adventureclose {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kDefaultCost = 10;
// What one material counts at most, and the most a close pays.
constexpr long long kMaxUnits = 1000000;
constexpr long long kMaxBonus = 2147483647;

long long CostOf(const Json& meta, const std::string& material) {
    for (const char* list : {"materials", "event_materials"}) {
        for (const Json& element : Member(meta, list)) {
            if (element.is_object() && TextOf(Member(element, "material_id")) == material) {
                return NumberOr(element, "cost", kDefaultCost);
            }
        }
    }
    return kDefaultCost;
}

// The timed adventure's window has ended for this player: his opening of it
// ("<id>_start", set by the timed list) plus the event's own period, the end
// the list gave him. An event he never had open has no window to end.
bool TimedWindowOver(const RuleContext& context, const Json& record, const std::string& id) {
    const Json& meta = Member(context.world.rules, "adventure_meta");
    for (const Json& event : Member(meta, "events")) {
        if (!event.is_object() || TextOf(Member(event, "id")) != id) continue;
        const Json& start = Member(record, id + "_start");
        if (!start.is_number()) return false;
        return start.get<long long>() + NumberOr(event, "period", 0) <= context.now;
    }
    return false;
}

RuleResult Close(RuleContext& context, const std::string& controller) {
    const std::string id = context.Text("adventure_id");
    const Json& island = Member(Member(context.world.rules, "adventure_islands"), id);
    if (id.empty() || !island.is_object()) return RuleResult::Refuse("no such island");
    if (TextOf(Member(island, "controller")) != controller) return RuleResult::Refuse("not an island of " + controller);
    Json& record = context.player.adventureMeta;
    if (!record.is_object()) record = Json::object();
    CommandRules::PlayedIslandsOf(context);
    const Json& done = Member(Member(record, "completed"), id);
    if (done.is_number() && done.get<long long>() > 0) return RuleResult::Refuse("closed already");
    const Json& played = Member(Member(record, "played"), id);
    const bool playedToEnd = played.is_number() && played.get<long long>() > 0;
    const bool timed = controller == "AdventuresEvents";
    if (!playedToEnd && !(timed && TimedWindowOver(context, record, id))) {
        return RuleResult::Refuse("not played to its end");
    }

    const Json& meta = Member(context.world.rules, "adventure_meta");
    long long bonus = 0;
    Json& progress = context.player.adventureProgress[id];
    if (progress.is_object() && progress.contains("backpack") && progress["backpack"].is_object()) {
        // Counts and costs bounded, the sum capped: the client reads the
        // bonus as a 32-bit count.
        for (const auto& [material, amount] : progress["backpack"].items()) {
            if (amount.is_number_integer() && amount.get<long long>() >= 1) {
                const long long units = std::min(amount.get<long long>(), kMaxUnits);
                const long long cost = std::clamp(CostOf(meta, material), 0LL, kMaxBonus);
                bonus = std::min(kMaxBonus, bonus + units * cost);
            }
        }
        progress["backpack"] = Json::object();
    } else if (progress.is_null()) {
        context.player.adventureProgress.erase(id);
    }
    if (bonus > 0) context.player.Give("coins", bonus);
    record["completed"][id] = playedToEnd ? played.get<long long>() : context.now;
    record["played"].erase(id);
    return RuleResult::Accept({{"bonus", bonus}});
}

}  // namespace adventureclose
}  // namespace

void CommandRules::PlayedIslandsOf(RuleContext& context) {
    nlohmann::json& record = context.player.adventureMeta;
    if (!record.is_object()) record = nlohmann::json::object();
    if (record.contains("played_seeded")) return;
    record["played_seeded"] = true;
    if (!record.contains("played")) record["played"] = nlohmann::json::object();
    const nlohmann::json& played = rulejson::Member(rulejson::Member(context.world.rules, "adventure_meta"), "played");
    if (!played.is_object()) return;
    for (const auto& [id, entry] : played.items()) {
        if (!entry.is_object()) continue;
        // An island whose completion was set apart is that island's own.
        if (!rulejson::Member(rulejson::Member(record, "completed"), id).is_null()) continue;
        record["played"][id] = context.now - rulejson::NumberOr(entry, "ago", 3600);
        nlohmann::json& progress = context.player.adventureProgress[id];
        if (!progress.is_object()) progress = {{"id", id}};
        if (entry.contains("backpack") && !progress.contains("backpack")) progress["backpack"] = entry["backpack"];
    }
}

void CommandRules::AddAdventureCloseRows(CommandRules& rules) {
    for (const char* controller : {"Adventures", "AdventuresEvents"}) {
        rules.Add(std::string(controller) + "/close_island", [controller = std::string(controller)](RuleContext& context) {
            return adventureclose::Close(context, controller);
        });
    }
}

}  // namespace testserver
