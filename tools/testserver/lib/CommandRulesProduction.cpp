// Production buildings' recipe queues: starting a recipe, collecting its
// products, finishing the running one for rubies, unlocking the next slot
// and buying a building type's upgrade. The queue of a building is its map
// item's "queue", {"q<slot>": {"sname", "ts"}}, "ts" the second it is ready.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

// No building of this server has more slots; larger numbers are refused.
constexpr long long kMaxSlot = 64;
// The whole-percent factor the game uses: 0.01 as a float holds it.
constexpr double kPercent = static_cast<double>(0.01f);

// One queue entry taken out of the JSON. QueueOf builds these from a building, the rules work on
// the copies, and nothing reaches the player's map until StoreQueue writes them back.
struct Queued {
    long long slot = 0;
    std::string sname;
    long long ts = 0;
};

// "q" and a whole number from 1.
std::optional<long long> ProductionSlotOf(const std::string& key, const char* prefix) {
    // The key must be longer than the prefix, so at least one digit is left to read. At most three
    // digits pass, which keeps std::stoll from throwing on an overflow. "q7" gives 7; "q", "q0",
    // "q65" and "q7a" give nothing.
    const std::string p(prefix);
    if (key.size() <= p.size() || key.compare(0, p.size(), p) != 0) return std::nullopt;
    const std::string digits = key.substr(p.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) || digits.size() > 3) {
        return std::nullopt;
    }
    const long long slot = std::stoll(digits);
    if (slot < 1 || slot > kMaxSlot) return std::nullopt;
    return slot;
}

// Entries whose key is no valid slot are skipped, and a later StoreQueue then drops them. The
// order is that of the JSON keys as text, "q10" before "q2", so callers must compare slot or ts
// and not rely on position.
std::vector<Queued> QueueOf(const Json& building) {
    std::vector<Queued> queue;
    const Json& list = Member(building, "queue");
    if (!list.is_object()) return queue;
    for (const auto& [key, entry] : list.items()) {
        const std::optional<long long> slot = ProductionSlotOf(key, "q");
        if (!slot) continue;
        queue.push_back({*slot, TextOf(Member(entry, "sname")), CountOf(Member(entry, "ts"))});
    }
    return queue;
}

// Replaces the whole queue: an entry left out of the vector is gone, and an empty vector leaves an
// empty object.
void StoreQueue(Json& building, const std::vector<Queued>& queue) {
    Json list = Json::object();
    for (const Queued& q : queue) list["q" + std::to_string(q.slot)] = {{"sname", q.sname}, {"ts", q.ts}};
    building["queue"] = list;
}

// The placed production building the request names, or null.
Json* Building(RuleContext& context) {
    // The result points into the player's own map, so changes through it are changes to the
    // player's state. A row with a text "sub_category" does not count as a production building.
    // Whether the building is finished is left to IsBuilt.
    const std::string id = context.Text("building_id");
    Json& map = context.player.map;
    if (id.empty() || !map.is_object() || !map.contains(id)) return nullptr;
    Json& item = map[id];
    const Json* row = context.world.Product(TextOf(Member(item, "sname")));
    if (row == nullptr || TextOf(Member(*row, "type")) != "buildings" || Member(*row, "sub_category").is_string()) {
        return nullptr;
    }
    return &item;
}

bool IsBuilt(const Json& building) { return CountOf(Member(building, "build_complete")) == 1; }

// The type's "slot_start" plus the slots this building unlocked: 2 and one unlocked make 3. The
// unlocked ones are looked up by the request's "building_id", so the building passed in must be
// the one that request names.
long long OpenSlots(const RuleContext& context, const Json& building) {
    const Json* row = context.world.Product(TextOf(Member(building, "sname")));
    const long long start = row != nullptr ? CountOf(Member(*row, "slot_start")) : 0;
    const auto unlocked = context.player.unlockSlots.find(context.Text("building_id"));
    return start + (unlocked != context.player.unlockSlots.end() ? static_cast<long long>(unlocked->second.size()) : 0);
}

