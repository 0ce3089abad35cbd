// The islands' saves ("Adventures/save", "AdventuresCompetitions/save"), per
// player and island. The check value "hs" is judged before the rule runs
// (the server's AdventureSaveRefused, with the key the player was handed).
// The decoded "progress" is judged and kept, and handed back as the next
// configuration's "progress": its "backpack" (counts), "quest" ("quest_list",
// "rewarded", "completed"), "map"'s object deltas {"id", "state", "energy",
// "start_time", "progress"} and "objects_removed", and on a competition
// island "objects_random"; an island of another kind keeps no random choice
// (dropped, logged). A progress of another shape refuses the whole save.
// "inventory_upd" and "resources_upd" change the farm holdings, "energy"
// and "bomb" the adventure wallet, all within bounds: taking more than is
// held, gaining an item the island's templates do not give, energy above
// both the cap and what was held, or more bombs than are held refuse the
// whole save (logged with its reason), and the kept copy stays; so do a
// negative bomb count, a "resources_spent" that is not counts, and
// productions the island's buildings cannot hold ("production" and
// "production_limits" are kept as they came: a queue past its building's
// slots, a recipe its template does not list, a count past a "limit"). Coins,
// experience and rubies are credited only up to what the states and quests
// the progress reports as passed pay in the island's configuration, less
// what the island's saves were credited before (the record's "paid", per
// island, begun again with a new competition event); a larger claim is
// credited that far and logged; the same bound holds for the items a save
// gains, in the backpack over the kept one and in "inventory_upd", by what
// those states and quests give of each item (the record's "paid" "items"),
// a larger count kept or credited that far and logged. What a save spent adds up in the record's
// "resources_spent". A save sent again with its request id is answered as a
// repeat and applied once; a save the server turns down (a refusal
// scripted for the command) leaves all of it as it was.
#include <algorithm>
#include <charconv>
#include <iostream>
#include <set>
#include <string>
#include <system_error>

#include "tools/testserver/lib/AdventureIsland.h"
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

// A whole decimal count, as the client writes it: an optional minus and
// digits, nothing before or after them, within a 64-bit count.
bool WholeNumber(const std::string& text, long long& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [stop, error] = std::from_chars(begin, end, out);
    return error == std::errc() && stop == end && begin != end;
}

// What the island's templates can hand out: the items and currencies named
// in their rewards, drops and the resources they pay. What a state needs
// is taken from the player, never given.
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

std::set<std::string> GivableBy(const AdventureIsland& island) {
    std::set<std::string> names;
    NamedItems(Member(island.Map(), "templates"), false, names);
    NamedItems(Member(island.Map(), "templates_special"), false, names);
    return names;
}

// The holdings' name of a "resources_upd" key; empty for keys the farm does not hold.
std::string HoldingOf(const std::string& key) {
    if (key == "coins") return "coins";
    if (key == "exp") return "exp";
    if (key == "ruby") return "ruby";
    return {};
}

// --- the progress's shape ---------------------------------------------------------------------------

// A count as the save writes it: a JSON integer or a text holding one.
bool Count(const Json& value) {
    long long unused = 0;
    return value.is_number_integer() || (value.is_string() && WholeNumber(value.get<std::string>(), unused));
}

bool ArrayOf(const Json& value, bool (*element)(const Json&)) {
    return value.is_array() && std::all_of(value.begin(), value.end(), element);
}

bool Text(const Json& value) { return value.is_string(); }

// The key is not there; a member of what is no object counts as not there.
bool Absent(const Json& parent, const char* key) { return !parent.is_object() || !parent.contains(key); }

// {template: [number, ...]}: the removed and the random tables.
bool NumbersByTemplate(const Json& value) {
    return value.is_object() &&
           std::all_of(value.begin(), value.end(), [](const Json& numbers) { return ArrayOf(numbers, Count); });
}

bool QuestEntry(const Json& entry) {
    return entry.is_object() && Member(entry, "quest_id").is_string() &&
           (Absent(entry, "progress") || ArrayOf(entry["progress"], Count));
}

