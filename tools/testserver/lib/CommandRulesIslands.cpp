// The trade islands: each player's progress per island (reputation, the
// market slots' rests, the treasure's wait, the collection's pieces, the
// island opened), kept as the client reads it in "profile"."islands", and
// the world's islands, collections and key prices from rules.json "islands".
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// Every handler of the islands reads its settings through here. The result is a reference into the
// world's rules, so nothing is copied and the rules must outlive its use.
const Json& IslandRules(const RuleContext& context) { return Member(context.world.rules, "islands"); }

// The world's island of this id and its position, or null.
const Json* IslandOf(const RuleContext& context, const std::string& id, std::size_t* position = nullptr) {
    const Json& islands = Member(IslandRules(context), "islands");
    if (!islands.is_array()) return nullptr;
    // The search is linear and the first match wins. The position is written only on a match, so a
    // caller must not read it after a null result.
    for (std::size_t i = 0; i < islands.size(); ++i) {
        if (TextOf(Member(islands[i], "island_id")) == id) {
            if (position != nullptr) *position = i;
            return &islands[i];
        }
    }
    return nullptr;
}

// The player's progress on an island; the first island opens with the harbour.
Json& ProgressOf(RuleContext& context, const std::string& id) {
    // Reading progress can also create it: a missing or malformed entry is filled in here. The
    // handlers look the island up with IslandOf first, so an unknown id from a request leaves no
    // entry behind. The returned reference points into the player's own state, and writes through
    // it need no storing back.
    Json& all = context.player.islands;
    if (!all.is_object()) all = Json::object();
    Json& progress = all[id];
    if (!progress.is_object()) {
        std::size_t position = 0;
        progress = Json::object();
        // Both halves are needed: position still holds 0 when the id is not found, so without the
        // null check an unknown island would start unlocked. The order of "islands" in the rules
        // therefore decides which one is open from the start.
        progress["unlocked"] = IslandOf(context, id, &position) != nullptr && position == 0;
        // A player who never traded there has none: the client takes the figure as sent.
        progress["reputation"] = 0;
    }
    return progress;
}

// ProgressOf is called here for its side effect, so the client gets an entry for each island of
// the rules, including those the player never touched. The result is a copy, taken after the
// missing entries are filled in.
Json ProfileIslands(RuleContext& context) {
    const Json& islands = Member(IslandRules(context), "islands");
    if (islands.is_array()) {
        for (const Json& island : islands) (void)ProgressOf(context, TextOf(Member(island, "island_id")));
    }
    return context.player.islands;
}

// The answer's "profile" with every island's progress, as the client applies it.
RuleResult WithProgress(RuleContext& context, Json body = Json::object()) {
    // Only "islands" is set under "profile", so whatever the caller already put there stays, such
    // as the "settings" of GetIslands. Call this after the last change to the progress, since the
    // answer holds a copy.
    body["profile"]["islands"] = ProfileIslands(context);
    return RuleResult::Accept(std::move(body));
}

RuleResult GetIslands(RuleContext& context) {
    const Json& rules = IslandRules(context);
    Json body = Json::object();
    // Each of the three parts falls back to an empty value of its own kind, so the client finds an
    // array or an object even when the rules leave it out.
    body["islands"] = Member(rules, "islands").is_array() ? Member(rules, "islands") : Json::array();
    body["collections"] = Member(rules, "collections").is_object() ? Member(rules, "collections") : Json::object();
    body["exchange_keys"] = Member(rules, "exchange_keys").is_object() ? Member(rules, "exchange_keys") : Json::object();
    body["probs"] = {{"speedup", CountOf(Member(rules, "treasure_speedup_cost"))}};
    body["profile"]["settings"] = context.player.settings;
    return WithProgress(context, std::move(body));
}

