// The islands' saves ("Adventures/save", "AdventuresCompetitions/save"), per
// player and island. The check value "hs" is judged before the rule runs
// (the server's AdventureSaveRefused, with the key the player was handed).
// The decoded "progress" is kept and handed back as the next configuration's
// "progress"; "inventory_upd" and "resources_upd" change the farm holdings,
// "energy" and "bomb" the adventure wallet, all within bounds: taking more
// than is held, gaining what the island's templates do not give, energy
// above both the cap and what was held, or more bombs than are held refuse
// the whole save (logged with its reason), and the kept copy stays; so do
// a negative bomb count and a "resources_spent" that is not counts. What a
// save spent adds up in the record's "resources_spent". A save
// sent again with its request id is answered as a repeat and applied once.
#include <algorithm>
#include <charconv>
#include <set>
#include <string>
#include <system_error>

#include "tools/testserver/lib/AdventureSaveCheck.h"
#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace adventuresave {

using Json = nlohmann::json;
using namespace rulejson;

// A form field's Base64 value as text; false when absent and required, or not Base64.
bool Field(RuleContext& context, const char* name, std::string& out, bool& present) {
    const auto value = context.request.Param(name);
    present = value.has_value();
    if (!present) return true;
    return AdventureSaveCheck::Decode64(*value, out);
}

// What the island's templates can hand out: the items and currencies named
// in their rewards, drops and the resources they pay. What a state needs
// is taken from the player, never given.
// A whole decimal count, as the client writes it: an optional minus and
// digits, nothing before or after them, within a 64-bit count.
bool WholeNumber(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, out);
    return error == std::errc() && stop == end && begin != end;
}

bool Gives(const std::string& key) {
    for (const char* word : {"reward", "drop", "resource", "give", "pay"}) {
        if (key.find(word) != std::string::npos) return true;
    }
    return false;
}

void NamedItems(const Json& node, bool giving, std::set<std::string>& names) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "need") continue;
            if (giving && (key == "sname" || key == "item" || key == "id_item") && value.is_string()) {
                names.insert(value.get<std::string>());
            }
            // "resources": {"coins": 5}: each key is what it pays.
            if (Gives(key) && value.is_object()) {
                for (const auto& [paid, count] : value.items()) {
                    if (count.is_number_integer()) names.insert(paid);
                }
            }
            NamedItems(value, giving || Gives(key), names);
        }
    } else if (node.is_array()) {
        for (const Json& value : node) NamedItems(value, giving, names);
    }
}

std::set<std::string> GivableBy(const RuleContext& context, const std::string& island) {
    const Json& maps = Member(context.world.rules, "adventure_maps");
    const Json& own = Member(maps, island);
    const Json& map = own.is_object() ? own : Member(maps, "default");
    std::set<std::string> names;
    NamedItems(Member(map, "templates"), false, names);
    NamedItems(Member(map, "templates_special"), false, names);
    // Experience is named either way.
    if (names.count("xp")) names.insert("exp");
    return names;
}

// The holdings' name of a "resources_upd" key; empty for keys the farm does not hold.
std::string HoldingOf(const std::string& key) {
    if (key == "coins") return "coins";
    if (key == "exp") return "exp";
    if (key == "ruby") return "ruby";
    return {};
}

