/*
 * Answers shop purchases from the local copy: a handler checks its request, looks up the product
 * with getShopItem, changes the player and the map through LocalServer, and builds the JSON
 * answer. A request that lacks a needed parameter gets an empty object before anything changes.
 * The same values go into the map record and into the answer, so the two must be edited together.
 * New ids combine the current second with a counter and are tested against the map, except for
 * buildings, whose ids come from their name. The counters live in one state that lasts between
 * calls until it is reset.
 */
#include "src/net/local/ShopController.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"

ShopController::State ShopController::state;

namespace {

using Params = ShopController::Params;

// Gives a pointer into the request's own map, or null when the key is absent. A key with an empty
// value still counts as present, and the pointer is good only while the request lives.
const std::string* Find(const Params& params, const char* key) {
    const auto it = params.find(key);
    return it == params.end() ? nullptr : &it->second;
}

// Keeps empty pieces, so positions in two parallel lists stay aligned: "a,,b" gives "a", "" and
// "b". The result holds at least one piece, since an empty text gives a single empty one.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    pieces.push_back(text.substr(from));
    return pieces;
}

// Accepts a text only when the whole of it is one int. "-12" passes, while "", "12a", " 12", "+12"
// and a number too large for int give no value, so callers can tell a bad number from a real 0.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The price written as an object of the entry: its "count".
int PriceOf(const engine::JSONNode& entry, const char* key) {
    // One {"name", "count"} object, or a list of them whose first entry is
    // the price (the world's trees and buildings list theirs).
    const engine::JSONNode price = entry[key].IsArray() ? entry[key][0] : entry[key];
    return JSONUtilities::GetIntFromJson(price, "count", 0);
}

// Appends to the list it is given and leaves it as it was when the key is missing. An entry named
// "-" or lacking a name or count is passed over, so the list can be shorter than the catalogue's.
void ReadDrops(const engine::JSONNode& entry, const char* key, std::vector<ShopItemDropResourceNameCount>& drops) {
    if (!entry.HasKey(key)) {
        return;
    }
    for (const auto& [unused, drop] : entry[key].Children()) {
        if (drop.HasKey("name") && drop.HasKey("count") && drop["name"].Value() != "-") {
            drops.push_back({drop["name"].Value(), JSONUtilities::GetIntFromJson(drop, "count", 0)});
        }
    }
}

// Read afresh at each call, so ids made in one batch can start with different seconds.
std::string Now() { return std::to_string(LocalServer::getCurrentTimestamp()); }

// The product of a placed purchase: its id and the request's position.
engine::JSONNode ProductStart(const std::string& id, const Params& params) {
    engine::JSONNode product = engine::JSONNode::Object();
    product.Add("id", id);
    // The caller must have checked HasPlacement first: the lookups of "x" and "y" are dereferenced
    // without a test. The position goes back as the request's text, not as a number.
    product.Add("x", *Find(params, "x"));
    product.Add("y", *Find(params, "y"));
    return product;
}

void AddCorner(engine::JSONNode& product, const Params& params) {
    if (const std::string* corner = Find(params, "corner")) {
        product.Add("corner", *corner);
    }
}

// The success answer shared by the placed purchases. buy_plots builds its own because it also
// returns the list of plots.
engine::JSONNode Bought(const engine::JSONNode& product) {
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    answer.Add("Product", product);
    return answer;
}

// The mirror's record of a placed purchase, where the request put it.
LocalPlayerMapItem Placed(const std::string& id, const std::string& sname, const Params& params) {
    LocalPlayerMapItem item(id, sname, "", 0, 0, "");
    // Needs "x" and "y" to be present, as ProductStart does. A text that is not a whole number
    // leaves the coordinate the new record started with, so the purchase still goes through.
    item.x = WholeNumber(*Find(params, "x")).value_or(item.x);
    item.y = WholeNumber(*Find(params, "y")).value_or(item.y);
    return item;
}

}  // namespace

// Assigns into the existing object rather than making another one, which keeps the references
// generatorIdx and generatorIndex bound to the live counters. Both go back to 0, so afterwards it
// is the test against the map that keeps ids from repeating.
void ShopController::ResetStaticParams() { state = State{}; }