// The slot a request names ("slot_id" = "s<position>") on an open island, or null.
const Json* IslandSlotOf(RuleContext& context, const Json& island, std::string& slotId) {
    // The slot's id is handed back as well because Trade uses the same text as the key of the
    // slot's rest in the island's progress.
    slotId = context.Text("slot_id");
    const Json& shop = Member(island, "shop");
    if (slotId.size() < 2 || slotId[0] != 's' || !shop.is_array()) return nullptr;
    // The text after the "s" is wrapped as a JSON value so that CountOf can read it. "s3" gives
    // position 3 and picks shop[2]. The range is checked before the cast to an unsigned index, so
    // "s0" is refused instead of wrapping round.
    const long long position = CountOf(Json(slotId.substr(1)));
    if (position < 1 || position > static_cast<long long>(shop.size())) return nullptr;
    return &shop[static_cast<std::size_t>(position - 1)];
}

// Buying and speeding up share the checks of island, slot and reputation, then part at the flag. A
// refusal leaves goods, rubies and rests as they were, because each payment comes after the checks
// of its branch.
RuleResult Trade(RuleContext& context, bool speedUp) {
    const std::string id = context.Text("island_id");
    const Json* island = IslandOf(context, id);
    if (island == nullptr) return RuleResult::Refuse("no such island");
    Json& progress = ProgressOf(context, id);
    if (!progress.value("unlocked", false)) return RuleResult::Refuse("island locked");
    std::string slotId;
    const Json* slot = IslandSlotOf(context, *island, slotId);
    if (slot == nullptr) return RuleResult::Refuse("no such slot");
    const long long reputation = CountOf(Member(progress, "reputation"));
    if (reputation < CountOf(Member(*slot, "require_reputation"))) return RuleResult::Refuse("slot locked");
    // A slot never traded has no entry, which counts as 0, so it is ready at once.
    const long long rest = CountOf(Member(progress, slotId));
    if (speedUp) {
        if (context.now >= rest) return RuleResult::Refuse("nothing to speed up");
        if (!context.player.Take("ruby", CountOf(Member(*slot, "speedup_cost")))) return RuleResult::Refuse("rubies");
        // The rest now ends at the present second. A purchase in that same second passes, because
        // it is refused only while now is less than the rest, and a second speed-up is refused
        // without taking rubies.
        progress[slotId] = context.now;
        return WithProgress(context);
    }
    if (context.now < rest) return RuleResult::Refuse("the slot is resting");
    const Json& exchange = Member(*slot, "exchange");
    const std::string given = TextOf(Member(exchange, "sname"));
    const long long count = CountOf(Member(exchange, "count"));
    if (!context.player.Has(given, count)) return RuleResult::Refuse("goods missing");
    context.player.Take(given, count);
    context.player.Give(TextOf(Member(*slot, "sname")), 1);
    // Reputation grows until the island's highest requirement is met.
    long long need = 0;
    // The requirement is the highest over the island's slots, and the gain is not cut to fit it.
    // With requirements 0, 10 and 30 and a gain of 5, a player at 29 goes to 34 and then stays
    // there.
    for (const Json& other : Member(*island, "shop")) need = std::max(need, CountOf(Member(other, "require_reputation")));
    if (reputation < need) progress["reputation"] = reputation + CountOf(Member(*slot, "reputation"));
    // The client counts the rest from its answer's whole second, one short of
    // the cooldown; ours ends no later, so a trade it allows is accepted.
    progress[slotId] = context.now + CountOf(Member(*slot, "cooldown")) - 1;
    return WithProgress(context);
}

RuleResult Buy(RuleContext& context) { return Trade(context, false); }
RuleResult SpeedUpSlot(RuleContext& context) { return Trade(context, true); }

RuleResult GetKeys(RuleContext& context) {
    const std::string recipe = context.Text("exchange");
    const Json& rules = IslandRules(context);
    // The two tables share the offered good as their key: "recipe_keys" names the key it buys and
    // "exchange_keys" says how many. One piece of the good pays for the whole amount, so an entry
    // of 3 takes 1 and gives 3.
    const std::string key = TextOf(Member(Member(rules, "recipe_keys"), recipe));
    const long long keys = CountOf(Member(Member(rules, "exchange_keys"), recipe));
    if (key.empty() || keys <= 0) return RuleResult::Refuse("no such offer");
    if (!context.player.Take(recipe, 1)) return RuleResult::Refuse("goods missing");
    context.player.Give(key, keys);
    return RuleResult::Accept({{"keys", {{"sname", key}, {"count", keys}}}});
}

