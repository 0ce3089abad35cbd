// The farm map's one-use objects: hurdles cleared with their tool, chests
// and gift chests opened once.
#include <algorithm>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// The number after the last "_" of a name, 0 when there is none.
long long NameIndex(const std::string& name) {
    const std::size_t at = name.rfind('_');
    if (at == std::string::npos) return 0;
    try {
        std::size_t used = 0;
        // std::stoll stops quietly at the first character that is no digit, so the count of
        // characters read must match the whole tail. "hurdle_12" reads 2 of 2 and gives 12, while
        // "hurdle_12a" reads 2 of 3 and gives 0. An empty, wordy or overflowing tail throws and
        // also ends as 0.
        const long long n = std::stoll(name.substr(at + 1), &used);
        return used == name.size() - at - 1 ? n : 0;
    } catch (...) {
        return 0;
    }
}

// The request names a placement and the kind it believes stands there. Both are checked against
// the world before the tool is taken, so a refused request costs nothing.
RuleResult ClearHurdle(RuleContext& context) {
    const std::optional<long long> number = context.Number("hurdles_map_id");
    const std::optional<long long> type = context.Number("hurdles_type_id");
    if (!number || !type || *number < 0) return RuleResult::Refuse("no hurdle named");
    const std::string placement = "hurdle_" + std::to_string(*number);
    if (Member(Member(context.world.chestsAndHurdles, "conf_hurdlespositions"), placement).is_null()) {
        return RuleResult::Refuse("no such placement");
    }
    if (context.player.removedHurdles.count(placement)) return RuleResult::Refuse("cleared already");
    const Json& kinds = context.world.hurdleKindOf;
    if (!kinds.is_array() || static_cast<std::size_t>(*number) >= kinds.size()) return RuleResult::Refuse("no kind");
    // The placement's number is the index into the list of kinds. If entry 4 holds 2, placement
    // "hurdle_4" is of kind "hurdle_2", and the request must name type 2. Placements and kinds
    // share the "hurdle_" prefix but are different keys.
    const std::string kind = "hurdle_" + TextOf(kinds[static_cast<std::size_t>(*number)]);
    if (NameIndex(kind) != *type) return RuleResult::Refuse("another kind stands there");
    const Json& conf = Member(Member(context.world.chestsAndHurdles, "conf_hurdles"), kind);
    const Json& tool = Member(conf, "remove_item");
    // A kind without a tool stays where it is.
    if (!NamesItem(tool)) return RuleResult::Refuse("no tool clears it");
    const std::string toolName = TextOf(Member(tool, "name"));
    // A tool listed without a count still costs one.
    if (!context.player.Take(toolName, std::max<long long>(1, CountOf(Member(tool, "count"))))) {
        return RuleResult::Refuse("tool not held");
    }
    const Json& bonus = Member(conf, "bonus");
    if (NamesItem(bonus)) context.player.GiveAll(bonus);
    // The placement is recorded, not the kind, so other hurdles of the same kind can still be
    // cleared.
    context.player.removedHurdles.insert(placement);
    return RuleResult::Accept();
}

RuleResult OpenChest(RuleContext& context) {
    const std::optional<long long> number = context.Number("chest_id");
    if (!number || *number < 0) return RuleResult::Refuse("no chest named");
    const std::string chest = "chest_" + std::to_string(*number);
    const Json& place = Member(Member(context.world.chestsAndHurdles, "conf_positions"), chest);
    // A chest counts as placed only when both coordinates are filled in. This comes before the
    // insert below, so a chest that stands nowhere is never recorded as opened.
    if (TextOf(Member(place, "x")).empty() || TextOf(Member(place, "y")).empty()) return RuleResult::Refuse("no chest there");
    // The insert checks and records in one step: its second value is false when the chest was
    // already in the set.
    if (!context.player.openedChests.insert(chest).second) return RuleResult::Refuse("opened already");
    // The chest's own bonus comes first, then the world's common one, then zeros. The answer sends
    // back the same object that was paid out, so the client's figures match the player's.
    Json bonus = Member(Member(context.world.rules, "chests"), chest);
    if (!bonus.is_object()) bonus = Member(context.world.rules, "chest_bonus");
    if (!bonus.is_object()) bonus = Json{{"ruby", 0}, {"coins", 0}};
    context.player.Give("ruby", CountOf(Member(bonus, "ruby")));
    context.player.Give("coins", CountOf(Member(bonus, "coins")));
    const Json& material = Member(bonus, "material");
    if (NamesItem(material) && CountOf(Member(material, "count")) > 0) context.player.GiveAll(material);
    return RuleResult::Accept({{"bonus", bonus}});
}

RuleResult OpenGiftChest(RuleContext& context) {
    const std::string key = context.Text("map_id");
    Json& map = context.player.map;
    if (key.empty() || !map.is_object() || !map.contains(key)) return RuleResult::Refuse("no gift chest there");
    const std::string sname = TextOf(Member(map[key], "sname"));
    const Json* product = context.world.Product(sname);
    if (product == nullptr || TextOf(Member(*product, "type")) != "chestgift") return RuleResult::Refuse("not a gift chest");
    Json answer = Json::object();
    const Json& contents = Member(*product, "bonus");
    // An empty array counts as no contents and leads to the drops from the rules, but an object is
    // taken as contents even when it is empty. Only the drops are listed in the answer.
    if ((contents.is_array() && !contents.empty()) || contents.is_object()) {
        context.player.GiveAll(contents);
    } else {
        const Json& drop = Member(Member(context.world.rules, "chest_gift_drops"), sname);
        if (drop.is_array()) {
            for (const Json& entry : drop) {
                const std::string name = TextOf(Member(entry, "material"));
                context.player.Give(name == "exp" ? "exp" : name, CountOf(Member(entry, "count")));
            }
            answer["Drop"] = drop;
        }
    }
    // Erasing the chest is what makes it open once, since a second request no longer finds its key
    // on the map. It comes last because the chest's name is read from this entry.
    map.erase(key);
    context.player.openedGiftChests.insert(key);
    return RuleResult::Accept(std::move(answer));
}

}  // namespace

void CommandRules::AddMapRows(CommandRules& rules) {
    rules.Add("Map/clear_hurdles", ClearHurdle);
    rules.Add("Map/open_chest", OpenChest);
    rules.Add("Map/open_chest_gift", OpenGiftChest);
}

}  // namespace testserver
