// The outer map's timed features: the mine, the fishing spots and the
// islands' treasures, each with its wait on the server clock.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& MineRules(const RuleContext& context) { return Member(context.world.rules, "mine"); }

RuleResult StartMine(RuleContext& context) {
    const Json& mine = MineRules(context);
    const std::string tool = context.Text("tool");
    if (!Lists(Member(mine, "tools"), tool)) return RuleResult::Refuse("not a mining tool");
    if (context.now < context.player.mineTs) return RuleResult::Refuse("the mine is cooling down");
    if (!context.player.Take(tool, 1)) return RuleResult::Refuse("tool not held");
    context.player.mineTs = context.now + CountOf(Member(mine, "interval"));
    const Json& drop = Member(mine, "drop");
    context.player.GiveAll(drop);
    return RuleResult::Accept({{"mine_ts", context.player.mineTs}, {"drop", drop.is_array() ? drop : Json::array()}});
}

RuleResult SpeedUpMine(RuleContext& context) {
    if (context.now >= context.player.mineTs) return RuleResult::Refuse("nothing to speed up");
    if (!context.player.Take("ruby", CountOf(Member(MineRules(context), "speedup_cost")))) {
        return RuleResult::Refuse("rubies");
    }
    context.player.mineTs = context.now;
    return RuleResult::Accept({{"mine_ts", context.player.mineTs}});
}

// The configured spot a request names by "spot_id", or null.
const Json* SpotOf(const RuleContext& context, std::string& key) {
    const std::optional<long long> id = context.Number("spot_id");
    if (!id) return nullptr;
    key = "spot_" + std::to_string(*id);
    const Json& spot = Member(Member(Member(context.world.rules, "fishing"), "spots"), key);
    return spot.is_object() ? &spot : nullptr;
}

RuleResult Fish(RuleContext& context) {
    std::string key;
    const Json* spot = SpotOf(context, key);
    if (spot == nullptr) return RuleResult::Refuse("no such spot");
    if (!context.player.fishingUnlocked.count(key)) return RuleResult::Refuse("spot locked");
    long long& ts = context.player.fishingTs[key];
    if (context.now < ts) return RuleResult::Refuse("the spot is cooling down");
    const Json& fishing = Member(context.world.rules, "fishing");
    const std::string lure = context.Text("lure_id");
    if (!Lists(Member(fishing, "lures"), lure)) return RuleResult::Refuse("not a lure");
    if (!context.player.Take(lure, 1)) return RuleResult::Refuse("lure not held");
    ts = context.now + CountOf(Member(*spot, "duration"));
    const Json& drop = Member(fishing, "catch");
    context.player.GiveAll(drop);
    return RuleResult::Accept({{"spot", {{"id", key}, {"ts", ts}}}, {"drop", drop.is_array() ? drop : Json::array()}});
}

RuleResult SpeedUpFishing(RuleContext& context) {
    std::string key;
    const Json* spot = SpotOf(context, key);
    if (spot == nullptr || !context.player.fishingUnlocked.count(key)) return RuleResult::Refuse("no open spot");
    long long& ts = context.player.fishingTs[key];
    if (context.now >= ts) return RuleResult::Refuse("nothing to speed up");
    if (!context.player.Take("ruby", CountOf(Member(*spot, "speedup_cost")))) return RuleResult::Refuse("rubies");
    ts = context.now;
    return RuleResult::Accept({{"spot", {{"id", key}, {"ts", ts}}}});
}

RuleResult UnlockSpot(RuleContext& context) {
    std::string key;
    if (SpotOf(context, key) == nullptr) return RuleResult::Refuse("no such spot");
    if (!context.player.fishingUnlocked.insert(key).second) return RuleResult::Refuse("open already");
    return RuleResult::Accept();
}

const Json* TreasureOf(const RuleContext& context, std::string& island) {
    island = context.Text("island_id");
    const Json& treasure = Member(Member(context.world.rules, "treasures"), island);
    return treasure.is_object() ? &treasure : nullptr;
}

RuleResult FindTreasure(RuleContext& context) {
    std::string island;
    const Json* treasure = TreasureOf(context, island);
    if (treasure == nullptr) return RuleResult::Refuse("no treasure there");
    if (context.player.treasuresFound.count(island)) return RuleResult::Refuse("dug already");
    const Json& key = Member(*treasure, "key");
    if (NamesItem(key) && !context.player.Take(TextOf(Member(key, "name")), std::max<long long>(1, CountOf(Member(key, "count"))))) {
        return RuleResult::Refuse("key not held");
    }
    context.player.treasuresFound.insert(island);
    return RuleResult::Accept({{"treasure", {{"island_id", island}, {"ts", context.now + CountOf(Member(*treasure, "duration"))}}}});
}

RuleResult CollectTreasure(RuleContext& context) {
    std::string island;
    const Json* treasure = TreasureOf(context, island);
    if (treasure == nullptr || !context.player.treasuresFound.count(island)) return RuleResult::Refuse("nothing dug");
    if (!context.player.treasuresCollected.insert(island).second) return RuleResult::Refuse("collected already");
    const Json& reward = Member(*treasure, "reward");
    context.player.GiveAll(reward);
    return RuleResult::Accept({{"reward", reward.is_array() ? reward : Json::array()}});
}

RuleResult SpeedUpTreasure(RuleContext& context) {
    std::string island;
    const Json* treasure = TreasureOf(context, island);
    if (treasure == nullptr || !context.player.treasuresFound.count(island) ||
        context.player.treasuresCollected.count(island)) {
        return RuleResult::Refuse("nothing to speed up");
    }
    if (!context.player.Take("ruby", CountOf(Member(*treasure, "speedup_cost")))) return RuleResult::Refuse("rubies");
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddOutmapRows(CommandRules& rules) {
    rules.Add("Crafting/mine", StartMine);
    rules.Add("Crafting/mine_speedup", SpeedUpMine);
    rules.Add("Fishing/catch", Fish);
    rules.Add("Fishing/speedup", SpeedUpFishing);
    rules.Add("Fishing/clear", UnlockSpot);
    rules.Add("Islands/treasure_find", FindTreasure);
    rules.Add("Islands/collect_treasure_reward", CollectTreasure);
    rules.Add("Islands/treasure_speedup", SpeedUpTreasure);
}

}  // namespace testserver
