/*
 * Works out what a player's reported progress on one island pays, and builds the configuration
 * answer, both from the same world rules. PaidBy resolves objects to their templates, walks the
 * states with Chain and sends the rewards of states, workshop recipes and quests through AddItems,
 * which splits them into farm holdings and items. Removed objects are handled before changed ones,
 * because the second step skips what the first has seen. Map and Story choose between the island's
 * own node and the shared default for both jobs. The rules are held by reference, so they must
 * outlive the island.
 */
#include "tools/testserver/lib/AdventureIsland.h"

#include <algorithm>
#include <set>
#include <utility>

#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace adventureisland {

using Json = nlohmann::json;
using namespace rulejson;

// One reward or one island's pay held far inside 64 bits whatever the
// configuration says: no sane island pays more.
constexpr long long kMostPay = 1000000000000LL;

// A null value with static lifetime, so the conditional expressions in PaidBy can bind a reference
// to it when an object has no template or no chain.
const Json& None() {
    static const Json none;
    return none;
}

// Totals saturate at kMostPay. The amount is capped before it is added, so the sum stays at or
// below twice the cap and cannot overflow: 900 billion plus 300 billion ends at 1000 billion. An
// empty name or an amount of zero or less leaves no entry.
void Add(std::map<std::string, long long>& amounts, const std::string& holding, long long amount) {
    if (holding.empty() || amount <= 0)
        return;
    long long& total = amounts[holding];
    total = std::min(kMostPay, total + std::min(amount, kMostPay));
}

// An item list's pay: [{"sname", "amount"}, ...], entries without "sname"
// skipped; the farm's holdings apart from the items.
void AddItems(const Json& list, AdventureIsland::Pay& pay) {
    if (!list.is_array())
        return;
    for (const Json& item : list) {
        const std::string sname = TextOf(Member(item, "sname"));
        const std::string holding = AdventureIsland::HoldingOfReward(sname);
        // An empty holding means an ordinary item, counted under its own sname; "xp" goes to
        // amounts["exp"] instead. An entry without sname reaches Add with an empty name and is
        // dropped there.
        Add(holding.empty() ? pay.items : pay.amounts, holding.empty() ? sname : holding,
            CountOf(Member(item, "amount")));
    }
}

// The object ids a save's "objects_removed" names: {template: [number, ...]}
// from version 1 on, a list of whole ids before.
std::vector<std::string> RemovedIds(const Json& progress) {
    const Json& removed = Member(Member(progress, "map"), "objects_removed");
    std::vector<std::string> ids;
    // A save without a version counts as version 0 and is read in the old list form.
    if (NumberOr(progress, "version", 0) == 0) {
        if (removed.is_array()) {
            for (const Json& id : removed)
                ids.push_back(TextOf(id));
        }
        return ids;
    }
    if (!removed.is_object())
        return ids;
    for (const auto& [prefix, numbers] : removed.items()) {
        if (!numbers.is_array())
            continue;
        // Rebuilds the whole id from template and number: {"tree": [3, 7]} becomes "tree_3" and
        // "tree_7", the form the map's objects are looked up by.
        for (const Json& number : numbers)
            ids.push_back(prefix + "_" + TextOf(number));
    }
    return ids;
}

}  // namespace adventureisland
}  // namespace

using adventureisland::Json;
using namespace rulejson;

// entry_ is looked up with id_, which works because id_ is declared before entry_ and so is
// initialised first. Swapping the two members would search with an id not yet constructed.
AdventureIsland::AdventureIsland(const nlohmann::json& worldRules, std::string id)
    : rules_(worldRules), id_(std::move(id)), entry_(&Member(Member(worldRules, "adventure_islands"), id_)) {}

std::string AdventureIsland::Controller() const {
    return TextOf(Member(*entry_, "controller"));
}

long long AdventureIsland::Level() const {
    return NumberOr(*entry_, "level", 1);
}

// The island's own map replaces the default as a whole; the two are not merged, so an own map has
// to be complete.
const nlohmann::json& AdventureIsland::Map() const {
    const Json& maps = Member(rules_, "adventure_maps");
    const Json& own = Member(maps, id_);
    return own.is_object() ? own : Member(maps, "default");
}

const nlohmann::json& AdventureIsland::Story() const {
    const Json& stories = Member(rules_, "adventure_story");
    const Json& own = Member(stories, id_);
    return own.is_object() ? own : Member(stories, "default");
}

nlohmann::json AdventureIsland::Config() const {
    // The empty lists make sure the answer has these keys even when the story lacks them. The
    // story's values then replace them, and its further keys are added.
    Json data = {{"id", id_},
                 {"map", Map()},
                 {"quests", Json::array()},
                 {"dialogues", Json::array()},
                 {"actions", Json::array()},
                 {"drop_pool", Json::array()}};
    const Json& story = Story();
    if (story.is_object()) {
        for (const auto& [key, value] : story.items()) {
            // The island's own id and map, and the player's progress, are not the story's to give.
            if (key == "id" || key == "map" || key == "progress")
                continue;
            data[key] = value;
        }
    }
    return data;
}

