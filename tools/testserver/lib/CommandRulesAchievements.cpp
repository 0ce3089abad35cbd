// The player's achievements: the world's definitions (rules.json
// "achievements"), each counting one kind of thing the player does as the
// quest events name it, with tiers of growing totals. A tier is paid once,
// when its total is reached; the total is never reset.
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/QuestEvents.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// Hands back a reference, so the fallback is a static array that outlives the call. A world whose
// "achievements" is not an array reads as having none, and callers can loop without a check.
const Json& Definitions(const WorldFarm& world) {
    static const Json none = Json::array();
    const Json& list = Member(world.rules, "achievements");
    return list.is_array() ? list : none;
}

// The first definition with the id wins. The pointer reaches into the world's rules and holds only
// while those stay unchanged.
const Json* Find(const WorldFarm& world, const std::string& id) {
    for (const Json& definition : Definitions(world)) {
        if (TextOf(Member(definition, "id")) == id) return &definition;
    }
    return nullptr;
}

// Signed, so that it compares cleanly with a player's level. A "require" that is no array means no
// tiers.
long long Tiers(const Json& definition) {
    const Json& require = Member(definition, "require");
    return require.is_array() ? static_cast<long long>(require.size()) : 0;
}

// The total the player's next tier asks for; -1 once every tier is paid.
long long Required(const Json& definition, long long level) {
    // The level is the number of tiers paid and so also the index of the next one: with "require"
    // [10, 50], level 0 asks 10, level 1 asks 50 and level 2 gives -1.
    if (level < 0 || level >= Tiers(definition)) return -1;
    return CountOf(Member(definition, "require")[static_cast<std::size_t>(level)]);
}

// "start_total" stands in only until a first count is stored; from then on the stored total alone
// is read.
long long TotalOf(const PlayerState& player, const Json& definition) {
    const std::string id = TextOf(Member(definition, "id"));
    const auto it = player.achievements.totals.find(id);
    return it != player.achievements.totals.end() ? it->second : CountOf(Member(definition, "start_total"));
}

long long LevelOf(const PlayerState& player, const std::string& id) {
    const auto it = player.achievements.levels.find(id);
    return it != player.achievements.levels.end() ? it->second : 0;
}

// What the definition counts: its event's kind, and its target (by default
// what it is attached to).
bool Counts(const Json& definition, const QuestEvent& event) {
    const Json& counted = Member(definition, "event");
    const std::string kind = TextOf(Member(counted, "kind"));
    std::string target = TextOf(Member(counted, "target"));
    if (target.empty()) target = TextOf(Member(definition, "attached_to"));
    // A definition without a kind counts nothing, even against an event whose kind is empty too.
    return !kind.empty() && kind == event.kind && target == event.target;
}

Json Listed(const PlayerState& player, const Json& definition) {
    Json entry = {{"_id", {{"$id", TextOf(Member(definition, "id"))}}},
                  {"category", TextOf(Member(definition, "category"))},
                  {"name", TextOf(Member(definition, "name"))},
                  {"sort", CountOf(Member(definition, "sort"))},
                  {"bonus", Member(definition, "bonus").is_array() ? Member(definition, "bonus") : Json::array()},
                  {"require", Member(definition, "require").is_array() ? Member(definition, "require") : Json::array()},
                  {"total", TotalOf(player, definition)}};
    // Left out of the entry, not sent empty, when the definition is attached to nothing.
    if (Member(definition, "attached_to").is_string()) entry["attached_to"] = Member(definition, "attached_to");
    return entry;
}

RuleResult AchievementsGet(RuleContext& context) {
    Json list = Json::array();
    for (const Json& definition : Definitions(context.world)) list.push_back(Listed(context.player, definition));
    Json profile = Json::object();
    context.player.achievements.ApplyToProfile(profile);
    return RuleResult::Accept({{"start_ms", context.nowMs}, {"list", std::move(list)}, {"profile", std::move(profile)}});
}

// Pays one tier a request: with "require" [10, 50] and a total of 60, two requests are paid and
// the third is refused. Every refusal comes before the first change to the player.
RuleResult AchievementsGetBonus(RuleContext& context) {
    const std::string id = context.Text("mastery_id");
    const Json* definition = Find(context.world, id);
    if (definition == nullptr) return RuleResult::Refuse("no such achievement");
    PlayerState& player = context.player;
    const long long level = LevelOf(player, id);
    const long long required = Required(*definition, level);
    // Must come before the total is compared: no total of zero or more lies below -1, so a
    // finished achievement would pass that check.
    if (required < 0) return RuleResult::Refuse("every tier is paid");
    if (TotalOf(player, *definition) < required) return RuleResult::Refuse("the tier's total is not reached");
    const Json& bonuses = Member(*definition, "bonus");
    // Mixing an element with a temporary makes the choice a copy, which this reference keeps
    // alive. A tier with no bonus entry still counts as paid.
    const Json& tier = bonuses.is_array() && static_cast<long long>(bonuses.size()) > level
                           ? bonuses[static_cast<std::size_t>(level)]
                           : Json::object();
    player.achievements.levels[id] = level + 1;
    player.exp += CountOf(Member(tier, "xp"));
    player.ruby += CountOf(Member(tier, "ruby"));
    player.achievements.trophies += CountOf(Member(tier, "trophy"));
    // The balances after the payment, not the amounts paid.
    Json profile = {{"exp", player.exp}, {"ruby", player.ruby}};
    player.achievements.ApplyToProfile(profile);
    return RuleResult::Accept({{"profile", std::move(profile)}});
}

}  // namespace

// Sets just its two keys, so a caller may fill in others first.
void AchievementsState::ApplyToProfile(nlohmann::json& profile) const {
    Json mastery = Json::object();
    for (const auto& [id, level] : levels) mastery[id] = level;
    profile["MasteryComplete"] = std::move(mastery);
    profile["rank_points"] = trophies;
}

void CommandRules::AddAchievementRows(CommandRules& rules) {
    rules.Add("Achievement/get", AchievementsGet);
    rules.Add("Achievement/get_bonus", AchievementsGetBonus);
}

// Adds up the matching events for each definition, and names in the answer the first one, in the
// rules' order, whose next unpaid tier was reached by them.
void CommandRules::CountAchievements(const std::vector<QuestEvent>& events, RuleContext& context,
                                     nlohmann::json& answer) {
    PlayerState& player = context.player;
    std::string reached;
    for (const Json& definition : Definitions(context.world)) {
        const std::string id = TextOf(Member(definition, "id"));
        long long added = 0;
        for (const QuestEvent& event : events) {
            // Counts of zero or less are skipped, so events cannot lower a total.
            if (event.count > 0 && Counts(definition, event)) added += event.count;
        }
        if (added == 0) continue;
        // Read before the store below, since the crossing test needs the old total.
        const long long before = TotalOf(player, definition);
        player.achievements.totals[id] = before + added;
        const long long required = Required(definition, LevelOf(player, id));
        // True only on the crossing: with 10 required, going from 8 to 11 is announced, going from
        // 11 to 12 is not, though the tier may still be unpaid.
        if (reached.empty() && required >= 0 && before < required && before + added >= required) reached = id;
    }
    if (!reached.empty()) answer["Achievement_bonus"] = Json::array({{{"sname", reached}}});
}

}  // namespace testserver
