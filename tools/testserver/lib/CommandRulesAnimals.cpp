// The farm's animals by the server's own rules: a feeding takes the food and
// starts a production on the server's clock, a collect gives the product
// once it is due, a statue is exchanged once for its reward, and a ruby
// speed-up costs the price of the minutes left by the world's speed-up rows.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// The server key a longer command names behind its action ("Animals/feed/<key>").
std::string KeyAfter(const RuleContext& context, const std::string& action) {
    const std::string& command = context.request.command;
    const std::string prefix = action + "/";
    return command.size() > prefix.size() && command.compare(0, prefix.size(), prefix) == 0
               ? command.substr(prefix.size())
               : std::string();
}

struct Animal {
    Json* item = nullptr;
    const Json* product = nullptr;
};

// The placed animal of that key with its catalogue row, or none.
Animal FindAnimal(RuleContext& context, const std::string& key) {
    Json& map = context.player.map;
    if (key.empty() || !map.is_object() || !map.contains(key)) return {};
    Json& item = map[key];
    const Json* product = context.world.Product(TextOf(Member(item, "sname")));
    if (product == nullptr) return {};
    const std::string type = TextOf(Member(*product, "type"));
    if (type != "animals" && type != "rareanimals") return {};
    return {&item, product};
}

long long Feedings(const Json& item) { return CountOf(Member(item, "sub")); }
long long ReadyAt(const Json& item) { return CountOf(Member(item, "ts")); }
bool IsStatue(const Animal& animal) {
    const long long feeds = CountOf(Member(*animal.product, "normal_max_feeds"));
    const long long n = Feedings(*animal.item);
    return (n == feeds && Collected(*animal.item)) || n > feeds;
}

// Decorations that speed animals up shorten the production by their percent.
double TimeFactor(const RuleContext& context) {
    double percent = 0;
    if (context.player.map.is_object()) {
        for (const auto& [key, item] : context.player.map.items()) {
            const Json* product = context.world.Product(TextOf(Member(item, "sname")));
            if (product != nullptr && TextOf(Member(*product, "ability")) == "decrease_animal_time") {
                const Json& value = Member(*product, "ability_value");
                percent += value.is_number() ? value.get<double>() : 0.0;
            }
        }
    }
    return std::max(0.0, 1.0 - 0.01 * percent);
}

// The product the next collect gives: the drop list's entry at "rand".
const Json* ProductDrop(const Animal& animal) {
    const Json& drops = Member(*animal.product, "drop_resource");
    if (!drops.is_array() || drops.empty()) return nullptr;
    const long long index = CountOf(Member(*animal.item, "rand"));
    const std::size_t at = index >= 0 && static_cast<std::size_t>(index) < drops.size() ? static_cast<std::size_t>(index) : 0;
    return &drops[at];
}

void GiveEntry(PlayerState& player, const Json& entry) {
    const std::string name = TextOf(Member(entry, "name"));
    if (name.empty() || name == "-") return;
    player.Give(name == "xp" ? "exp" : name, CountOf(Member(entry, "count")));
}

RuleResult AnimalsFeed(RuleContext& context) {
    Animal animal = FindAnimal(context, KeyAfter(context, "Animals/feed"));
    if (animal.item == nullptr) return RuleResult::Refuse("no such animal");
    Json& item = *animal.item;
    if (IsStatue(animal)) return RuleResult::Refuse("a statue eats nothing");
    if (!Collected(item) || ReadyAt(item) > context.now) return RuleResult::Refuse("not idle");
    const std::string food = TextOf(Member(*animal.product, "normal_food"));
    const long long count = CountOf(Member(*animal.product, "normal_food_amount"));
    // A friend's help feeds the animal without the player's food.
    if (!food.empty() && !context.TakeFriendHelp() && !context.player.Take(food, count)) {
        return RuleResult::Refuse("no food");
    }
    const long long seconds =
        static_cast<long long>(std::floor(CountOf(Member(*animal.product, "normal_feed_interval")) * TimeFactor(context)));
    item["sub"] = Feedings(item) + 1;
    item["ts"] = context.now + seconds;
    item["collected"] = 0;
    const Json& drops = Member(*animal.product, "drop_resource");
    const long long kinds = drops.is_array() ? static_cast<long long>(drops.size()) : 0;
    item["rand"] = kinds > 0 ? (Feedings(item) - 1) % kinds : 0;
    return RuleResult::Accept({{"animal", {{"rand", item["rand"]}, {"ts", item["ts"]}, {"sub", item["sub"]}}}});
}