// The pieces of an island's collection not held yet, as "i_<item>_<piece>".
std::vector<std::string> MissingPieces(const Json& progress) {
    std::vector<std::string> missing;
    const Json& held = Member(progress, "collections");
    // Five items of four pieces make 20 names, from "i_1_1" to "i_5_4". The order is fixed, which
    // the seeded draw in FindTreasure relies on, as it picks by index. An empty list means the
    // collection is complete, and CollectReward tests for that.
    for (int n = 1; n <= 5; ++n) {
        for (int p = 1; p <= 4; ++p) {
            const std::string piece = "i_" + std::to_string(n) + "_" + std::to_string(p);
            if (CountOf(Member(held, piece)) <= 0) missing.push_back(piece);
        }
    }
    return missing;
}

RuleResult FindTreasure(RuleContext& context) {
    const std::string id = context.Text("island_id");
    if (IslandOf(context, id) == nullptr) return RuleResult::Refuse("no such island");
    Json& progress = ProgressOf(context, id);
    if (!progress.value("unlocked", false)) return RuleResult::Refuse("island locked");
    // Before the first dig there is no "treasure_ts", which counts as 0, so the first treasure
    // does not wait.
    if (context.now < CountOf(Member(progress, "treasure_ts"))) return RuleResult::Refuse("the treasure is waiting");
    const Json& rules = IslandRules(context);
    const std::string key = TextOf(Member(Member(rules, "island_keys"), id));
    // Taking the key is the last step that can refuse. From here on the dig goes through, so no
    // key is spent on a refused request.
    if (!context.player.Take(key, 1)) return RuleResult::Refuse("key not held");
    Json result = Json::array();
    // The pieces come from a seeded draw: the same world and dig give the same pieces.
    const long long digs = CountOf(Member(progress, "digs"));
    std::mt19937 draw(static_cast<std::uint32_t>(CountOf(Member(rules, "seed")) + digs));
    std::vector<std::string> missing = MissingPieces(progress);
    const long long pieces = std::max<long long>(1, CountOf(Member(rules, "pieces_per_dig")));
    // The test for an empty list also guards the draw, whose upper bound size() - 1 would wrap
    // round at zero. Once the collection is complete a dig gives no pieces, only the extra finds
    // below.
    for (long long i = 0; i < pieces && !missing.empty(); ++i) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, missing.size() - 1)(draw);
        progress["collections"][missing[at]] = 1;
        result.push_back({{"sname", "collection"}, {"item_name", missing[at]}, {"value", 1}});
        // Erasing the drawn piece keeps one dig from giving it twice.
        missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(at));
    }
    const Json& extra = Member(rules, "treasure_finds");
    // When the rules hold no list, the loop runs over a temporary empty array, which lives until
    // the loop ends.
    for (const Json& entry : extra.is_array() ? extra : Json::array()) {
        result.push_back(entry);
        const std::string sname = TextOf(Member(entry, "sname"));
        const long long value = CountOf(Member(entry, "value"));
        if (sname == "exp") {
            context.player.Give("exp", value);
        } else if (sname == "consumable") {
            // A consumable's "sname" holds only the category, so the item to give is read from
            // "item_name".
            context.player.Give(TextOf(Member(entry, "item_name")), value);
        } else {
            context.player.Give(sname, value);
        }
    }
    // The number of digs is part of the seed, so it must grow with each dig or the next one would
    // repeat the same draw. With seed 100, the first dig draws from 100 and the second from 101.
    progress["digs"] = digs + 1;
    progress["treasure_ts"] = context.now + CountOf(Member(rules, "treasure_wait"));
    return WithProgress(context, {{"result", result}});
}