ShopItem ShopController::getShopItem(const std::string& sname) {
    // The catalogue may not be there yet, since this method does not call init itself. A missing
    // catalogue and an unknown name both end in the free product below, whose empty sname tells it
    // from a found one.
    const engine::JSONNode* found = LocalServer::shop ? LocalServer::shop->items.Find(sname) : nullptr;
    if (found == nullptr) {
        return ShopItem("", 0, 0, "crops", 0, "-", 0, 0, "");
    }
    const engine::JSONNode& entry = *found;
    const std::string type = entry["type"].Exists() ? entry["type"].Value() : std::string();
    // Passes 0 as the fallback for a number the entry does not give.
    const auto number = [&entry](const char* key) { return JSONUtilities::GetIntFromJson(entry, key, 0); };
    if (type == "trees") {
        // The growth time is stored twice, as time_period and as time. buy_tree uses time_period
        // for the finish time.
        ShopItem item(sname, PriceOf(entry, "cost"), number("time"), type, number("exp_reward"), "-", 0, 0, "");
        item.collect_count = number("collect_count");
        item.time = number("time");
        // Chopping a tree earns what the catalogue says, as the server pays it.
        item.remove_tree_exp = number("remove_tree_exp");
        return item;
    }
    if (type == "animals" || type == "rareanimals") {
        const int cost = type == "animals" ? PriceOf(entry, "cost") : JSONUtilities::GetIntFromJson(entry["cost"], "tokens", 0);
        ShopItem item(sname, cost, number("normal_feed_interval"), type, number("give_exp"), "-", 0, 0, "");
        item.normal_max_feeds = number("normal_max_feeds");
        item.normal_food = entry["normal_food"].Exists() ? entry["normal_food"].Value() : std::string();
        item.give_exp = number("give_exp");
        ReadDrops(entry, "drop_resource", item.drop_resource);
        ReadDrops(entry, "statue_drop_resource", item.statue_drop_resource);
        return item;
    }
    if (type == "buildings") {
        ShopItem item(sname, PriceOf(entry, "cost"), 0, type, 0, "-", 0, 0, "");
        // The order of the list matters: buy_building takes element 0 for the first copy and
        // element 1 for later ones.
        for (const auto& [unused, seconds] : entry["construction_time"].Children()) {
            item.construction_time.push_back(static_cast<int>(JSONUtilities::NumberReading(seconds)));
        }
        // Without the key the field keeps its initial 0; the first copy's price is not carried
        // over.
        if (entry.HasKey("cost2")) {
            item.cost2 = PriceOf(entry, "cost2");
        }
        if (entry.HasKey("cost3")) {
            item.cost3 = PriceOf(entry, "cost3");
        }
        return item;
    }
    return ShopItem(sname, PriceOf(entry, "cost"), number("time_period"), type, number("exp_reward"), "-", 0, 0, "");
}

std::vector<std::string> ShopController::generateIds(int amount) {
    LocalServer::init();
    const int r = engine::Random::Range(0, 1000);
    std::vector<std::string> ids;
    for (int i = 0; i < amount; ++i) {
        // The number after the second is r + i + generatorIdx. With r 5 and generatorIdx 0 the
        // first id ends in 5 and the second in 6.
        std::string candidate = Now() + std::to_string(r + i + generatorIdx);
        // Raising the shared offset, not just this candidate, also moves the rest of the batch. If
        // the number 5 is taken, the first id ends in 6 and the next in 5 + 1 + 1 = 7, so no two
        // ids of a batch meet.
        while (LocalServer::map->main.Contains(candidate)) {
            ++generatorIdx;
            candidate = Now() + std::to_string(r + i + generatorIdx);
        }
        ids.push_back(std::move(candidate));
    }
    // Moves the start of the next batch on by the random step. The ids are only handed out here;
    // the map learns of them when the caller stores its objects.
    generatorIdx += r;
    return ids;
}

std::string ShopController::generateId() {
    LocalServer::init();
    // The counter alone would repeat an id after a cold start within the same
    // second; a new object must never take the record of one standing.
    std::string candidate;
    // The counter rises before each try, so a number is not tried twice between resets. From
    // counter 0 in second 1000 the first candidate is "10001", and if that is taken, "10002".
    do {
        ++generatorIndex;
        candidate = Now() + std::to_string(generatorIndex);
    } while (LocalServer::map->main.Contains(candidate));
    return candidate;
}