RuleResult AnimalsCollect(RuleContext& context) {
    Animal animal = FindAnimal(context, KeyAfter(context, "Animals/collect"));
    if (animal.item == nullptr) return RuleResult::Refuse("no such animal");
    Json& item = *animal.item;
    if (Collected(item)) return RuleResult::Refuse("nothing to collect");
    const long long level = CountOf(Member(context.world.profile, "level"));
    const bool byLevel = context.Text("collect_by_level") == "1" && CountOf(Member(item, "plvl")) >= 1 &&
                         CountOf(Member(item, "plvl")) < level;
    if (ReadyAt(item) > context.now && !byLevel) return RuleResult::Refuse("not due");
    if (const Json* drop = ProductDrop(animal)) GiveEntry(context.player, *drop);
    context.player.Give("exp", CountOf(Member(*animal.product, "give_exp")));
    item["collected"] = 1;
    item["ts"] = std::min(ReadyAt(item), context.now);
    context.TakeFriendHelp();
    return RuleResult::Accept();
}

RuleResult Exchange(RuleContext& context) {
    const std::string key = KeyAfter(context, "Animals/exchange");
    Animal animal = FindAnimal(context, key);
    if (animal.item == nullptr) return RuleResult::Refuse("no such animal");
    if (!IsStatue(animal)) return RuleResult::Refuse("not a statue");
    const Json& reward = Member(*animal.product, "statue_drop_resource");
    if (reward.is_array()) {
        for (const Json& entry : reward) GiveEntry(context.player, entry);
    }
    context.player.map.erase(key);
    return RuleResult::Accept();
}

// The rubies for finishing now: the value of the row whose [from, to) holds
// the whole minutes left, the last row's above them, nothing below the first.
long long AnimalsSpeedupPrice(const Json& rows, long long secondsLeft) {
    if (!rows.is_array() || rows.empty()) return 0;
    const long long minutes = secondsLeft / 60;
    long long price = 0;
    for (const Json& row : rows) {
        if (CountOf(Member(row, "from")) <= minutes) price = CountOf(Member(row, "value"));
    }
    return price;
}

RuleResult SpeedupAnimal(RuleContext& context) {
    Animal animal = FindAnimal(context, KeyAfter(context, "Map/speedup"));
    if (animal.item == nullptr) return RuleResult::Refuse("no such animal");
    Json& item = *animal.item;
    const long long left = ReadyAt(item) - context.now;
    if (Collected(item) || left <= 0 || IsStatue(animal)) return RuleResult::Refuse("nothing to speed up");
    const bool rare = TextOf(Member(*animal.product, "type")) == "rareanimals";
    const Json& rows = Member(Member(context.world.rules, "animals"), rare ? "speedup_pets" : "speedup_animals");
    if (!context.TakeFriendHelp() && !context.player.Take("ruby", AnimalsSpeedupPrice(rows, left))) {
        return RuleResult::Refuse("too few rubies");
    }
    item["ts"] = context.now;
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddAnimalsRows(CommandRules& rules) {
    rules.Add("Animals/feed", AnimalsFeed);
    rules.Add("Animals/collect", AnimalsCollect);
    rules.Add("Animals/exchange", Exchange);
    rules.AddForObjectType("Map/speedup", "animal", SpeedupAnimal);
}

}  // namespace testserver
