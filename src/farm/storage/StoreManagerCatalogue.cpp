// The catalogue as a whole: its order, what the shop leaves out, levels,
// unlocks and the prices that are not a kind's own purchase price.
#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/LimitsManager.h"
#include "src/core/MainManager.h"
#include "src/core/MaterialInfo.h"
#include "src/core/Settings.h"
#include "src/events/season/OutmapSeasonEventType2Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/UnlockUIBehaviourInfo.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

namespace {

// A record's keys in catalogue order: sorted by the given ordering, which is
// a strict weak ordering, so std::stable_sort keeps equal ones as listed.
template <typename Map, typename Less>
std::vector<std::string> SortedKeys(const Map& records, const std::vector<std::string>& listed, Less less) {
    // Each key once, where it is first listed; the seen set keeps a long
    // catalogue from searching every key taken so far.
    std::vector<std::string> keys;
    // The views point into the strings of listed, not of keys, so they stay valid when keys grows
    // and reallocates.
    std::unordered_set<std::string_view> seen;
    for (const std::string& key : listed) {
        // Ids without a record are dropped here, which is what lets the comparison below use at()
        // without throwing.
        if (records.count(key) != 0 && seen.insert(key).second) {
            keys.push_back(key);
        }
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const std::string& a, const std::string& b) { return less(records.at(a), records.at(b)); });
    return keys;
}

// The hide key wins over visible when a row has both, and any value but "no" hides it. A row with
// neither key counts as hidden, because visible defaults to 0.
bool IsOffered(const engine::JSONNode& row) {
    if (row.HasKey("hide")) {
        return row["hide"].Value() == "no";
    }
    return JSONUtilities::GetIntFromJson(row, "visible", 0) != 0;
}

// The fallback lets callers mark a missing record in their own way: GetLevel passes -1, info
// passes the minimum found so far.
template <typename Map>
int LevelIn(const Map& records, const std::string& id, int fallback) {
    const auto it = records.find(id);
    return it != records.end() ? it->second.GetLvl() : fallback;
}

// The level an outer-map feature opens at; 1 without unlock information.
int OutmapLevel(const std::string& feature) {
    const auto unlock = MainManager::OutmapUnlockInfo(feature);
    return unlock ? unlock->lvl : 1;
}

// Reached from GetLevel when no record gave a level. Ids that are features rather than catalogue
// entries get their opening level here, and whatever remains counts as open from level 1.
int FallbackLevel(std::string_view id) {
    if (id == "visitors") {
        return MainManager::settings ? MainManager::settings->visitors.start_level : 1;
    }
    if (id == "group_fish") {
        return OutmapLevel("outmap_fishing");
    }
    if (id == "outmap_mine") {
        return OutmapLevel("outmap_mine");
    }
    if (id == "outmap_ship_orders") {
        return OutmapLevel("outmap_ship_orders");
    }
    return 1;
}

}  // namespace