bool DeltaRecord(const Json& record) {
    if (!record.is_object() || !Member(record, "id").is_string() || TextOf(Member(record, "id")).empty() ||
        !Member(record, "state").is_string()) {
        return false;
    }
    for (const char* key : {"energy", "start_time"}) {
        if (!Absent(record, key) && !Count(record[key])) return false;
    }
    return Absent(record, "progress") || ArrayOf(record["progress"], Count);
}

// Why the progress cannot be kept, or empty. The client writes every key it
// keeps in one shape; a document of another is no save of the island.
std::string ShapeFault(const Json& progress) {
    if (!Absent(progress, "quest")) {
        const Json& quest = progress["quest"];
        if (!quest.is_object()) return "quest not an object";
        if (!Absent(quest, "quest_list") && !ArrayOf(quest["quest_list"], QuestEntry)) return "quest_list not quests";
        for (const char* list : {"rewarded", "completed"}) {
            if (!Absent(quest, list) && !ArrayOf(quest[list], Text)) return std::string(list) + " not quest ids";
        }
    }
    if (!Absent(progress, "version") && !progress["version"].is_number_integer()) return "version not a number";
    if (Absent(progress, "map")) return {};
    const Json& map = progress["map"];
    if (!map.is_object()) return "map not an object";
    if (!Absent(map, "objects_delta") && !ArrayOf(map["objects_delta"], DeltaRecord)) {
        return "objects_delta not deltas";
    }
    if (!Absent(map, "objects_removed")) {
        // The old form lists whole ids; from version 1 on, numbers by template.
        const bool old = NumberOr(progress, "version", 0) == 0;
        if (old ? !ArrayOf(map["objects_removed"], Text) : !NumbersByTemplate(map["objects_removed"])) {
            return "objects_removed not removed objects";
        }
    }
    if (!Absent(map, "objects_random") && !NumbersByTemplate(map["objects_random"])) {
        return "objects_random not numbers by template";
    }
    if (!Absent(map, "objects_random_init") && !map["objects_random_init"].is_boolean()) {
        return "objects_random_init not a flag";
    }
    return {};
}

// Why the productions cannot be kept, or empty: "production" is {building:
// [{"id_recipe", "timestamp"}]} and "production_limits" {recipe: count}; a
// queue longer than its building's "craft_slots_amount", a recipe its
// building's template does not list, or a start count past the recipe's
// "limit" is no play of the island.
std::string ProductionFault(const nlohmann::json& map, const Json& progress) {
    std::map<std::string, const Json*> templates;
    for (const char* list : {"templates", "templates_special"}) {
        for (const Json& element : Member(map, list)) {
            if (element.is_object()) templates.emplace(TextOf(Member(element, "id")), &element);
        }
    }
    std::map<std::string, std::string> templateOf;
    for (const Json& entry : Member(map, "objects")) {
        if (entry.is_object()) templateOf.emplace(TextOf(Member(entry, "id")), TextOf(Member(entry, "template")));
    }
    std::map<std::string, long long> limits;
    for (const auto& [id, node] : templates) {
        for (const Json& recipe : Member(*node, "craft_products_list")) {
            if (recipe.is_object()) limits[TextOf(Member(recipe, "id"))] = NumberOr(recipe, "limit", 0);
        }
    }
    if (!Absent(progress, "production_limits")) {
        const Json& counts = progress["production_limits"];
        if (!counts.is_object()) return "production_limits not an object";
        for (const auto& [recipe, count] : counts.items()) {
            if (!Count(count)) return "production_limits " + recipe + " not a count";
            const auto known = limits.find(recipe);
            if (known == limits.end()) return "production_limits " + recipe + " names no recipe";
            if (known->second >= 1 && CountOf(count) > known->second) {
                return "production_limits " + recipe + " past its limit";
            }
        }
    }
    if (Absent(progress, "production")) return {};
    const Json& production = progress["production"];
    if (!production.is_object()) return "production not an object";
    for (const auto& [building, queue] : production.items()) {
        const auto placed = templateOf.find(building);
        const Json* node = placed == templateOf.end() ? nullptr : [&]() -> const Json* {
            const auto found = templates.find(placed->second);
            return found == templates.end() ? nullptr : found->second;
        }();
        if (node == nullptr) return "production of " + building + ", which is no building";
        if (!queue.is_array()) return "production of " + building + " not a queue";
        const long long slots = NumberOr(*node, "craft_slots_amount", 0);
        const long long type = NumberOr(*node, "type", 0);
        // Auto-production buildings work one run at a time.
        const long long room = type == 10 || type == 17 ? 1 : slots;
        if (static_cast<long long>(queue.size()) > room) return "production of " + building + " past its slots";
        for (const Json& run : queue) {
            if (!run.is_object() || !Count(Member(run, "timestamp"))) {
                return "production of " + building + " not runs";
            }
            const std::string recipe = TextOf(Member(run, "id_recipe"));
            const Json& listed = Member(*node, "craft_products_list");
            const bool offered = listed.is_array() && std::any_of(listed.begin(), listed.end(), [&](const Json& r) {
                                     return TextOf(Member(r, "id")) == recipe;
                                 });
            if (!offered) return "production of " + building + " makes " + recipe + ", which it does not offer";
        }
    }
    return {};
}