RuleResult Save(RuleContext& context) {
    const std::string island = context.Text("adventure_id");
    if (island.empty() || !Member(Member(context.world.rules, "adventure_islands"), island).is_object()) {
        return RuleResult::Refuse("no such island");
    }
    std::string progressText;
    bool present = false;
    if (!Field(context, "progress", progressText, present) || !present) return RuleResult::Refuse("no progress");
    Json progress = Json::parse(progressText, nullptr, false);
    if (!progress.is_object() || TextOf(Member(progress, "id")) != island) {
        return RuleResult::Refuse("progress of another island");
    }
    // The backpack is what the close pays for: counts from none to a million.
    for (const auto& [material, amount] : Member(progress, "backpack").items()) {
        if (!amount.is_number_integer() || amount.get<long long>() < 0 || amount.get<long long>() > 1000000) {
            return RuleResult::Refuse("backpack " + material + " not a count");
        }
    }

    // The changes, judged whole before any applies.
    std::vector<std::pair<std::string, long long>> changes;
    const std::set<std::string> givable = GivableBy(context, island);
    for (const char* field : {"inventory_upd", "resources_upd"}) {
        std::string text;
        if (!Field(context, field, text, present)) return RuleResult::Refuse(std::string(field) + " not Base64");
        if (!present) continue;
        const Json table = Json::parse(text, nullptr, false);
        if (!table.is_object()) return RuleResult::Refuse(std::string(field) + " not an object");
        const bool resources = std::string(field) == "resources_upd";
        for (const auto& [key, value] : table.items()) {
            if (resources && key == "competition_eid") continue;
            if (!value.is_number_integer()) return RuleResult::Refuse(std::string(field) + " " + key + " not a count");
            const long long count = value.get<long long>();
            const std::string name = resources ? HoldingOf(key) : key;
            if (name.empty()) continue;
            if (count < 0 && !context.player.Has(name, -count)) {
                return RuleResult::Refuse("takes more " + name + " than held");
            }
            if (count > 0 && !givable.count(name) && !givable.count(key)) {
                return RuleResult::Refuse("gains " + name + ", which the island cannot give");
            }
            changes.emplace_back(name, count);
        }
    }

    Json& record = context.player.adventureMeta;
    if (!record.is_object()) record = Json::object();
    const Json& meta = Member(context.world.rules, "adventure_meta");
    const Json& wallet = Member(meta, "wallet");
    const Json& settings = Member(meta, "settings");
    const long long cap = NumberOr(settings, "energy_start", 100);
    const long long heldBombs = record.contains("bomb") ? CountOf(record["bomb"]) : NumberOr(wallet, "bomb", 0);
    long long energy = 0;
    long long energyTs = 0;
    long long bombs = 0;
    for (auto [field, out] : {std::pair{"energy", &energy}, {"energy_ts", &energyTs}, {"bomb", &bombs}}) {
        std::string text;
        if (!Field(context, field, text, present) || !present) return RuleResult::Refuse(std::string("no ") + field);
        if (!WholeNumber(text, *out)) return RuleResult::Refuse(std::string(field) + " not a whole number");
    }
    // The restore fills up to the cap and no further; more than that is only
    // what the player held already (bought through its own request). The
    // client's own time stamp does not widen the bound.
    const long long heldEnergy = record.contains("energy") ? CountOf(record["energy"]) : NumberOr(wallet, "energy", cap);
    if (energy > std::max(cap, heldEnergy)) return RuleResult::Refuse("energy above the cap");
    if (bombs > heldBombs) return RuleResult::Refuse("more bombs than held");
    if (bombs < 0) return RuleResult::Refuse("bombs below zero");
    // A competition save's "resources_spent": what the island used up
    // ("energy_by_bomb", "bomb"...), counts of zero or more, added to what
    // the record holds so far.
    Json spent = Json::object();
    {
        std::string text;
        if (!Field(context, "resources_spent", text, present)) return RuleResult::Refuse("resources_spent not Base64");
        if (present) {
            spent = Json::parse(text, nullptr, false);
            if (!spent.is_object()) return RuleResult::Refuse("resources_spent not an object");
            for (const auto& [key, value] : spent.items()) {
                if (!value.is_number_integer() || value.get<long long>() < 0) {
                    return RuleResult::Refuse("resources_spent " + key + " not a count");
                }
            }
        }
    }

    for (const auto& [name, count] : changes) {
        if (count < 0) {
            context.player.Take(name, -count);
        } else {
            context.player.Give(name, count);
        }
    }
    record["energy"] = energy;
    record["energy_ts"] = energyTs;
    record["bomb"] = bombs;
    if (!spent.empty()) {
        Json& total = record["resources_spent"];
        if (!total.is_object()) total = Json::object();
        for (const auto& [key, value] : spent.items()) {
            total[key] = (total.contains(key) && total[key].is_number_integer() ? total[key].get<long long>() : 0) +
                         value.get<long long>();
        }
    }
    context.player.adventureProgress[island] = std::move(progress);
    return RuleResult::Accept();
}

}  // namespace adventuresave
}  // namespace

void CommandRules::AddAdventureSaveRows(CommandRules& rules) {
    rules.Add("Adventures/save", adventuresave::Save);
    rules.Add("AdventuresCompetitions/save", adventuresave::Save);
}

}  // namespace testserver