// Rebuilds the whole catalogue in a fixed order: filter the rows, let each reader fill its
// records, convert the names, then sort the keys. The sort needs both the finished records and the
// converted ids, so neither step can move behind it.
void StoreManager::info(const engine::JSONNode& shopProducts) {
    // The readers of each kind; a mine building is never a catalogue entry.
    engine::JSONNode rows = engine::JSONNode::Array();
    std::vector<std::string> listed;
    std::vector<std::string> hiddenIds;
    int minRare = 2147483647;
    // Anything but an array leaves rows empty; the readers still run and the old catalogue is
    // emptied.
    if (shopProducts.IsArray()) {
        for (const auto& [unused, row] : shopProducts.Children()) {
            if (!row.IsObject()) {
                continue;
            }
            const std::string sname = row["sname"].Value();
            if (sname.empty() || sname == "building_mine") {
                continue;
            }
            const std::string type = row["type"].Value();
            static constexpr std::string_view kTypes[] = {"plants",      "trees",         "animals",
                                                          "rareanimals", "rarebuildings", "buildings",
                                                          "decorations", "chestgift"};
            if (std::find(std::begin(kTypes), std::end(kTypes), type) == std::end(kTypes)) {
                continue;
            }
            rows.Add(row.Clone());
        }
    }
    SetDecorationsInfo(rows);
    SetTreesInfo(rows);
    SetHousesInfo(rows);
    SetPlantsInfo(rows);
    SetProductionsInfo(rows);
    SetAnimalsInfo(rows);
    // The client names exist only now: the readers above listed the
    // automatic buildings and limited-life decorations the conversion consults.
    for (const auto& [unused, row] : rows.Children()) {
        const std::string id = WWWManager::GetNameId_Client(row["sname"].Value());
        listed.push_back(id);
        // One row that is not offered is enough to hide an id, even if another row with the same
        // id is offered. The search keeps each hidden id in the list once.
        if (!IsOffered(row) && std::find(hiddenIds.begin(), hiddenIds.end(), id) == hiddenIds.end()) {
            hiddenIds.push_back(id);
        }
        const std::string type = row["type"].Value();
        if (type == "rareanimals") {
            // A row whose record is missing falls back to the current minimum and so leaves it
            // unchanged. Without a single rare record the result stays at the largest int.
            minRare = std::min(minRare, LevelIn(rareAnimals_info, id, minRare));
        } else if (type == "rarebuildings") {
            minRare = std::min(minRare, LevelIn(animalHouses_info, id, minRare));
        }
    }
    const auto byCatalogue = [](const auto& a, const auto& b) { return Compare(a, b) < 0; };
    const auto byTime = [](const auto& a, const auto& b) { return CompareWithTime(a, b) < 0; };
    Order sorted;
    sorted.plants = SortedKeys(plants_info, listed, byTime);
    sorted.trees = SortedKeys(trees_info, listed, byCatalogue);
    sorted.animals = SortedKeys(animals_info, listed, byCatalogue);
    sorted.rareAnimals = SortedKeys(rareAnimals_info, listed, byCatalogue);
    sorted.productions = SortedKeys(productions_info, listed, byCatalogue);
    sorted.animalHouses = SortedKeys(animalHouses_info, listed, byCatalogue);
    sorted.decorations = SortedKeys(decorations_info, listed, byCatalogue);
    sorted.chestgifts = SortedKeys(chestgifts_info, listed, byCatalogue);
    // A comparison that is always false makes all entries equal, so the stable sort leaves the
    // automatic buildings in the order of the rows.
    sorted.autoBuildings = SortedKeys(autoBuildings_info, listed, [](const auto&, const auto&) { return false; });
    // The orders are built aside and moved in together, after the last sort has read the records.
    order = std::move(sorted);
    hidden = std::move(hiddenIds);
    minRareAnimalsLevel = minRare;
    // Whatever was derived from the old catalogue no longer holds.
    state.derived.clear();
}

// Keeps the list made for a key until info clears the cache; an empty list is kept too and is not
// made again. The returned reference points into that cache, so it must not be held across a call
// to info.
const std::vector<std::string>& StoreManager::Derived(std::string_view key,
                                                      const std::function<std::vector<std::string>()>& make) {
    if (const auto found = state.derived.find(key); found != state.derived.end()) {
        return found->second;
    }
    // The list is finished before the cache is touched, so make may itself call Derived for
    // another key. No iterator from the lookup above is used afterwards.
    std::vector<std::string> made = make();
    return state.derived.insert_or_assign(std::string(key), std::move(made)).first->second;
}

void StoreManager::LogDuplicateRecord(const std::string& name_id) {
    engine::Log::Error("StoreManager: the catalogue lists ", name_id, " again; its first record stays");
}

