// The season exchange events: a type-1 and a type-2 event of the world's
// "season_events" rules, dated for each player from when the season rules
// first met him. "Seasonevents/get" answers both events with their prizes
// and the player's progress; "Seasonevents/exchange" pays the next prize of
// the running event once, for its price held: the two materials for type 1,
// the "require" goods for type 2. The materials are earned while the type-1
// event runs and a prize remains: a board order's bonus pays its "se_drop1"
// into "drop1", a tree harvest "candles_per_tree" a tree into "drop2", when
// the request names the running event ("season_event" "1", "eid"). Every
// answer's profile tells the progress. Players who began from a template of
// the world (new players, the listed players) see no season events.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& SeasonRules(const RuleContext& context) { return Member(context.world.rules, "season_events"); }

// The world's event of a type (1 or 2), or null.
const Json& SeasonEventRules(const RuleContext& context, int type) {
    return Member(SeasonRules(context), "type_" + std::to_string(type));
}

bool SeasonRunsFor(const RuleContext& context) {
    return SeasonRules(context).is_object() && context.player.startTemplate.empty();
}

std::string SeasonEid(const RuleContext& context, int type) { return TextOf(Member(SeasonEventRules(context, type), "eid")); }

// The player's season state, met now if not before; a progress that belongs
// to an event the world no longer runs starts anew.
SeasonState& SeasonOf(RuleContext& context) {
    SeasonState& season = context.player.season;
    if (season.metTs <= 0) season.metTs = context.now;
    const std::string eid1 = SeasonEid(context, 1);
    if (season.eid1 != eid1) {
        season.eid1 = eid1;
        season.prizes1.clear();
        season.drop1 = 0;
        season.drop2 = 0;
    }
    const std::string eid2 = SeasonEid(context, 2);
    if (season.eid2 != eid2) {
        season.eid2 = eid2;
        season.prizes2.clear();
    }
    return season;
}

// One event as this player's calendar has it.
struct SeasonEvent {
    int type = 0;
    std::string eid;
    long long start = 0;
    long long end = 0;
    long long level = 0;
    long long candlesPerTree = 1;
    // The prizes in key order up to the first missing key; "-" keeps its number.
    std::vector<std::pair<long long, Json>> prizes;

    bool Runs(const RuleContext& context) const {
        return !eid.empty() && context.now >= start && context.now < end && context.player.level >= level;
    }
    bool Offered(const Json& prize) const { return TextOf(Member(prize, "name")) != "-"; }
};

std::optional<SeasonEvent> SeasonEventOf(RuleContext& context, int type) {
    const Json& rules = SeasonEventRules(context, type);
    if (!rules.is_object() || TextOf(Member(rules, "eid")).empty()) return std::nullopt;
    const SeasonState& season = SeasonOf(context);
    SeasonEvent event;
    event.type = type;
    event.eid = TextOf(Member(rules, "eid"));
    event.start = season.metTs + CountOf(Member(rules, "start"));
    event.end = season.metTs + CountOf(Member(rules, "end"));
    event.level = CountOf(Member(rules, "level"));
    // The older key first: "candles_per_tree" wins where both are named.
    for (const char* key : {"canldes_per_tree", "candles_per_tree"}) {
        if (CountOf(Member(rules, key)) > 0) event.candlesPerTree = CountOf(Member(rules, key));
    }
    const Json& prizes = Member(rules, "prizes");
    for (long long number = 1; prizes.is_object() && prizes.contains(std::to_string(number)); ++number) {
        event.prizes.emplace_back(number, prizes[std::to_string(number)]);
    }
    return event;
}

const std::set<long long>& SeasonTaken(const SeasonState& season, int type) {
    return type == 1 ? season.prizes1 : season.prizes2;
}

// Every prize on offer is taken; an event with none has nothing to earn towards.
bool SeasonAllTaken(RuleContext& context, const SeasonEvent& event) {
    const std::set<long long>& taken = SeasonTaken(SeasonOf(context), event.type);
    return std::all_of(event.prizes.begin(), event.prizes.end(), [&](const auto& prize) {
        return !event.Offered(prize.second) || taken.count(prize.first) > 0;
    });
}

// The running type-1 event the request names, with a prize still to earn towards.
std::optional<SeasonEvent> SeasonEarning(RuleContext& context) {
    if (!SeasonRunsFor(context) || context.Text("season_event") != "1") return std::nullopt;
    std::optional<SeasonEvent> event = SeasonEventOf(context, 1);
    if (!event || !context.Names("eid", event->eid) || !event->Runs(context) || SeasonAllTaken(context, *event)) {
        return std::nullopt;
    }
    return event;
}

Json SeasonEventAnswer(const SeasonEvent& event) {
    Json prizes = Json::object();
    for (const auto& [number, prize] : event.prizes) prizes[std::to_string(number)] = prize;
    Json answer = {{"event_type", "season_type" + std::to_string(event.type)},
                   {"eid", event.eid},
                   {"level", event.level},
                   {"start_ts", event.start},
                   {"end_ts", event.end},
                   {"prizes", prizes}};
    if (event.type == 1) answer["candles_per_tree"] = event.candlesPerTree;
    return answer;
}