// Turns "3:4,5:6" into two plots. The answer carries them all in "new_plots", keyed by id, and the
// first one again as "Product".
engine::JSONNode ShopController::buy_plots(const Params& urlParams) {
    const std::string* coords = Find(urlParams, "coords");
    if (coords == nullptr) {
        return engine::JSONNode::Object();
    }
    // Every pair is read before anything changes: one that is not two whole
    // numbers joined by ":" refuses the purchase as a whole.
    std::vector<std::pair<std::string, std::string>> pairs;
    // An empty "coords" gives one empty piece, which has no colon and is refused. Past this loop
    // there is therefore at least one pair, and first is sure to be filled.
    for (const std::string& pair : SplitAt(*coords, ',')) {
        const auto colon = pair.find(':');
        if (colon == std::string::npos) {
            return engine::JSONNode::Object();
        }
        std::string x = pair.substr(0, colon);
        std::string y = pair.substr(colon + 1);
        if (!WholeNumber(x) || !WholeNumber(y)) {
            return engine::JSONNode::Object();
        }
        pairs.emplace_back(std::move(x), std::move(y));
    }
    const int n = static_cast<int>(pairs.size());
    // This call also runs LocalServer::init, which the map writes below depend on. ids and pairs
    // have the same length and are matched by index.
    const std::vector<std::string> ids = generateIds(n);
    engine::JSONNode plots = engine::JSONNode::Object();
    engine::JSONNode first;
    for (int i = 0; i < n; ++i) {
        engine::JSONNode plot = engine::JSONNode::Object();
        plot.Add("id", ids[i]);
        plot.Add("x", pairs[i].first);
        plot.Add("y", pairs[i].second);
        plot.Add("ts", "1");
        plot.Add("lvl", "0");
        plot.Add("seed_sname", "");
        plot.Add("sname", "agro_plot");
        plots.Add(ids[i], plot);
        if (i == 0) {
            // A separate copy, so that "Product" does not share a node with the entry in
            // "new_plots".
            first = plot.Clone();
        }
        LocalServer::map->addPlot(ids[i], engine::JSONNode(), false);
    }
    LocalServer::addEvent("agro_plot", "buy", n);
    LocalServer::addEvent("agro_plot", "have_on_map", n);
    LocalServer::addEvent("agro_plot", "plant", n);
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    answer.Add("new_plots", plots);
    answer.Add("Product", first);
    return answer;
}

// Plants one kind of seed on a list of plots. "plot_ids" and "rdrop" are parallel lists: the entry
// at a position in "rdrop" is the extra drop of the plot at the same position.
engine::JSONNode ShopController::buy_seeds(const Params& urlParams) {
    const std::string* sname = Find(urlParams, "sname");
    const std::string* plotIds = Find(urlParams, "plot_ids");
    if (sname == nullptr || plotIds == nullptr) {
        return engine::JSONNode::Object();
    }
    const std::string* rdropText = Find(urlParams, "rdrop");
    const std::vector<std::string> ids = SplitAt(*plotIds, ',');
    const std::vector<std::string> rdrop = SplitAt(rdropText ? *rdropText : "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", ',');
    const int n = static_cast<int>(ids.size());
    // The drops are read before anything changes: an entry that names no
    // material of the list refuses the planting as a whole.
    std::vector<std::string> drops(ids.size());
    // Stops at the shorter list. Plots beyond the end of "rdrop" get no extra drop, and surplus
    // entries are not looked at.
    for (int i = 0; i < n && i < static_cast<int>(rdrop.size()); ++i) {
        if (rdrop[i] == "0") {
            continue;
        }
        // With the four names in drop_materials, "2" gives "material_cooper", while "4", "-1" or
        // an empty entry refuses the request. Indexing without this check could read outside the
        // list.
        const std::optional<int> index = WholeNumber(rdrop[i]);
        if (!index || *index < 0 || *index >= static_cast<int>(drop_materials.size())) {
            return engine::JSONNode::Object();
        }
        drops[i] = drop_materials[*index];
    }
    LocalServer::init();
    const ShopItem seed = getShopItem(*sname);
    // One charge covers the whole list: three plots of a seed costing 5 take 15 coins.
    LocalServer::changePlayerCoins(-(n * seed.cost));
    // Time and level are read once, so all plots of the request ripen together and their records
    // agree with the answer.
    const int now = LocalServer::getCurrentTimestamp();
    const int level = LocalServer::getPlayerLevel();
    engine::JSONNode planted = engine::JSONNode::Array();
    for (int i = 0; i < n; ++i) {
        engine::JSONNode plot = engine::JSONNode::Object();
        plot.Add("seed_sname", *sname);
        plot.Add("id", ids[i]);
        plot.Add("ts", now + seed.time_period);
        plot.Add("plvl", level);
        // Tests the request's text, not drops[i], because an empty string there also stands for no
        // drop. "rdrop" is left out of the answer when none was given.
        const bool dropGiven = i < static_cast<int>(rdrop.size()) && rdrop[i] != "0";
        if (dropGiven) {
            plot.Add("rdrop", drops[i]);
        }
        planted.Add(plot);
        // Item gives a value, so the edits below reach the map only through changeItem.
        if (std::optional<LocalPlayerMapItem> item = LocalServer::map->Item(ids[i])) {
            item->seed_sname = *sname;
            item->ts = now + seed.time_period;
            item->plvl = level;
            if (dropGiven) {
                item->rdrop = drops[i];
            }
            LocalServer::map->changeItem(ids[i], *item);
        } else {
            engine::Log::Error("ERROR no plot in the local map");
        }
    }
    LocalServer::addEvent(*sname, "plant", n);
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    answer.Add("plot", planted);
    return answer;
}