// Orders by level, then by the first item of each price; further items are not looked at. At level
// 5, a price of 900 coins comes before one of 10 rubies, and that before an entry with no price,
// while any level 4 entry comes before all three.
int StoreManager::Compare(int lvlA, const std::vector<MainManager::Item>& priceA, int lvlB,
                          const std::vector<MainManager::Item>& priceB) {
    if (lvlA != lvlB) {
        return lvlA < lvlB ? -1 : 1;
    }
    // Front() needs a non-empty list, so missing prices are settled first: two are equal, and a
    // single one goes last.
    if (priceA.empty() || priceB.empty()) {
        if (priceA.empty() && priceB.empty()) {
            return 0;
        }
        return priceA.empty() ? 1 : -1;
    }
    const MainManager::Item& a = priceA.front();
    const MainManager::Item& b = priceB.front();
    if (a.name_id != b.name_id) {
        const bool rubyA = a.name_id == MainManager::NAME_ID_RUBY;
        const bool rubyB = b.name_id == MainManager::NAME_ID_RUBY;
        // Only one side is in rubies here, and that side goes later whatever the amounts.
        if (rubyA != rubyB) {
            return rubyA ? 1 : -1;
        }
        // Two other currencies: by name, so that the order stays transitive.
        return a.name_id < b.name_id ? -1 : 1;
    }
    if (a.amount() != b.amount()) {
        return a.amount() < b.amount() ? -1 : 1;
    }
    return 0;
}

std::vector<std::string> StoreManager::animalsFullNameIds() {
    std::vector<std::string> ids;
    for (const std::string& id : order.animals) {
        ids.push_back(BaseAnimalBehaviour::FullNameId(id, AnimalAge::Adult));
    }
    return ids;
}

// The order of the appended groups is the order callers receive. Gift chests and automatic
// buildings are not included. With full set, the field comes first and animals appear under their
// adult names instead of their plain ids.
std::vector<std::string> StoreManager::GetAllNameIds(bool full) {
    std::vector<std::string> ids;
    if (full) {
        ids.emplace_back("field");
    }
    const auto append = [&ids](const std::vector<std::string>& keys) { ids.insert(ids.end(), keys.begin(), keys.end()); };
    append(order.plants);
    append(order.trees);
    append(full ? animalsFullNameIds() : order.animals);
    append(order.productions);
    append(order.decorations);
    append(order.rareAnimals);
    append(order.animalHouses);
    return ids;
}

// Removes the hidden ids in place and keeps the order of the rest. With a and b hidden and b on
// the running event's crop list, a, b, c becomes b, c.
void StoreManager::Hide(std::vector<std::string>& list, bool checkSeasonEventAgro) {
    // A running type-2 season event offers its crops though the catalogue hides them.
    const std::vector<std::string>* offered = nullptr;
    // Each holder is tested before it is read, so a missing event, an inactive one or one without
    // a crop list leaves offered null and the plain hidden list applies.
    if (checkSeasonEventAgro && OutmapSeasonEventType2Behaviour::m_Data &&
        OutmapSeasonEventType2Behaviour::m_Data->IsActive() && SeasonEventManager::eventType2Data &&
        SeasonEventManager::eventType2Data->agroList) {
        offered = &*SeasonEventManager::eventType2Data->agroList;
    }
    std::erase_if(list, [&](const std::string& id) {
        if (std::find(hidden.begin(), hidden.end(), id) == hidden.end()) {
            return false;
        }
        return offered == nullptr || std::find(offered->begin(), offered->end(), id) == offered->end();
    });
}