RuleResult SeasonEventsGet(RuleContext& context) {
    // A world without season rules answers from its file.
    if (!SeasonRules(context).is_object()) return RuleResult::Pass();
    Json events = Json::array();
    if (SeasonRunsFor(context)) {
        for (const int type : {1, 2}) {
            if (const std::optional<SeasonEvent> event = SeasonEventOf(context, type)) {
                events.push_back(SeasonEventAnswer(*event));
            }
        }
    }
    return RuleResult::Accept({{"events", events}, {"profile", Profile(context)}});
}

// The price of a prize: the two materials of type 1, the goods of type 2.
struct SeasonPrice {
    long long drop1 = 0;
    long long drop2 = 0;
    std::vector<PlayerState::Cost> goods;
};

SeasonPrice SeasonPriceOf(const SeasonEvent& event, const Json& prize) {
    SeasonPrice price;
    if (event.type == 1) {
        price.drop1 = std::max<long long>(0, CountOf(Member(prize, "cost")));
        price.drop2 = std::max<long long>(0, CountOf(Member(prize, "cost_2")));
        return price;
    }
    const Json& require = Member(prize, "require");
    if (!require.is_array()) return price;
    for (const Json& item : require) {
        if (!NamesItem(item)) continue;
        price.goods.push_back({PlayerState::Canonical(TextOf(Member(item, "name"))),
                               std::max<long long>(0, CountOf(Member(item, "count")))});
    }
    return price;
}

RuleResult SeasonEventsExchange(RuleContext& context) {
    if (!SeasonRunsFor(context)) return RuleResult::Refuse("no season events for this player");
    const std::string type = context.Text("event_type");
    if (type != "1" && type != "2") return RuleResult::Refuse("event_type is 1 or 2");
    const std::optional<SeasonEvent> event = SeasonEventOf(context, type == "1" ? 1 : 2);
    if (!event) return RuleResult::Refuse("no such event");
    if (context.Text("eid") != event->eid) return RuleResult::Refuse("another event");
    if (!event->Runs(context)) return RuleResult::Refuse("the event does not run");
    const std::optional<long long> number = context.Number("prize_id");
    const auto prize = std::find_if(event->prizes.begin(), event->prizes.end(),
                                    [&](const auto& entry) { return number && entry.first == *number; });
    if (prize == event->prizes.end()) return RuleResult::Refuse("no such prize");
    if (!event->Offered(prize->second)) return RuleResult::Refuse("an empty place");
    SeasonState& season = SeasonOf(context);
    std::set<long long>& taken = event->type == 1 ? season.prizes1 : season.prizes2;
    if (taken.count(prize->first)) return RuleResult::Refuse("taken already");
    // The prizes come one after another: every one before it taken first.
    for (auto earlier = event->prizes.begin(); earlier != prize; ++earlier) {
        if (event->Offered(earlier->second) && !taken.count(earlier->first)) return RuleResult::Refuse("out of order");
    }
    const SeasonPrice price = SeasonPriceOf(*event, prize->second);
    if (season.drop1 < price.drop1 || season.drop2 < price.drop2) return RuleResult::Refuse("materials");
    if (!context.player.Pay(price.goods)) return RuleResult::Refuse("goods");
    season.drop1 -= price.drop1;
    season.drop2 -= price.drop2;
    taken.insert(prize->first);
    context.player.Give(PlayerState::Canonical(TextOf(Member(prize->second, "name"))),
                        std::max<long long>(1, CountOf(Member(prize->second, "count"))));
    return RuleResult::Accept({{"profile", Profile(context)}});
}

// A board order's bonus pays its season drop while the request names the running event.
CommandRules::Rule PayingSeasonDrop1(CommandRules::Rule rule) {
    return [rule = std::move(rule)](RuleContext& context) {
        const std::string slot = "slot_" + context.Text("slot_id");
        const Json& list = Member(context.player.orderDesk, "list");
        const long long drop = CountOf(Member(Member(Member(list, slot), "bonus"), "se_drop1"));
        RuleResult result = rule(context);
        if (result.refused || result.passed || drop <= 0) return result;
        if (SeasonEarning(context)) SeasonOf(context).drop1 += drop;
        return result;
    };
}

// A tree harvest pays the event's tree material for every tree of the batch.
CommandRules::Rule PayingSeasonDrop2(CommandRules::Rule rule) {
    return [rule = std::move(rule)](RuleContext& context) {
        const long long trees = static_cast<long long>(SplitList(context.Text("ids")).size());
        RuleResult result = rule(context);
        if (result.refused || result.passed) return result;
        if (const std::optional<SeasonEvent> event = SeasonEarning(context)) {
            SeasonOf(context).drop2 += event->candlesPerTree * trees;
        }
        return result;
    };
}

}  // namespace

void CommandRules::ShowSeasonInProfile(RuleContext& context, Json& profile) {
    if (!SeasonRunsFor(context)) return;
    SeasonOf(context).ApplyToProfile(profile);
}

void CommandRules::AddSeasonEventRows(CommandRules& rules) {
    rules.Add("Seasonevents/get", SeasonEventsGet);
    rules.Add("Seasonevents/exchange", SeasonEventsExchange);
    if (const Rule* rule = rules.Find("Orderdesk/get_bonus")) rules.Add("Orderdesk/get_bonus", PayingSeasonDrop1(*rule));
    if (const Rule* rule = rules.Find("Treebatch/work")) rules.Add("Treebatch/work", PayingSeasonDrop2(*rule));
}

}  // namespace testserver