// Uses find because the map is const here and a plain question should not create an entry. A
// holding that was not paid reads as 0.
long long AdventureIsland::Pay::Of(const std::string& holding) const {
    const auto it = amounts.find(holding);
    return it != amounts.end() ? it->second : 0;
}

long long AdventureIsland::Pay::ItemOf(const std::string& sname) const {
    const auto it = items.find(sname);
    return it != items.end() ? it->second : 0;
}

// Folds the spellings found in rewards into one name per holding, so "ruby" and "rubies" add up in
// the same total. The empty result is what sends a reward to the items.
std::string AdventureIsland::HoldingOfReward(const std::string& sname) {
    if (sname == "coins")
        return "coins";
    if (sname == "xp" || sname == "exp")
        return "exp";
    if (sname == "ruby" || sname == "rubies")
        return "ruby";
    return {};
}

std::vector<std::string> AdventureIsland::Chain(const nlohmann::json& templateNode) const {
    const Json& states = Member(templateNode, "states");
    std::vector<std::string> chain;
    std::set<std::string> seen;
    std::string at = TextOf(Member(templateNode, "state"));
    // The insert into seen comes last, so a state is marked only when it exists, and a repeated
    // one ends the walk. With a to b and b back to a, the chain is a, b.
    while (!at.empty() && Member(states, at).is_object() && seen.insert(at).second) {
        chain.push_back(at);
        const Json& state = Member(states, at);
        const Json& removes = Member(state, "next_state_is_removed");
        // Checked after the state was appended, so the removing state is part of the chain and its
        // reward is paid. The type test comes first because get<bool> throws on a value that is
        // not a boolean.
        if (removes.is_boolean() && removes.get<bool>())
            break;
        at = TextOf(Member(state, "next"));
    }
    return chain;
}

void AdventureIsland::AddStateRewards(const nlohmann::json& state, Pay& pay) const {
    // Every type names what leaving a state pays "reward"; the keys beside
    // it ("reward_type", "reward_count_per_icon") only shape the icons.
    if (!state.is_object())
        return;
    for (const auto& [key, value] : state.items()) {
        // Matches any key containing "reward". Values that are not lists, such as a count, fall
        // out in AddItems.
        if (key.find("reward") != std::string::npos)
            adventureisland::AddItems(value, pay);
    }
}