// The category of the id decides which records are asked. A level of -1 stands for "not found"
// throughout, both for an unknown category and for a known one without a record, and is turned
// into a fallback level only at the end.
int StoreManager::GetLevel(std::string_view name_id) {
    const std::string id(name_id);
    const std::string category = MainManager::GetNameType(id);
    constexpr int kNone = -1;
    int level = kNone;
    if (category == "production") {
        // A production has a level for each price step; the first one is when it can first be had.
        if (auto it = productions_info.find(id); it != productions_info.end() && !it->second.costs.empty()) {
            level = it->second.costs.front().lvl;
        }
    } else if (category == "decoration" || category == "decorationtile" || category == "decorationlifetime" ||
               category == "fence") {
        level = LevelIn(decorations_info, id, kNone);
    } else if (category == "chestgift") {
        level = LevelIn(chestgifts_info, id, kNone);
    } else if (category == "rareanimal") {
        level = LevelIn(rareAnimals_info, id, kNone);
    } else if (category == "animal") {
        level = LevelIn(animals_info, id, kNone);
    } else if (category == "animalhouse") {
        level = LevelIn(animalHouses_info, id, kNone);
    } else if (category == "tree") {
        level = LevelIn(trees_info, id, kNone);
    } else if (category == "agro") {
        level = LevelIn(plants_info, id, kNone);
    } else if (category == "fruit") {
        std::string tree = id;
        // A fruit takes the level of its tree, so "fruit_apple" is looked up as "tree_apple". The
        // search goes on 4 characters further because "tree", now standing there, is that long.
        for (std::size_t at = tree.find("fruit"); at != std::string::npos; at = tree.find("fruit", at + 4)) {
            tree.replace(at, 5, "tree");
        }
        level = LevelIn(trees_info, tree, kNone);
    } else if (category == "recipe") {
        if (auto it = MainManager::products_info.find(id); it != MainManager::products_info.end()) {
            level = it->second.lvl;
        }
    } else if (category == "material") {
        // Ores open with the mine, fish with the fishing spots; products by
        // their first known animal.
        const auto& mined = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::mineResourceList;
        if (mined && std::find(mined->begin(), mined->end(), id) != mined->end()) {
            level = OutmapLevel("outmap_mine");
        } else if (CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList.contains(id)) {
            level = OutmapLevel("outmap_fishing");
        }
        // The test of level keeps an ore or fish that already got its level from being overwritten
        // by an animal's.
        if (auto it = AnimalBehaviour::Info::animalProductsDictionary.find(id);
            level == kNone && it != AnimalBehaviour::Info::animalProductsDictionary.end()) {
            for (const AnimalBehaviour::Info& animal : it->second) {
                // The dictionary can name animals that have no record in the current catalogue;
                // these are passed over until one is found.
                if (animals_info.count(animal.name_id) != 0) {
                    level = animals_info.at(animal.name_id).GetLvl();
                    break;
                }
            }
        }
        // Rare animals are asked only if no ordinary animal gave a level.
        if (level == kNone) {
            if (auto it = RareAnimalBehaviour::Info::animalProductsDictionary.find(id);
                it != RareAnimalBehaviour::Info::animalProductsDictionary.end()) {
                for (const RareAnimalBehaviour::Info& animal : it->second) {
                    if (rareAnimals_info.count(animal.name_id) != 0) {
                        level = rareAnimals_info.at(animal.name_id).GetLvl();
                        break;
                    }
                }
            }
        }
    }
    return level == kNone ? FallbackLevel(id) : level;
}

// For the chicken, the second entry of its limit levels counts instead of its record: levels of 1,
// 4 and 9 give 4. With fewer than two entries it is treated like any other id.
int StoreManager::GetAvailableLevel(std::string_view name_id) {
    if (name_id == "animal_chicken") {
        if (const auto levels = LimitsManager::GetAnimalIncreseLvls(name_id); levels && levels->size() > 1) {
            return (*levels)[1];
        }
    }
    return GetLevel(name_id);
}

// Lists what opens at exactly this level, not everything open by then. Hidden entries go first,
// which also spares their level lookup.
std::vector<std::string> StoreManager::GetUnlocked(int lvl) {
    std::vector<std::string> ids = GetAllNameIds(false);
    Hide(ids, false);
    std::erase_if(ids, [lvl](const std::string& id) { return GetLevel(id) != lvl; });
    return ids;
}

