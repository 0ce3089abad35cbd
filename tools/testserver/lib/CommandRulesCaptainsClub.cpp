// The captains club, per player: "Regatta/get" adds the club's prices
// ("conf"."captainsclub", the game settings' "outmap_captains_club"."objects",
// the one source the client reads too), and "Regatta/captainclub_purchase"
// ("sname") takes the item's "cost" from the player's co-op points
// ("coop"."wheels"), in the list's order (by "sort", then "cost"), once an
// item. Every answer's profile tells the points and the bought items under
// "coop", as the client reads them.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace club {

using Json = nlohmann::json;
using namespace rulejson;

struct Entry {
    std::string sname;
    long long sort = 0;
    long long cost = 0;
};

const Json& Objects(const RuleContext& context) {
    return Member(context.world.captainsClub, "objects");
}

// The club's items in the order they are bought; a value without "cost" is none.
std::vector<Entry> Ordered(const RuleContext& context) {
    std::vector<Entry> entries;
    const Json& objects = Objects(context);
    if (!objects.is_object())
        return entries;
    for (const auto& [sname, value] : objects.items()) {
        if (!value.is_object() || !value.contains("cost"))
            continue;
        entries.push_back({sname, NumberOr(value, "sort", 0), NumberOr(value, "cost", 0)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.sort != b.sort ? a.sort < b.sort : a.cost < b.cost;
    });
    return entries;
}

RuleResult Purchase(RuleContext& context) {
    const std::string sname = context.Text("sname");
    ClubState& state = context.player.captainsClub;
    const std::vector<Entry> entries = Ordered(context);
    const auto at =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.sname == sname; });
    if (at == entries.end())
        return RuleResult::Refuse("no such club item");
    if (state.bought.count(sname) != 0)
        return RuleResult::Refuse("the item is bought already");
    for (auto before = entries.begin(); before != at; ++before) {
        if (state.bought.count(before->sname) == 0)
            return RuleResult::Refuse("an earlier item is not bought");
    }
    if (state.points < at->cost)
        return RuleResult::Refuse("too few co-op points");
    state.points -= at->cost;
    state.bought.insert(sname);
    return RuleResult::Accept();
}

}  // namespace club
}  // namespace

void CommandRules::ShowCaptainsClubInProfile(RuleContext& context, nlohmann::json& profile) {
    // Only beside the co-op record: a world without co-ops says nothing of the club.
    context.player.captainsClub.ApplyToProfile(profile);
}

void CommandRules::AddCaptainsClubRows(CommandRules& rules) {
    if (const Rule* get = rules.Find("Regatta/get")) {
        rules.Add("Regatta/get", [get = *get](RuleContext& context) {
            RuleResult result = get(context);
            const nlohmann::json& objects = club::Objects(context);
            if (!result.refused && objects.is_object()) {
                if (!result.answer.is_object())
                    result.answer = nlohmann::json::object();
                result.answer["conf"]["captainsclub"] = objects;
            }
            return result;
        });
    }
    rules.Add("Regatta/captainclub_purchase", club::Purchase);
}

}  // namespace testserver