engine::JSONNode ShopController::buy_product(const Params& urlParams) {
    const std::string* sname = Find(urlParams, "sname");
    if (sname == nullptr) {
        return engine::JSONNode::Object();
    }
    // Only the first underscore counts: "tree_a_b" is of kind "tree". A name without one, or of a
    // kind not listed here, gets the empty object.
    const auto underscore = sname->find('_');
    if (underscore == std::string::npos) {
        return engine::JSONNode::Object();
    }
    const std::string kind = sname->substr(0, underscore);
    if (kind == "tree") {
        return buy_tree(urlParams);
    }
    if (kind == "decoration") {
        return buy_decor(urlParams);
    }
    if (kind == "building") {
        return buy_building(urlParams);
    }
    if (kind == "animal") {
        return buy_animal(urlParams);
    }
    return engine::JSONNode::Object();
}

namespace {

// The precondition of ProductStart and Placed. It tests presence alone, not whether the
// coordinates are numbers.
bool HasPlacement(const Params& params) {
    return Find(params, "sname") != nullptr && Find(params, "x") != nullptr && Find(params, "y") != nullptr;
}

}  // namespace

// Charges the tree's price and places it as growing. The finish time is now plus the growth
// period: bought at second 1000 with a period of 3600, it carries 4600 in both the answer and the
// map.
engine::JSONNode ShopController::buy_tree(const Params& urlParams) {
    if (!HasPlacement(urlParams)) {
        return engine::JSONNode::Object();
    }
    LocalServer::init();
    const std::string& sname = *Find(urlParams, "sname");
    const ShopItem tree = getShopItem(sname);
    const std::string id = generateId();
    const int now = LocalServer::getCurrentTimestamp();
    LocalServer::changePlayerCoins(-tree.cost);
    engine::JSONNode product = ProductStart(id, urlParams);
    product.Add("ts", now + tree.time_period);
    product.Add("lvl", 0);
    product.Add("plvl", LocalServer::getPlayerLevel());
    product.Add("sname", sname);
    AddCorner(product, urlParams);
    LocalPlayerMapItem item = Placed(id, sname, urlParams);
    item.ts = now + tree.time_period;
    item.plvl = LocalServer::getPlayerLevel();
    LocalServer::map->changeItem(id, item);
    LocalServer::addEvent(sname, "buy", 1);
    LocalServer::addEvent(sname, "plant", 1);
    return Bought(product);
}