AdventureIsland::Pay AdventureIsland::PaidBy(const nlohmann::json& progress) const {
    Pay pay;
    const Json& map = Map();
    // Templates by id, a later one replacing an earlier as the client reads them.
    std::map<std::string, const Json*> templates;
    // The special templates are read second, so they win over an ordinary template with the same
    // id.
    for (const char* list : {"templates", "templates_special"}) {
        const Json& node = Member(map, list);
        if (!node.is_array())
            continue;
        for (const Json& element : node) {
            const std::string id = TextOf(Member(element, "id"));
            if (!id.empty())
                templates[id] = &element;
        }
    }
    // The map's objects by id, the first entry of an id winning.
    std::map<std::string, std::string> templateOf;
    if (const Json& objects = Member(map, "objects"); objects.is_array()) {
        for (const Json& entry : objects) {
            templateOf.emplace(TextOf(Member(entry, "id")), TextOf(Member(entry, "template")));
        }
    }
    // Gives null both for an object the map does not place and for one whose template is not
    // defined. The callers turn that into an empty chain and report the id as unknown.
    const auto templateNode = [&](const std::string& object) -> const Json* {
        const auto entry = templateOf.find(object);
        if (entry == templateOf.end())
            return nullptr;
        const auto found = templates.find(entry->second);
        return found != templates.end() ? found->second : nullptr;
    };

    std::set<std::string> removed;
    for (const std::string& id : adventureisland::RemovedIds(progress)) {
        // An id listed twice pays once. Unknown ids enter the set too, so a changed record of the
        // same object is not looked at later.
        if (!removed.insert(id).second)
            continue;
        const Json* node = templateNode(id);
        const std::vector<std::string> chain = node ? Chain(*node) : std::vector<std::string>{};
        const Json& states = node ? Member(*node, "states") : adventureisland::None();
        const Json& last = chain.empty() ? adventureisland::None() : Member(states, chain.back());
        const Json& removes = Member(last, "next_state_is_removed");
        // A blast clears an object that can be bombed from whatever state it
        // stands in, paying on the way: at most its whole chain.
        const Json& bombed = Member(last, "can_be_bombed");
        // Judged by the last state of the chain. If a leads to b and b removes the object, both a
        // and b are paid. If b neither removes it nor can be bombed, the object cannot have gone,
        // and the id is listed as unknown.
        const bool gone = (removes.is_boolean() && removes.get<bool>()) || (bombed.is_boolean() && bombed.get<bool>());
        if (!gone) {
            pay.unknown.push_back("removed " + id);
            continue;
        }
        for (const std::string& state : chain)
            AddStateRewards(Member(states, state), pay);
    }

    const Json& deltas = Member(Member(progress, "map"), "objects_delta");
    if (deltas.is_array()) {
        // The last record of an id counts, as the client reads the save.
        std::map<std::string, const Json*> lastOf;
        for (const Json& delta : deltas)
            lastOf[TextOf(Member(delta, "id"))] = &delta;
        std::set<std::string> changed;
        // Walks the records in the save's order, so the unknown list follows it too, while the
        // values come from the last record of the id.
        for (const Json& record : deltas) {
            const std::string id = TextOf(Member(record, "id"));
            // A removed object counted already.
            if (removed.count(id) || !changed.insert(id).second)
                continue;
            const Json& delta = *lastOf.at(id);
            const std::string at = TextOf(Member(delta, "state"));
            const Json* node = templateNode(id);
            const std::vector<std::string> chain = node ? Chain(*node) : std::vector<std::string>{};
            // An object without a template has an empty chain, so it ends up in the unknown branch
            // as well. Past that branch node is known not to be null.
            const auto reached = std::find(chain.begin(), chain.end(), at);
            if (reached == chain.end()) {
                pay.unknown.push_back(id + " in state " + at);
                continue;
            }
            const Json& states = Member(*node, "states");
            // Stops before the reached state, which has not been left yet: in a chain a, b, c an
            // object saved in c pays a and b, and one still in a pays nothing.
            for (auto state = chain.begin(); state != reached; ++state)
                AddStateRewards(Member(states, *state), pay);
        }
    }

    // The workshops' products collected: each recipe's start count less its
    // runs still queued, paying the recipe's rewards (and the product itself
    // where the recipe gives itself) once per collected run.
    std::map<std::string, long long> queued;
    for (const auto& [building, queue] : Member(progress, "production").items()) {
        if (!queue.is_array())
            continue;
        for (const Json& run : queue)
            ++queued[TextOf(Member(run, "id_recipe"))];
    }
    const Json& limits = Member(progress, "production_limits");
    for (const auto& [id, node] : templates) {
        const Json& recipes = Member(*node, "craft_products_list");
        if (!recipes.is_array())
            continue;
        for (const Json& recipe : recipes) {
            const std::string recipeId = TextOf(Member(recipe, "id"));
            // Recipes without a start count in the save are passed over. The contains test is also
            // needed for the lookup below, since reading a missing key from a const JSON object is
            // undefined.
            if (recipeId.empty() || !limits.is_object() || !limits.contains(recipeId))
                continue;
            // A start count of 5 with 2 runs queued gives 3 collected. The lower bound of 0 covers
            // a save that queues more runs than it started with.
            const long long collected = std::max(0LL, CountOf(limits[recipeId]) - queued[recipeId]);
            if (collected == 0)
                continue;
            // A copy, because the product is appended and the amounts are scaled below, and the
            // rules must stay as they are.
            Json rewards = Member(recipe, "reward").is_array() ? Member(recipe, "reward") : Json::array();
            const bool energy = std::any_of(rewards.begin(), rewards.end(),
                                            [](const Json& r) { return TextOf(Member(r, "sname")) == "energy"; });
            const Json& self = Member(recipe, "reward_self");
            // The product is given unless "reward_self" is false, so a missing or non-boolean
            // value counts as yes. A recipe that rewards energy does not give itself.
            if (!energy && (!self.is_boolean() || self.get<bool>()))
                rewards.push_back({{"sname", recipeId}, {"amount", 1}});
            // All collected runs are paid in one call: an amount of 2 with 3 runs becomes 6, and
            // the appended product becomes 3.
            for (Json& reward : rewards)
                reward["amount"] = CountOf(Member(reward, "amount")) * collected;
            adventureisland::AddItems(rewards, pay);
        }
    }

    std::map<std::string, const Json*> quests;
    if (const Json& list = Member(Story(), "quests"); list.is_array()) {
        // emplace keeps the first quest of an id, unlike the templates above, where the last one
        // wins.
        for (const Json& quest : list)
            quests.emplace(TextOf(Member(quest, "id")), &quest);
    }
    // Shared by both lists, so a quest named as completed and again as rewarded is paid once.
    std::set<std::string> passed;
    const Json& questSave = Member(progress, "quest");
    for (const char* list : {"completed", "rewarded"}) {
        const Json& ids = Member(questSave, list);
        if (!ids.is_array())
            continue;
        for (const Json& id : ids) {
            const std::string quest = TextOf(id);
            if (!passed.insert(quest).second)
                continue;
            const auto found = quests.find(quest);
            if (found == quests.end()) {
                pay.unknown.push_back("quest " + quest);
                continue;
            }
            adventureisland::AddItems(Member(*found->second, "reward"), pay);
        }
    }
    return pay;
}

}  // namespace testserver