RuleResult SpeedUpTreasure(RuleContext& context) {
    const std::string id = context.Text("island_id");
    if (IslandOf(context, id) == nullptr) return RuleResult::Refuse("no such island");
    Json& progress = ProgressOf(context, id);
    if (context.now >= CountOf(Member(progress, "treasure_ts"))) return RuleResult::Refuse("nothing to speed up");
    if (!context.player.Take("ruby", CountOf(Member(IslandRules(context), "treasure_speedup_cost")))) {
        return RuleResult::Refuse("rubies");
    }
    // FindTreasure refuses only while now is less than this time, so the player can dig in the
    // same second.
    progress["treasure_ts"] = context.now;
    return WithProgress(context);
}

RuleResult CollectReward(RuleContext& context) {
    const std::string id = context.Text("island_id");
    if (IslandOf(context, id) == nullptr) return RuleResult::Refuse("no such island");
    Json& progress = ProgressOf(context, id);
    // The pieces stay held after the reward, so this flag alone keeps the decoration from being
    // given again.
    if (progress.value("decor_collected", false)) return RuleResult::Refuse("collected already");
    if (!MissingPieces(progress).empty()) return RuleResult::Refuse("the collection is not complete");
    const std::string decor = TextOf(Member(Member(Member(IslandRules(context), "collections"), id), "decor"));
    context.player.Give(decor, 1);
    progress["decor_collected"] = true;
    return WithProgress(context, {{"reward", {{"sname", decor}, {"count", 1}}}});
}

RuleResult UnlockIsland(RuleContext& context) {
    const std::string id = context.Text("island_id");
    const Json* island = IslandOf(context, id);
    if (island == nullptr) return RuleResult::Refuse("no such island");
    Json& progress = ProgressOf(context, id);
    if (progress.value("unlocked", false)) return RuleResult::Refuse("open already");
    if (context.player.level < CountOf(Member(*island, "level"))) return RuleResult::Refuse("level");
    const bool byRuby = context.Text("by_ruby") == "1";
    const long long perItem = CountOf(Member(IslandRules(context), "ruby_per_item"));
    long long rubies = 0;
    const Json& require = Member(*island, "require");
    // This first pass only counts and may refuse; goods are taken in the second pass, once the
    // whole price is known to be covered.
    for (const Json& item : require.is_array() ? require : Json::array()) {
        const long long missing = CountOf(Member(item, "count")) - context.player.Count(TextOf(Member(item, "sname")));
        if (missing > 0 && !byRuby) return RuleResult::Refuse("goods missing");
        // A surplus of one good must not lower the price of another, so a negative shortage counts
        // as 0. With 5 needed, 3 held and 2 rubies per item, the shortage of 2 adds 4 rubies; with
        // 8 held it adds nothing.
        rubies += std::max<long long>(0, missing) * perItem;
    }
    if (!context.player.Has("ruby", rubies)) return RuleResult::Refuse("rubies");
    context.player.Take("ruby", rubies);
    for (const Json& item : require.is_array() ? require : Json::array()) {
        const std::string name = TextOf(Member(item, "sname"));
        // Where rubies covered a shortage the player holds less than the requirement, so only what
        // is there is taken: 3 of the 5 in that case.
        context.player.Take(name, std::min(context.player.Count(name), CountOf(Member(item, "count"))));
    }
    progress["unlocked"] = true;
    return WithProgress(context);
}

}  // namespace

void CommandRules::AddIslandRows(CommandRules& rules) {
    rules.Add("Islands/get", GetIslands);
    rules.Add("Islands/buy", Buy);
    rules.Add("Islands/speedup", SpeedUpSlot);
    rules.Add("Islands/get_keys", GetKeys);
    rules.Add("Islands/treasure_find", FindTreasure);
    rules.Add("Islands/treasure_speedup", SpeedUpTreasure);
    rules.Add("Islands/collect_treasure_reward", CollectReward);
    rules.Add("Islands/unlock_island", UnlockIsland);
}

}  // namespace testserver