// --- what the island pays ---------------------------------------------------------------------------

// The record of what an island's saves were credited: "paid" -> island ->
// {"coins", "exp", "ruby"}, with the competition event it belongs to.
Json& PaidRecord(Json& meta, const std::string& island, const std::string& eid) {
    Json& paid = meta["paid"];
    if (!paid.is_object()) paid = Json::object();
    Json& record = paid[island];
    // A new competition event plays its island from the start.
    if (!record.is_object() || TextOf(Member(record, "eid")) != eid) {
        record = Json::object();
        if (!eid.empty()) record["eid"] = eid;
    }
    return record;
}

RuleResult Save(RuleContext& context) {
    const AdventureIsland island(context.world.rules, context.Text("adventure_id"));
    if (island.Id().empty() || !island.Known()) return RuleResult::Refuse("no such island");
    std::string progressText;
    bool present = false;
    if (!Field(context, "progress", progressText, present) || !present) return RuleResult::Refuse("no progress");
    Json progress = Json::parse(progressText, nullptr, false);
    if (!progress.is_object() || TextOf(Member(progress, "id")) != island.Id()) {
        return RuleResult::Refuse("progress of another island");
    }
    // The backpack is what the close pays for: counts from none to a million.
    if (!Absent(progress, "backpack") && !progress["backpack"].is_object()) {
        return RuleResult::Refuse("backpack not an object");
    }
    for (const auto& [material, amount] : Member(progress, "backpack").items()) {
        if (!amount.is_number_integer() || amount.get<long long>() < 0 || amount.get<long long>() > 1000000) {
            return RuleResult::Refuse("backpack " + material + " not a count");
        }
    }
    if (const std::string fault = ShapeFault(progress); !fault.empty()) return RuleResult::Refuse(fault);
    if (const std::string fault = ProductionFault(island.Map(), progress); !fault.empty()) {
        return RuleResult::Refuse(fault);
    }
    const std::string uid = context.Text("uid");
    std::vector<std::string> notes;
    // Only a competition island keeps its random choice; the others draw theirs anew.
    if (!island.IsCompetition() && progress.contains("map") &&
        (progress["map"].contains("objects_random") || progress["map"].contains("objects_random_init"))) {
        progress["map"].erase("objects_random");
        progress["map"].erase("objects_random_init");
        notes.push_back("loses its random choice: no island but a competition's keeps one");
    }

    Json& record = context.player.adventureMeta;
    if (!record.is_object()) record = Json::object();
    const std::string eid = island.IsCompetition() ? TextOf(Member(progress, "eid")) : std::string();
    // What the save may still be credited: what the progress reports passed
    // pays, less what the island's saves were credited before.
    const AdventureIsland::Pay pay = island.PaidBy(progress);
    const Json& paidBefore = Member(Member(record, "paid"), island.Id());
    const bool sameRun = paidBefore.is_object() && TextOf(Member(paidBefore, "eid")) == eid;
    const auto room = [&](const std::string& holding) {
        const long long paid = sameRun ? CountOf(Member(paidBefore, holding)) : 0;
        return std::max(0LL, pay.Of(holding) - paid);
    };
    // The same for an item: what the passed states and quests give of it,
    // less what the island's saves gained of it before (in the backpack or
    // the farm's storage).
    std::map<std::string, long long> creditedItems;
    const auto itemRoom = [&](const std::string& item) {
        const long long gained = sameRun ? CountOf(Member(Member(paidBefore, "items"), item)) : 0;
        return std::max(0LL, pay.ItemOf(item) - gained - creditedItems[item]);
    };
    const auto claim = [&](const std::string& what, long long count, long long credit, const char* verb) {
        notes.push_back("claims " + std::to_string(count) + " " + what + ", more than the " + std::to_string(credit) +
                        " the states and quests it reports passed still " + verb + "; credited " +
                        std::to_string(credit));
    };

    // The backpack's gains over the kept one, each within what the island
    // gave of its item; a larger count is kept that far (and the close pays
    // no more than that).
    bool capped = false;
    // An item's gain credited within what the island still gives of it (a
    // shortfall caps the save and is noted as `what`); the count credited.
    const auto creditItem = [&](const std::string& item, long long gain, const std::string& what) {
        const long long credit = std::min(gain, itemRoom(item));
        creditedItems[item] += credit;
        if (credit < gain) {
            capped = true;
            claim(what, gain, credit, "give");
        }
        return credit;
    };
    if (progress.contains("backpack")) {
        const Json& keptBefore =
            Member(Member(context.player.adventureProgress, island.Id()), "backpack");
        Json& backpack = progress["backpack"];
        std::vector<std::string> emptied;
        for (auto it = backpack.begin(); it != backpack.end(); ++it) {
            const std::string item = it.key();
            Json& amount = it.value();
            const long long before = CountOf(Member(keptBefore, item));
            const long long gain = amount.get<long long>() - before;
            if (gain <= 0) continue;
            const long long credit = creditItem(item, gain, item + " more in the backpack");
            if (credit == gain) continue;
            amount = before + credit;
            if (before + credit == 0 && Member(keptBefore, item).is_null()) emptied.push_back(item);
        }
        for (const std::string& item : emptied) backpack.erase(item);
    }

    // The changes, judged whole before any applies.
    std::vector<std::pair<std::string, long long>> changes;
    std::map<std::string, long long> credited;
    const std::set<std::string> givable = GivableBy(island);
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
            if (count > 0 && resources) {
                const long long credit = std::min(count, room(name) - credited[name]);
                if (credit < count) {
                    capped = true;
                    claim(name, count, credit, "pay");
                }
                credited[name] += credit;
                if (credit > 0) changes.emplace_back(name, credit);
                continue;
            }
            if (count > 0 && !givable.count(name)) {
                return RuleResult::Refuse("gains " + name + ", which the island cannot give");
            }
            if (count > 0) {
                const long long credit = creditItem(name, count, name);
                if (credit > 0) changes.emplace_back(name, credit);
                continue;
            }
            changes.emplace_back(name, count);
        }
    }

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
    const bool itemsGained = std::any_of(creditedItems.begin(), creditedItems.end(),
                                         [](const auto& gained) { return gained.second > 0; });
    if (!credited.empty() || itemsGained) {
        Json& paid = PaidRecord(record, island.Id(), eid);
        for (const auto& [holding, amount] : credited) {
            if (amount > 0) paid[holding] = CountOf(Member(paid, holding)) + amount;
        }
        for (const auto& [item, amount] : creditedItems) {
            if (amount > 0) paid["items"][item] = CountOf(Member(Member(paid, "items"), item)) + amount;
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
    context.player.adventureProgress[island.Id()] = std::move(progress);
    // Logged once the save is kept: a refused one credited nothing. What the
    // island knows nothing of tells why a claim went beyond its pay.
    if (capped && !pay.unknown.empty()) {
        std::string unknown;
        for (const std::string& what : pay.unknown) unknown += (unknown.empty() ? "" : ", ") + what;
        notes.push_back("reports what the island does not pay for: " + unknown);
    }
    for (const std::string& note : notes) {
        std::cerr << "testserver: player " << uid << "'s save of " << island.Id() << " " << note << std::endl;
    }
    return RuleResult::Accept();
}

}  // namespace adventuresave
}  // namespace

void CommandRules::AddAdventureSaveRows(CommandRules& rules) {
    rules.Add("Adventures/save", adventuresave::Save);
    rules.Add("AdventuresCompetitions/save", adventuresave::Save);
}

}  // namespace testserver