std::vector<std::string> StoreManager::GetShopUnlocked(int lvl) {
    std::vector<std::string> ids = GetAllNameIds(false);
    Hide(ids, false);
    // Unlike GetUnlocked, this goes by GetAvailableLevel and leaves the cow out at every level.
    std::erase_if(ids, [lvl](const std::string& id) { return id == "animal_cow" || GetAvailableLevel(id) != lvl; });
    return ids;
}

// Returns nullopt when there is no record to price from. A recipe is priced from its ingredients
// by calling this method again, so an ingredient may itself be a recipe; the recipes must not form
// a cycle, or the calls would not end.
std::optional<std::vector<MainManager::Item>> StoreManager::GetInstantPrice(std::string_view name_id) {
    const std::string id(name_id);
    if (MainManager::IsCurrency(id)) {
        const auto it = MainManager::currency_instant.find(id);
        return it != MainManager::currency_instant.end() ? std::optional(it->second) : std::nullopt;
    }
    const std::string category = MainManager::GetNameType(id);
    if (category == "agro") {
        const auto it = plants_info.find(id);
        return it != plants_info.end() ? std::optional(it->second.instant) : std::nullopt;
    }
    if (category == "fruit") {
        // The first 5 characters, the length of "fruit", give way to "tree". The min keeps substr
        // from throwing on a shorter id.
        const auto it = trees_info.find("tree" + id.substr(std::min<std::size_t>(5, id.size())));
        return it != trees_info.end() ? std::optional(it->second.instant) : std::nullopt;
    }
    if (category == "recipe") {
        const auto recipe = MainManager::products_info.find(id);
        if (recipe != MainManager::products_info.end()) {
            // The price starts with the rubies for speeding up and gains each ingredient's parts
            // times its amount. A speed-up of 3 rubies and 2 crops at 1 ruby each give entries of
            // 3 and 2 rubies, which are then grouped by name.
            std::vector<MainManager::Item> price{
                MainManager::Item(std::string(MainManager::NAME_ID_RUBY), recipe->second.speed_up.amount())};
            for (const MainManager::Item& ingredient : recipe->second.consume) {
                // An ingredient without an instant price adds nothing to the sum.
                if (const auto each = GetInstantPrice(ingredient.name_id)) {
                    for (const MainManager::Item& part : *each) {
                        price.emplace_back(part.name_id, part.amount() * ingredient.amount());
                    }
                }
            }
            MainManager::Item::GroupByNameId(price);
            return price;
        }
    }
    if (category == "material") {
        const auto it = MainManager::materials_info.find(id);
        if (it != MainManager::materials_info.end()) {
            return it->second.instant;
        }
    }
    return std::nullopt;
}

// Nullopt means that no market range is known: the id is empty, its category is not handled here,
// or it has no record.
std::optional<MainManager::Range> StoreManager::GetMarketCostRange(std::string_view name_id) {
    if (name_id.empty()) {
        return std::nullopt;
    }
    const std::string id(name_id);
    const std::string category = MainManager::GetNameType(id);
    if (category == "agro") {
        const auto it = plants_info.find(id);
        return it != plants_info.end() ? std::optional(it->second.market) : std::nullopt;
    }
    if (category == "fruit") {
        const auto it = trees_info.find("tree" + id.substr(std::min<std::size_t>(5, id.size())));
        return it != trees_info.end() ? std::optional(it->second.market) : std::nullopt;
    }
    if (category == "recipe") {
        // The regular recipes are asked first; the hidden ones serve only ids not found there.
        if (auto it = MainManager::products_info.find(id); it != MainManager::products_info.end()) {
            return it->second.market;
        }
        const auto hiddenRecipe = MainManager::products_info_hidden.find(id);
        return hiddenRecipe != MainManager::products_info_hidden.end() ? std::optional(hiddenRecipe->second.market)
                                                                       : std::nullopt;
    }
    if (category == "material") {
        const auto it = MainManager::materials_info.find(id);
        return it != MainManager::materials_info.end() ? std::optional(it->second.market) : std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::string> StoreManager::GetResourcePacks(std::string_view /*item_name_id*/) { return {}; }
