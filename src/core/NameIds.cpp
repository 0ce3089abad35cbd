// Name id grammar, kind tests, catalogue queries, weighted draws and the
// display computations of MainManager.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/core/Item.h"
#include "src/core/MainManager.h"
#include "src/core/SpeedupDataMapObjects.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/social/ParcelOpenUIBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/adventure/OutmapAdventureCollections.h"
#include "src/outmap/wheel/OutmapFortuneWheelBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/services/TextUtil.h"


namespace {
// Compares whole strings, so a type or id must match exactly; a shared prefix is not enough.
bool OneOf(std::string_view value, std::initializer_list<std::string_view> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Checks only the length, not that the id really begins with the prefix. An id no longer than
// `length` gives an empty view, where substr would throw for a shorter one. The view points into
// the caller's string.
std::string_view AfterPrefix(std::string_view id, std::size_t length) {
    return id.size() > length ? id.substr(length) : std::string_view{};
}

// The outer-map features that keep their own unlock requirement.
struct UnlockOwner {
    std::string_view name_id;
    // Called at lookup time, so the constexpr table holds no requirement of its own and each query
    // gets the feature's current answer.
    std::optional<UnlockUIBehaviour::Info> (*requirement)();
};
constexpr UnlockOwner kUnlockOwners[] = {
    {"outmap_market_stand", &MarketStandBehaviour::UnlockRequirement},
    {"outmap_newspaper", &NewspaperUIBehaviour::UnlockRequirement},
    {"outmap_mine", &OutmapMineBehaviour::UnlockRequirement},
    {"outmap_adventure_collections", &OutmapAdventureCollections::UnlockRequirement},
    {"outmap_fortune_wheel", &OutmapFortuneWheelBehaviour::UnlockRequirement},
    {"outmap_storybook", &OutmapStorybookBehaviour::UnlockRequirement},
    {"outmap_ship_orders", &ShipOrdersBehaviour::UnlockRequirement},
    {"outmap_parcel", &ParcelOpenUIBehaviour::UnlockRequirement},
    {"outmap_coop_house", &CoopHouseBehaviour::UnlockRequirement},
    {"outmap_dirigible", &DirigibleBehaviour::UnlockRequirement},
};

// The feature that keeps the id's requirement itself, if any.
const UnlockOwner* OwnerOf(std::string_view name_id) {
    for (const UnlockOwner& owner : kUnlockOwners) {
        if (owner.name_id == name_id) {
            return &owner;
        }
    }
    return nullptr;
}
}  // namespace

std::string MainManager::GetNameType(std::string_view name_id) {
    if (name_id.empty()) {
        engine::Log::Warning("GetNameType: empty name id");
        return {};
    }
    // Without a separator, find returns npos and substr takes everything, so such an id is its own
    // type. With S as the separator, "aSbS3" gives "a".
    return std::string(name_id.substr(0, name_id.find(TYPE_SEPARATOR)));
}

std::string MainManager::GetSubNameType(std::string_view name_id) {
    const auto first = name_id.find(TYPE_SEPARATOR);
    if (first == std::string_view::npos) {
        return {};
    }
    // Cuts between the first and second separators, or to the end when there is no second one:
    // with S as the separator, "aSbS3" and "aSb" both give "b".
    const std::string_view rest = name_id.substr(first + 1);
    return std::string(rest.substr(0, rest.find(TYPE_SEPARATOR)));
}

int MainManager::GetNameIndex(std::string_view name_id) {
    const auto last = name_id.rfind(TYPE_SEPARATOR);
    const std::string_view text = last == std::string_view::npos ? name_id : name_id.substr(last + 1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole last segment must be a number: "12" gives 12, while "12x", an empty segment or an
    // overflowing number gives 0. Callers therefore can't tell a real index 0 from a failed parse.
    if (ec != std::errc() || ptr != text.data() + text.size()) {
        return 0;
    }
    return value;
}

std::string MainManager::GetNameId(std::string_view name, int id) {
    return std::string(name) + std::string(TYPE_SEPARATOR) + std::to_string(id);
}

bool MainManager::IsNameType(std::string_view name_id, const std::vector<std::string_view>& name_types) {
    // A plain prefix test that ignores separators, so a type also matches longer types beginning
    // with the same letters. IsAnyDecoration and GetSize compare the exact type instead.
    return std::any_of(name_types.begin(), name_types.end(),
                       [&](std::string_view type) { return name_id.starts_with(type); });
}

bool MainManager::StringEquals(std::string_view value, const std::vector<std::string_view>& values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

bool MainManager::IsShortNameIdEqual(std::string_view short_name_id, std::string_view name_id) {
    return short_name_id.empty() || name_id.starts_with(short_name_id);
}

std::string MainManager::GetTreeNameId(std::string_view fruitNameID) {
    // Swaps one prefix for another by length alone and carries the rest of the id over unchanged.
    // An id no longer than the fruit prefix gives the bare tree type.
    return std::string(TYPE_TREE) + std::string(AfterPrefix(fruitNameID, TYPE_FRUIT.size()));
}

std::string MainManager::GetAnimalHouseNameId(std::string_view rareAnimalNameID) {
    return std::string(TYPE_ANIMAL_HOUSE) + std::string(AfterPrefix(rareAnimalNameID, TYPE_RARE_ANIMAL.size()));
}

std::string MainManager::GetRareAnimalNameId(std::string_view animalHouseNameId) {
    // Undoes GetAnimalHouseNameId, provided that the id carries the animal house prefix.
    return std::string(TYPE_RARE_ANIMAL) + std::string(AfterPrefix(animalHouseNameId, TYPE_ANIMAL_HOUSE.size()));
}

bool MainManager::IsCurrency(std::string_view name_id) {
    return OneOf(name_id, {NAME_ID_COIN, NAME_ID_RUBY, NAME_ID_TOKEN_PET, NAME_ID_TROPHIE, NAME_ID_ENVELOP,
                           NAME_ID_DIRIGIBLE_YELLOW_STAR, NAME_ID_DIRIGIBLE_PINK_STAR, NAME_ID_DIRIGIBLE_BLUE_STAR,
                           NAME_ID_BALLOON_SELLER_CURRENCY, NAME_ID_POSTMAN_CURRENCY,
                           NAME_ID_SEASON_EVENT_FROM_BOARD_ORDERS_CURRENCY, NAME_ID_SEASON_EVENT_FROM_TREES_CURRENCY});
}

bool MainManager::IsExtraDropCurrency(std::string_view name_id) {
    // Both ids are also in IsCurrency's list, so an extra drop currency counts as a currency too;
    // keep the two lists in step.
    return OneOf(name_id, {NAME_ID_SEASON_EVENT_FROM_BOARD_ORDERS_CURRENCY, NAME_ID_SEASON_EVENT_FROM_TREES_CURRENCY});
}

bool MainManager::IsTopPanelItem(std::string_view name_id) {
    return OneOf(name_id, {NAME_ID_COIN, NAME_ID_RUBY, NAME_ID_TOKEN_PET, NAME_ID_XP});
}

bool MainManager::IsConsumable(std::string_view name_id) {
    return OneOf(name_id, {NAME_ID_SPEED_FEED, NAME_ID_SPEED_GROW, NAME_ID_FERTILIZER});
}

bool MainManager::IsAnyDecoration(std::string_view name_id) {
    // Returns early because GetNameType would log a warning for an empty id.
    if (name_id.empty()) {
        return false;
    }
    return OneOf(GetNameType(name_id),
                 {TYPE_DECORATION, TYPE_DECORATION_TILE, TYPE_DECORATION_LIFETIME, TYPE_CHEST_GIFT, TYPE_FENCE});
}

engine::Vector2Int MainManager::GetSize(std::string_view name_id) {
    // A size registered through AddSize wins over the defaults by type below, so this lookup must
    // come first.
    if (const auto it = m_Sizes.find(std::string(name_id)); it != m_Sizes.end()) {
        return it->second;
    }
    if (name_id.empty()) {
        return {0, 0};
    }
    const std::string type = GetNameType(name_id);
    if (OneOf(type, {TYPE_PRODUCTION, TYPE_STORAGE, TYPE_AUTO_BUILDING, TYPE_ANIMAL_HOUSE})) {
        return {4, 4};
    }
    if (OneOf(type, {TYPE_DECORATION, TYPE_DECORATION_TILE, TYPE_DECORATION_LIFETIME, TYPE_CHEST_GIFT, NAME_ID_FIELD,
                     TYPE_TREE, TYPE_ANIMAL, TYPE_RARE_ANIMAL, TYPE_HURDLE, TYPE_CHEST, TYPE_SANCTUARY_ANIMAL})) {
        return {2, 2};
    }
    if (OneOf(type, {TYPE_SIGN, TYPE_VISITOR, TYPE_SANCTUARY_HURDLE})) {
        return {1, 1};
    }
    if (type == TYPE_FENCE) {
        return {1, 3};
    }
    if (type == TYPE_GRASS) {
        // A zone number outside the zone list has no footprint.
        const std::string sub = GetSubNameType(name_id);
        // Grass takes its footprint from the zone numbered in the second segment. The text must be
        // a number to its last character, and the sign is tested before the cast to size_t, which
        // would turn a negative zone into a huge index.
        int zone = -1;
        const auto [ptr, ec] = std::from_chars(sub.data(), sub.data() + sub.size(), zone);
        const auto& zones = GrassBehaviour::GrassCoords::grassCoords;
        if (ec == std::errc() && ptr == sub.data() + sub.size() && zone >= 0 &&
            static_cast<std::size_t>(zone) < zones.size()) {
            return zones[static_cast<std::size_t>(zone)].size;
        }
        return {0, 0};
    }
    return {0, 0};
}

// The first registration of an id stays: try_emplace ignores a later size for the same id.
void MainManager::AddSize(const std::string& name_id, engine::Vector2Int size) { m_Sizes.try_emplace(name_id, size); }

int MainManager::GetSpeedupCostByTime(std::string_view name_id, int leftTime) {
    const std::string type = name_id.empty() ? std::string() : GetNameType(name_id);
    // Outer-map ids other than the mine take a price from their own feature, whatever the time
    // left, and need no speedup config. The mine is let through because its price is in the
    // config's tables. An id that the fishing spots don't price costs 0.
    if (type == TYPE_OUTMAP && name_id != NAME_ID_MINE) {
        if (name_id == NAME_ID_ISLAND_TREASURE) {
            return TreasureIslandBehaviour::treasureSpeedupCost();
        }
        return FishingSpotBehaviour::SpeedupCost(name_id).value_or(0);
    }
    if (!speedupCostConfig) {
        return 0;
    }
    const std::vector<SpeedupItemDataMapObjects>* table = nullptr;
    if (type == TYPE_PLANT) {
        table = &speedupCostConfig->crops;
    } else if (type == TYPE_TREE) {
        table = &speedupCostConfig->trees;
    } else if (type == TYPE_ANIMAL) {
        table = &speedupCostConfig->animals;
    } else if (type == TYPE_RARE_ANIMAL) {
        table = &speedupCostConfig->pets;
    } else if (type == TYPE_PRODUCT) {
        table = &speedupCostConfig->recipes;
    } else if (name_id == NAME_ID_MINE) {
        table = &speedupCostConfig->mine;
    }
    if (table == nullptr) {
        return 0;
    }
    // Table rows are in minutes and the division drops the remaining seconds, so 119 seconds count
    // as 1 minute.
    const int minutes = leftTime / 60;
    int best = 0;
    int cost = 0;
    // `best` holds the highest row boundary accepted so far. A row with from <= minutes < to sets
    // it beyond `minutes`, so no row that has already ended can replace it, whatever the table
    // order. Past all rows, the one ending last gives the cost. With rows 0-10 costing 2 and 10-30
    // costing 5, 900 seconds are 15 minutes and cost 5; 45 minutes also cost 5. A time before the
    // first row costs 0.
    for (const auto& row : *table) {
        if (row.from <= minutes) {
            if (minutes < row.to) {
                best = row.to;
                cost = row.value;
            }
            if (best <= row.from) {
                best = row.from;
                cost = row.value;
            }
        }
        if (row.to <= minutes && best <= row.to) {
            best = row.to;
            cost = row.value;
        }
    }
    return cost;
}

std::vector<std::string> MainManager::GetRecipeListForProduction(const std::string& buildingSname) {
    // Supplies the running event's recipes; the other overload does the merging and uses only its
    // arguments and the catalogue maps.
    return GetRecipeListForProduction(buildingSname, SeasonEventManager::ActiveEventRecipeList());
}

std::vector<std::string> MainManager::GetRecipeListForProduction(
    const std::string& buildingSname, const std::optional<std::vector<std::string>>& eventRecipes) {
    const auto visible = buildings_products.find(buildingSname);
    // Without an event list, the visible recipes are returned in their stored order, with no
    // sorting.
    if (!eventRecipes) {
        return visible != buildings_products.end() ? visible->second : std::vector<std::string>{};
    }
    std::vector<std::string> list = visible != buildings_products.end() ? visible->second : std::vector<std::string>{};
    const auto hidden = buildings_products_hidden.find(buildingSname);
    if (hidden == buildings_products_hidden.end()) {
        return list;
    }
    // An event recipe is added only if this building lists it as hidden, so recipes of other
    // buildings are left out, and only if it isn't in the list yet, which also drops repeats
    // within the event list.
    for (const std::string& recipe : *eventRecipes) {
        if (recipe.empty() || std::find(hidden->second.begin(), hidden->second.end(), recipe) == hidden->second.end() ||
            std::find(list.begin(), list.end(), recipe) != list.end()) {
            continue;
        }
        list.push_back(recipe);
    }
    // The sort is stable, so recipes of equal level keep their order, with the visible ones ahead
    // of those the event added.
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return CompareRecipeList(a, b) < 0; });
    return list;
}

// Three-way comparison: a negative result puts recipe1 first. Empty ids go last, and known recipes
// are ordered by rising level.
int MainManager::CompareRecipeList(const std::string& recipe1, const std::string& recipe2) {
    if (recipe1.empty() || recipe2.empty()) {
        return recipe1.empty() == recipe2.empty() ? 0 : (recipe1.empty() ? 1 : -1);
    }
    const auto a = products_info.find(recipe1);
    const auto b = products_info.find(recipe2);
    const bool hasA = a != products_info.end();
    const bool hasB = b != products_info.end();
    if (!hasA || !hasB) {
        // An id missing from products_info sorts ahead of a known one, the reverse of how an empty
        // id is treated. Two missing ids count as equal.
        return hasA == hasB ? 0 : (hasA ? 1 : -1);
    }
    return a->second.lvl < b->second.lvl ? -1 : (a->second.lvl > b->second.lvl ? 1 : 0);
}

std::vector<std::string> MainManager::GetProductsUnlocked(int lvl) {
    std::vector<std::string> ids;
    for (const std::string& id : productsOrder) {
        const auto it = products_info.find(id);
        // Matches the level exactly, so the result is what opens at `lvl`, not everything open by
        // then. Ids without a product record are skipped, and the catalogue order is kept.
        if (it != products_info.end() && !it->second.isHidden && it->second.lvl == lvl) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::optional<UnlockUIBehaviour::Info> MainManager::OutmapUnlockInfo(const std::string& name_id) {
    if (name_id == NAME_ID_ADVENTURE_PERK_STORE) {
        return std::nullopt;
    }
    // A feature that keeps its own requirement answers alone, also with none.
    if (const UnlockOwner* owner = OwnerOf(name_id)) {
        return owner->requirement();
    }
    // Unlike the owners above, a fishing lookup with no answer falls through to the general unlock
    // table.
    if (auto spot = FishingSpotBehaviour::UnlockRequirement(name_id)) {
        return spot;
    }
    const auto it = outmap_unlocks_info.find(name_id);
    if (it != outmap_unlocks_info.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::optional<MainManager::Item> MainManager::GetItem(const std::vector<Item>& items, std::string_view name_id) {
    for (const Item& item : items) {
        if (item.name_id == name_id) {
            // Returns a copy of the first match, so changing it doesn't affect the list.
            return item;
        }
    }
    return std::nullopt;
}

int MainManager::RandomRange(int min, int max) {
    // Both ends are inclusive. An empty or reversed range gives `min` without using up a draw, so
    // an injected source is not called for it.
    if (max <= min) {
        return min;
    }
    if (state.catalogue.randomSource) {
        // Clamping keeps an injected source within the requested range, which GenerateRandomItems
        // relies on when it uses the draw as an index.
        return std::clamp(state.catalogue.randomSource(min, max), min, max);
    }
    // Each thread seeds its own generator once, on its first draw, so threads share no generator
    // state.
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(min, max)(generator);
}

void MainManager::SetRandomSource(std::function<int(int, int)> source) {
    // Passing an empty function brings back the built-in generator.
    state.catalogue.randomSource = std::move(source);
}

// Treats the entries as percentages and returns the first index whose running sum reaches a draw
// from 1 to 100. With {20, 30}, a draw of 45 passes 20 and stops at 50, giving index 1; a draw of
// 51 or more gives -1, meaning nothing was won. Sums beyond 100 leave the later entries out of
// reach, and a weight of 0 is never chosen.
int MainManager::Roll(const std::vector<int>& intervals) {
    const int draw = RandomRange(1, 100);
    // Wider than int so that adding up large weights can't overflow.
    long long sum = 0;
    for (std::size_t i = 0; i < intervals.size(); ++i) {
        sum += intervals[i];
        if (sum >= draw) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<std::string> MainManager::Roll(const std::vector<Item>& name_id_interval) {
    std::vector<int> weights;
    weights.reserve(name_id_interval.size());
    for (const Item& item : name_id_interval) {
        // An item's amount serves here as its percentage, not as a quantity to hand out. The
        // weights keep the list's order, so the rolled index leads straight back to the item.
        weights.push_back(item.amount());
    }
    const int index = Roll(weights);
    if (index < 0) {
        return std::nullopt;
    }
    return name_id_interval[static_cast<std::size_t>(index)].name_id;
}

std::optional<MainManager::Item> MainManager::RollItem(const std::vector<Item>& name_id_interval, int count) {
    // A single draw yields at most one item; a miss leaves the list empty and becomes nullopt.
    std::vector<Item> items = RollItems(name_id_interval, 1, count);
    if (items.empty()) {
        return std::nullopt;
    }
    return items.front();
}

std::vector<MainManager::Item> MainManager::RollItems(const std::vector<Item>& name_id_interval, int repeats,
                                                      int count) {
    // The map iterates in key order, so this list remembers the order in which ids were first
    // drawn.
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (int i = 0; i < repeats; ++i) {
        const auto id = Roll(name_id_interval);
        if (!id) {
            // A miss uses up its repeat without a new draw, so the total can be less than repeats
            // times count.
            continue;
        }
        auto [it, inserted] = counts.try_emplace(*id, 0);
        if (inserted) {
            order.push_back(*id);
        }
        // Repeated hits merge into one item: three hits on the same id with a count of 2 give a
        // single item of 6.
        it->second += count;
    }
    std::vector<Item> items;
    for (const std::string& id : order) {
        items.emplace_back(id, counts[id]);
    }
    return items;
}

std::vector<MainManager::Item> MainManager::GenerateRandomItems(const std::vector<std::string>& name_ids, int item_min,
                                                                int item_max, int count_min, int count_max) {
    std::vector<Item> items;
    // Needed because RandomRange(0, -1) would return 0, and indexing an empty list with it is
    // undefined.
    if (name_ids.empty()) {
        return items;
    }
    // The count limits set how many entries are made, while the item limits set the amount in
    // each. Ids are drawn independently, so one id can appear in several entries.
    const int number = RandomRange(count_min, count_max);
    for (int i = 0; i < number; ++i) {
        const auto index = static_cast<std::size_t>(RandomRange(0, static_cast<int>(name_ids.size()) - 1));
        items.emplace_back(name_ids[index], RandomRange(item_min, item_max));
    }
    return items;
}

// A stepped reward that grows more slowly as the sum rises: 100 gives 5, 400 gives 10 and 1000
// gives 11. The steps come from integer division, so 399 still gives 9.
int MainManager::GetCurrencyCount(int sum) {
    if (sum < 100) {
        return 5;
    }
    if (sum <= 400) {
        return 5 + (sum - 100) / 60;
    }
    if (sum <= 1000) {
        return 10 + (sum - 400) / 400;
    }
    // Dividing as integers first means only full hundreds count. For 1699 that is 16, whose log2
    // is 4, giving 11; 1700 has 17, which rounds up to 5 and gives 12.
    return 7 + static_cast<int>(std::ceil(std::log2(static_cast<double>(sum / 100))));
}

std::string MainManager::GetReadableUID(std::string_view uid) {
    std::string text(uid);
    // Only lengths of 10 and 6 are split in half: "1234567890" becomes "12345-67890" and "123456"
    // becomes "123-456". Other lengths come back unchanged.
    if (text.size() == 10) {
        text.insert(5, "-");
    } else if (text.size() == 6) {
        text.insert(3, "-");
    }
    return text;
}

std::string MainManager::VersionString(int code, bool isLong) {
    const std::size_t places = isLong ? 4 : 3;
    std::string digits = std::to_string(code < 0 ? 0 : code);
    if (digits.size() < places) {
        // Zero padding ensures a digit for each part, so 7 becomes "007" and then "0.0.7".
        digits.insert(0, places - digits.size(), '0');
    }
    const std::size_t head = digits.size() - (places - 1);
    std::string text = digits.substr(0, head);
    for (std::size_t i = head; i < digits.size(); ++i) {
        text += '.';
        text += digits[i];
    }
    return text;
}

std::vector<std::string> MainManager::StringSplit(std::string_view value, int count) {
    std::vector<std::string> pieces;
    // `count` is the length of a piece, not the number of pieces: "abcde" with 2 gives "ab", "cd"
    // and "e". A count of 0 would never advance the loop below, so the text is returned whole.
    if (count <= 0) {
        pieces.emplace_back(value);
        return pieces;
    }
    // A length that is a multiple of count gives no extra empty piece.
    for (std::size_t i = 0; i < value.size(); i += static_cast<std::size_t>(count)) {
        pieces.emplace_back(value.substr(i, static_cast<std::size_t>(count)));
    }
    return pieces;
}

std::string MainManager::GetDesktopText(std::string_view name, std::string_view fileFormat) {
    // The desktop folder of the user's home, as desktop systems name it.
    const char* home = std::getenv("HOME");
    // A path can't be built from a null pointer, so a missing HOME becomes an empty string and the
    // result is relative to the working directory. Only the text of the path is made; no folder is
    // created or checked.
    const std::filesystem::path desktop = std::filesystem::path(home != nullptr ? home : "") / "Desktop";
    return (desktop / (std::string(name) + "." + std::string(fileFormat))).string();
}

engine::Vector2 MainManager::GetSize(const engine::RectTransform& rt) { return TextUtil::GetSize(rt); }

void MainManager::LogDuplicateNameId(const std::string& name_id) {
    // Only reports the duplicate; what happens to the record is left to the caller.
    engine::Log::Error("Уже содержит ", name_id);
}