// Reads "10%" as 10. Text that is empty or does not start with a number makes std::stoll throw and
// counts as 0, which Upgrade takes as no upgrade on offer.
long long UpgradePercent(const RuleContext& context, const std::string& kind) {
    std::string text = TextOf(Member(Member(Member(context.world.rules, "production"), "upgrades_improves"), kind));
    text.erase(std::remove(text.begin(), text.end(), '%'), text.end());
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

// The recipe's seconds with the building type's time upgrade when bought.
long long RecipeTime(const RuleContext& context, const std::string& buildingSname, const Json& recipe) {
    // With 10 percent, 600 seconds become 540. The float's 0.01 lies slightly below the true
    // value, so the product lands just above 540 and rounds down to it. A percentage above 100
    // gives 0, not a negative time.
    const long long time = CountOf(Member(recipe, "time"));
    const bool bought = CountOf(Member(Member(context.player.helicopterUpgrades, buildingSname), "time")) > 0;
    if (!bought) return time;
    const double shortened = (1.0 - static_cast<double>(UpgradePercent(context, "time")) * kPercent) * static_cast<double>(time);
    return shortened <= 0 ? 0 : static_cast<long long>(std::floor(shortened));
}

// Rubies to finish a run with that many seconds left, by the rows' whole minutes.
long long ProductionSpeedupPrice(const RuleContext& context, long long secondsLeft) {
    // Walks the rows in their listed order. Take 0-5 for 1 and 5-15 for 2, with 450 seconds left,
    // which is 7 whole minutes: the first row sets the cost to 1 as the best so far, the second
    // contains 7 and sets it to 2. At 20 minutes no row contains the time and the last one reached
    // still gives 2. "to" itself is outside its row.
    const long long minutes = secondsLeft / 60;
    long long best = 0;
    long long cost = 0;
    for (const Json& row : Member(Member(context.world.rules, "production"), "speedup")) {
        const long long from = CountOf(Member(row, "from"));
        const long long to = CountOf(Member(row, "to"));
        const long long value = CountOf(Member(row, "value"));
        if (from > minutes) continue;
        if (minutes < to) {
            best = to;
            cost = value;
        }
        if (best <= from) {
            best = from;
            cost = value;
        }
    }
    return cost;
}

// Pays at least one product even when the row's count is below 1, and the recipe's experience with
// it. An unknown recipe pays nothing, though the callers still remove its entry from the queue.
void GiveProduct(RuleContext& context, const Queued& product) {
    const Json* recipe = context.world.Recipe(product.sname);
    if (recipe == nullptr) return;
    context.player.Give(product.sname, std::max<long long>(1, CountOf(Member(*recipe, "product_count"))));
    context.player.Give("exp", CountOf(Member(*recipe, "exp_reward")));
}

RuleResult AddToQueue(RuleContext& context) {
    Json* building = Building(context);
    if (building == nullptr) return RuleResult::Refuse("no production building there");
    if (!IsBuilt(*building)) return RuleResult::Refuse("still under construction");
    const std::string sname = TextOf(Member(*building, "sname"));
    const std::string recipeName = context.Text("recipe_sname");
    const Json* recipe = context.world.Recipe(recipeName);
    if (recipe == nullptr || TextOf(Member(*recipe, "building_sname")) != sname) {
        return RuleResult::Refuse("the building makes no such recipe");
    }
    std::vector<Queued> queue = QueueOf(*building);
    // Finished products not yet collected count too, so they keep their slot busy.
    if (static_cast<long long>(queue.size()) >= OpenSlots(context, *building)) return RuleResult::Refuse("every slot busy");
    const Json& ingredients = Member(*recipe, "recipe");
    if (ingredients.is_array()) {
        // The first pass just asks, so a refusal over a later ingredient has not already taken the
        // earlier ones.
        for (const Json& entry : ingredients) {
            if (!context.player.Has(TextOf(Member(entry, "name")), CountOf(Member(entry, "count")))) {
                return RuleResult::Refuse("ingredients missing");
            }
        }
        for (const Json& entry : ingredients) context.player.Take(TextOf(Member(entry, "name")), CountOf(Member(entry, "count")));
    }
    // Runs follow one another: a new one starts when the latest queued one ends, or now if all are
    // ready. At 100 with entries ready at 160 and 220, a recipe of 60 seconds is ready at 280.
    long long from = context.now;
    for (const Queued& q : queue) from = std::max(from, q.ts);
    // The lowest free number is used, so after q1 is collected a new run may sit in q1 behind an
    // older one in q2. The order of production is told by ts, not by the slot.
    long long slot = 1;
    while (std::any_of(queue.begin(), queue.end(), [slot](const Queued& q) { return q.slot == slot; })) ++slot;
    queue.push_back({slot, recipeName, from + RecipeTime(context, sname, *recipe)});
    StoreQueue(*building, queue);
    return RuleResult::Accept({{"queue", (*building)["queue"]}});
}

// Without a "slot_id" it collects whatever is ready; with one, that slot alone. Entries not
// collected keep their slot and time.
RuleResult ProductionCollect(RuleContext& context) {
    Json* building = Building(context);
    if (building == nullptr) return RuleResult::Refuse("no production building there");
    std::vector<Queued> queue = QueueOf(*building);
    std::vector<Queued> kept;
    int collected = 0;
    const std::string slotText = context.Text("slot_id");
    std::optional<long long> only;
    if (!slotText.empty()) {
        // A malformed slot is refused here, as an empty "only" would otherwise mean all slots.
        only = ProductionSlotOf(slotText, "q");
        if (!only) return RuleResult::Refuse("no such slot");
    }
    for (const Queued& q : queue) {
        const bool named = !only || q.slot == *only;
        if (named && q.ts <= context.now) {
            GiveProduct(context, q);
            ++collected;
        } else {
            kept.push_back(q);
        }
    }
    if (collected == 0) return RuleResult::Refuse(only ? "that slot holds nothing ready" : "nothing ready");
    StoreQueue(*building, kept);
    return RuleResult::Accept({{"queue", (*building)["queue"]}});
}

RuleResult ProductionSpeedUp(RuleContext& context) {
    Json* building = Building(context);
    if (building == nullptr) return RuleResult::Refuse("no production building there");
    const std::optional<long long> slot = ProductionSlotOf(context.Text("slot_id"), "q");
    if (!slot) return RuleResult::Refuse("no such slot");
    std::vector<Queued> queue = QueueOf(*building);
    // Only the run in production can be finished: the earliest one not ready.
    const Queued* running = nullptr;
    // The pointer leads into the vector, so entries must not be added or removed while it is in
    // use.
    for (const Queued& q : queue) {
        if (q.ts > context.now && (running == nullptr || q.ts < running->ts)) running = &q;
    }
    if (running == nullptr || running->slot != *slot) return RuleResult::Refuse("that slot is not in production");
    // Kept as a value because the loop below changes the running entry's ts as well.
    const long long left = running->ts - context.now;
    if (!context.player.Take("ruby", ProductionSpeedupPrice(context, left))) return RuleResult::Refuse("rubies missing");
    // The runs behind it move forward by the same time. At 100 with entries ready at 160 and 220,
    // 60 seconds are left, and the two become 100 and 160. Entries already ready stay as they are.
    for (Queued& q : queue) {
        if (q.ts > context.now) q.ts -= left;
    }
    if (context.Text("collect") == "1") {
        // The slot is sure to be found, since the running entry was matched against it above. The
        // product is given before the erase, which would invalidate the iterator.
        const auto at = std::find_if(queue.begin(), queue.end(), [&](const Queued& q) { return q.slot == *slot; });
        GiveProduct(context, *at);
        queue.erase(at);
    }
    StoreQueue(*building, queue);
    return RuleResult::Accept({{"queue", (*building)["queue"]}});
}

// Slots open strictly in order, and the request names them "slot_4" where the queue says "q4".
RuleResult ProductionUnlockSlot(RuleContext& context) {
    Json* building = Building(context);
    if (building == nullptr) return RuleResult::Refuse("no production building there");
    const std::optional<long long> slot = ProductionSlotOf(context.Text("slot_id"), "slot_");
    const long long open = OpenSlots(context, *building);
    if (!slot || *slot != open + 1) return RuleResult::Refuse("not the next slot");
    const Json* row = context.world.Product(TextOf(Member(*building, "sname")));
    // Prices are numbered from the first slot beyond the starting ones. With "slot_start" 2 and
    // one slot unlocked, the next is slot 4, priced under "slot_2" but stored for the player as
    // "slot_4". The row is not null, as Building has already found it.
    const long long extra = *slot - CountOf(Member(*row, "slot_start"));
    const Json& price = Member(Member(*row, "slot_conf"), "slot_" + std::to_string(extra));
    if (extra < 1 || !price.is_array()) return RuleResult::Refuse("no slot to unlock");
    for (const Json& entry : price) {
        if (!context.player.Has(TextOf(Member(entry, "name")), CountOf(Member(entry, "count")))) {
            return RuleResult::Refuse("price not held");
        }
    }
    for (const Json& entry : price) context.player.Take(TextOf(Member(entry, "name")), CountOf(Member(entry, "count")));
    context.player.unlockSlots[context.Text("building_id")].insert("slot_" + std::to_string(*slot));
    return RuleResult::Accept();
}

// An upgrade belongs to the building type, not to one placed building, and can be bought once per
// kind. RecipeTime reads the "time" one when a recipe is started, so runs already queued keep
// their times.
RuleResult Upgrade(RuleContext& context) {
    const std::string sname = context.Text("sname");
    const std::string kind = context.Text("type");
    const Json* row = context.world.Product(sname);
    if (row == nullptr || TextOf(Member(*row, "type")) != "buildings") return RuleResult::Refuse("no such building type");
    // An unknown kind leaves the flag null and the count 0, so it is refused before the flag is
    // used as an item name.
    const char* flag = kind == "coins" ? "flag_yellow" : kind == "xp" ? "flag_violet" : kind == "time" ? "flag_blue" : nullptr;
    const long long count = flag != nullptr ? CountOf(Member(Member(*row, "upgrades"), flag)) : 0;
    if (count <= 0 || UpgradePercent(context, kind) <= 0) return RuleResult::Refuse("the type has no such upgrade");
    if (CountOf(Member(Member(context.player.helicopterUpgrades, sname), kind)) > 0) return RuleResult::Refuse("bought already");
    if (!context.player.Take(flag, count)) return RuleResult::Refuse("flags missing");
    context.player.helicopterUpgrades[sname][kind] = 1;
    return RuleResult::Accept();
}

}  // namespace

void CommandRules::AddProductionRows(CommandRules& rules) {
    rules.Add("Crafting/add_to_queue", AddToQueue);
    rules.Add("Crafting/collect", ProductionCollect);
    rules.Add("Crafting/speedup_recipe", ProductionSpeedUp);
    rules.Add("Crafting/unlock_slot", ProductionUnlockSlot);
    rules.Add("Crafting/upgrade", Upgrade);
}

}  // namespace testserver