engine::JSONNode ShopController::buy_decor(const Params& urlParams) {
    if (!HasPlacement(urlParams)) {
        return engine::JSONNode::Object();
    }
    LocalServer::init();
    const std::string& sname = *Find(urlParams, "sname");
    const ShopItem decor = getShopItem(sname);
    const std::string id = generateId();
    // The parameter's presence decides, whatever its value. A decoration placed with it costs
    // nothing and earns no experience, while a bought one pays its experience at once.
    if (Find(urlParams, "from_sklad") == nullptr) {
        LocalServer::changePlayerCoins(-decor.cost);
        LocalServer::changePlayerXP(decor.exp_reward);
    }
    engine::JSONNode product = ProductStart(id, urlParams);
    product.Add("build_ts", LocalServer::getCurrentTimestamp());
    product.Add("type", decor.type);
    product.Add("sname", sname);
    AddCorner(product, urlParams);
    LocalServer::map->changeItem(id, Placed(id, sname, urlParams));
    LocalServer::addEvent(sname, "buy", 1);
    return Bought(product);
}

// Places a building whose price and construction time depend on how many copies the map already
// counts.
engine::JSONNode ShopController::buy_building(const Params& urlParams) {
    if (!HasPlacement(urlParams)) {
        return engine::JSONNode::Object();
    }
    LocalServer::init();
    const std::string& sname = *Find(urlParams, "sname");
    const ShopItem building = getShopItem(sname);
    // The lowest free number: a tenth copy is "_10", never a standing one's id.
    const std::string id = sname + "_" + std::to_string(LocalServer::map->countBuildingNextIndex(sname));
    // Must be counted before changeItem stores the new record, or the building would count itself
    // and take the next copy's price and time.
    const int copies = LocalServer::map->countSameItems(sname, false);
    const std::vector<int>& times = building.construction_time;
    // Times of 60 and 300 give the first copy 60 seconds and a later one 300. When the list has no
    // time for the copy the wait is 0, and build_complete_ts equals now.
    const int construction = copies == 0 ? (times.empty() ? 0 : times[0]) : (times.size() >= 2 ? times[1] : 0);
    const int price = copies == 1 ? building.cost2 : copies == 2 ? building.cost3 : building.cost;
    const bool fromInventory = Find(urlParams, "from_sklad") != nullptr;
    if (!fromInventory) {
        LocalServer::changePlayerCoins(-price);
    }
    const int now = LocalServer::getCurrentTimestamp();
    LocalPlayerMapItem item = Placed(id, sname, urlParams);
    // Two separate clocks start from the same now: ts for production and build_complete_ts for
    // construction.
    item.ts = now + building.settings.produce_time;
    item.lvl = 1;
    item.build_complete_ts = now + construction;
    LocalServer::map->changeItem(id, item);

    engine::JSONNode product = ProductStart(id, urlParams);
    product.Add("ts", item.ts);
    product.Add("type", building.type);
    product.Add("lvl", 1);
    product.Add("build_complete_ts", item.build_complete_ts);
    product.Add("sname", sname);
    if (fromInventory) {
        product.Add("build_complete", 1);
        product.Add("complete", 1);
    }
    AddCorner(product, urlParams);
    LocalServer::addEvent(sname, "buy", 1);
    LocalServer::addEvent(sname, "place_on_map", 1);
    LocalServer::addEvent(sname, "have_on_map", 1);
    LocalServer::addEvent(sname, "place_on_map_new", 1);
    return Bought(product);
}

// Places an animal at level 1. Its ts is the moment of purchase, not a finish time as with trees
// and seeds.
engine::JSONNode ShopController::buy_animal(const Params& urlParams) {
    if (!HasPlacement(urlParams)) {
        return engine::JSONNode::Object();
    }
    LocalServer::init();
    const std::string& sname = *Find(urlParams, "sname");
    const ShopItem animal = getShopItem(sname);
    const std::string id = generateId();
    const int now = LocalServer::getCurrentTimestamp();
    LocalServer::changePlayerCoins(-animal.cost);
    engine::JSONNode product = ProductStart(id, urlParams);
    product.Add("ts", now);
    product.Add("type", animal.type);
    product.Add("lvl", 1);
    product.Add("sname", sname);
    AddCorner(product, urlParams);
    LocalPlayerMapItem item = Placed(id, sname, urlParams);
    item.ts = now;
    item.lvl = 1;
    LocalServer::map->changeItem(id, item);
    LocalServer::addEvent(sname, "buy", 1);
    return Bought(product);
}
