// Animal houses and automatic buildings: slots bought one by one behind a
// level and for rubies, products collected when due on the server's clock,
// and buildings of limited life that produce until their life ends and are
// sold off the map once.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

constexpr int kHouseUpgradeSlots = 7;

bool IsAutoBuildingProduct(const Json* product) {
    if (product == nullptr || TextOf(Member(*product, "type")) != "buildings") return false;
    const std::string sub = TextOf(Member(*product, "sub_category"));
    return sub == "AutoBuilding" || sub == "AutoBuildingRandom" || sub == "AutoBuildingMultiple";
}

// The placed item under the request's "building_id", or null.
Json* PlacedItem(RuleContext& context) {
    const std::string key = context.Text("building_id");
    Json& map = context.player.map;
    if (key.empty() || !map.is_object() || !map.contains(key) || !map[key].is_object()) return nullptr;
    return &map[key];
}

RuleResult UnlockHouseSlot(RuleContext& context) {
    Json* item = PlacedItem(context);
    if (item == nullptr) return RuleResult::Refuse("no building there");
    const Json* house = context.world.Product(TextOf(Member(*item, "sname")));
    if (house == nullptr || TextOf(Member(*house, "type")) != "rarebuildings") return RuleResult::Refuse("not a house");
    const std::string key = context.Text("building_id");
    std::set<std::string>& bought = context.player.unlockSlots[key];
    const long long start = std::max<long long>(0, CountOf(Member(*house, "slot_start")));
    const long long next = static_cast<long long>(bought.size()) + 1;
    if (next > kHouseUpgradeSlots) return RuleResult::Refuse("every slot bought");
    // Only the next slot, by its number among all the house's slots.
    if (context.Text("slot_id") != "slot_" + std::to_string(start + next)) return RuleResult::Refuse("not the next slot");
    const Json& conf = Member(Member(*house, "slot_conf"), "slot_" + std::to_string(next));
    if (context.player.level < CountOf(Member(conf, "level"))) return RuleResult::Refuse("level too low");
    if (!context.player.Take("ruby", CountOf(Member(conf, "count")))) return RuleResult::Refuse("rubies missing");
    bought.insert(std::to_string(next));
    return RuleResult::Accept();
}

// What one collection gives: the building's product list, else its one
// product, else (a random building) the next of its drops in turn.
Json CollectedDrop(RuleContext& context, const Json& settings) {
    Json drop = Json::array();
    const Json& items = Member(settings, "produce_items");
    if (items.is_array() || items.is_object()) {
        for (const auto& entry : items) {
            const std::string name = TextOf(Member(entry, "sname"));
            const long long count = CountOf(Member(entry, "count"));
            if (!name.empty() && name != "-" && count > 0) drop.push_back({{"material", name}, {"count", count}});
        }
    }
    if (!drop.empty()) return drop;
    const std::string single = TextOf(Member(settings, "produce_item"));
    if (!single.empty() && single != "-") {
        drop.push_back({{"material", single}, {"count", std::max<long long>(1, CountOf(Member(settings, "product_count")))}});
        return drop;
    }
    const Json& random = Member(settings, "random_drop");
    if (random.is_array() && !random.empty()) {
        const Json& entry = random[static_cast<std::size_t>(context.player.autoCollections) % random.size()];
        drop.push_back({{"material", TextOf(Member(entry, "sname"))}, {"count", CountOf(Member(entry, "count"))}});
    }
    return drop;
}

RuleResult CollectAutoProduce(RuleContext& context) {
    Json* item = PlacedItem(context);
    if (item == nullptr) return RuleResult::Refuse("no building there");
    const Json* product = context.world.Product(TextOf(Member(*item, "sname")));
    if (!IsAutoBuildingProduct(product)) return RuleResult::Refuse("not an automatic building");
    const Json& settings = Member(*product, "settings");
    const long long lifetime = CountOf(Member(settings, "lifetime"));
    const long long built = CountOf(Member(*item, "build_ts"));
    if (lifetime > 0 && context.now >= built + lifetime) return RuleResult::Refuse("its life has ended");
    const long long ts = CountOf(Member(*item, "ts"));
    if (ts <= 0 || ts > context.now) return RuleResult::Refuse("nothing ready");
    const Json drop = CollectedDrop(context, settings);
    for (const Json& entry : drop) {
        context.player.Give(TextOf(Member(entry, "material")), CountOf(Member(entry, "count")));
    }
    ++context.player.autoCollections;
    const long long next = context.now + std::max<long long>(0, CountOf(Member(settings, "produce_time")));
    (*item)["ts"] = next;
    return RuleResult::Accept({{"Element", {{"ts", next}}}, {"Drop", drop}});
}

// Removals: an automatic building goes once and pays its sale price; the
// removal of anything else is answered as before, unchecked. An object that
// stood on the map is named in the answer ("map_remove_id").
RuleResult RemoveMapObject(RuleContext& context) {
    const std::string command = context.request.command;
    const std::size_t at = command.find("Map/remove/");
    const std::string key = at == std::string::npos ? std::string() : command.substr(at + std::string("Map/remove/").size());
    if (key.empty()) return RuleResult::Accept();
    Json& map = context.player.map;
    if (context.player.soldAutoBuildings.count(key)) return RuleResult::Refuse("sold already");
    if (!map.is_object() || !map.contains(key) || !map[key].is_object()) return RuleResult::Accept();
    const Json* product = context.world.Product(TextOf(Member(map[key], "sname")));
    // The answer names the object gone, so the client's copy of the map lets it go.
    const Json removed = {{"map_remove_id", key}};
    if (!IsAutoBuildingProduct(product)) {
        CommandRules::RemoveIntoInventoryOrSell(context, key);
        return RuleResult::Accept(removed);
    }
    if (context.Text("sell_item") == "1") context.player.GiveAll(Member(*product, "sell"));
    map.erase(key);
    context.player.soldAutoBuildings.insert(key);
    return RuleResult::Accept(removed);
}

}  // namespace

void CommandRules::AddHousesRows(CommandRules& rules) {
    rules.Add("Rarebuildings/unlock_slot", UnlockHouseSlot);
    rules.Add("Crafting/collectAutoProduce", CollectAutoProduce);
    rules.Add("Map/remove", RemoveMapObject);
}

}  // namespace testserver
