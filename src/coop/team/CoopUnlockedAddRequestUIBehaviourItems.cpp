// The class-level tables of requestable items, built from the item catalogue.
#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string_view>

#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/farm/production/RareAnimalBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"

namespace {

using Item = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem;
using ItemType = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItemType;

// ParseType casts the index found here straight to the enum, so the order has to match the enum's
// values: "Fish" is at index 6 and Fish is 6.
constexpr std::array<std::string_view, 9> kTypeNames{"Crops",     "Trees", "Animals", "Recipes_1", "Recipes_2",
                                                     "Recipes_3", "Fish",  "Ore",     "Other"};

constexpr const char* kFishingUnlock = "outmap_fishing";
constexpr const char* kFishFillet = "material_fish_fillet";

bool Holds(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

bool Hidden(std::string_view name) { return Holds(StoreManager::hidden, name); }

// Empty when the unlock entry is missing. The callers choose their own fallback: AddFish takes 1,
// while WalkMaterials keeps the level the entry already has.
std::optional<int> FishingLevel() {
    const auto unlock = MainManager::OutmapUnlockInfo(kFishingUnlock);
    return unlock ? std::optional<int>(unlock->lvl) : std::nullopt;
}

// How many recipe products deep a product is: 1 when none of its ingredients
// is a recipe product, else one more than its deepest recipe ingredient,
// held at 3. A loop in the catalogue counts as no deeper.
int RecipeDepth(const std::string& name, std::set<std::string>& seen) {
    const auto found = MainManager::products_info.find(name);
    // A product missing from the table, or one already on the path being measured, ends the walk
    // with 0. The second case is what stops a loop from recursing without end.
    if (found == MainManager::products_info.end() || !seen.insert(name).second) {
        return 0;
    }
    int deepest = 0;
    for (const MainManager::Item& ingredient : found->second.consume) {
        if (MainManager::GetNameType(ingredient.name_id) == "recipe") {
            // An ingredient of type "recipe" counts as at least one level, even when its own walk
            // gave 0. A product made from one that has no recipe ingredients itself ends with 1 +
            // 1 = 2.
            deepest = std::max(deepest, std::max(1, RecipeDepth(ingredient.name_id, seen)));
        }
    }
    // The set holds the current path, not everything visited, so an ingredient used in two
    // branches is measured in full in both.
    seen.erase(name);
    return std::min(3, deepest + 1);
}

template <typename Animals>
int LowestLevel(const Animals& animals) {
    // front() needs at least one animal, so an empty list leaves first, with -1.
    if (animals.empty()) {
        return -1;
    }
    int lowest = animals.front().GetLvl();
    for (const auto& animal : animals) {
        lowest = std::min(lowest, animal.GetLvl());
    }
    return lowest;
}

// Each row of a catalogue section (array or object) that is an object, with
// its "sname".
template <typename Visit>
void ForEachRow(const engine::JSONNode& section, Visit visit) {
    if (!section.IsArray() && !section.IsObject()) {
        return;
    }
    for (const auto& [key, row] : section.Children()) {
        if (row.IsObject()) {
            visit(row, row["sname"].Value());
        }
    }
}

// A barn entry of that type.
Item::Ptr AddToBarn(const std::string& sname, ItemType type) {
    // CreateAndGet runs first because it can set a type itself, and the one given here must win.
    // The entry is shared with itemDictionary, so what a caller changes on it afterwards reaches
    // the dictionary as well as the barn list.
    const Item::Ptr entry = Item::CreateAndGet(sname);
    Item::barn->push_back(entry);
    entry->type = type;
    return entry;
}

// An animal product, from the lowest level of the animals that give it.
template <typename Dictionary>
void AddAnimalProduct(const Dictionary& dictionary, const std::string& sname) {
    if (const auto animals = dictionary.find(sname); animals != dictionary.end()) {
        AddToBarn(sname, ItemType::Animals)->level = LowestLevel(animals->second);
    }
}

// Fills the silo list from two kinds of shop row: a plant goes in under its own name, a tree under
// the name of its fruit. Rows of other types, hidden names and rows without a name or type are
// passed over.
void WalkShopProducts(const engine::JSONNode& section) {
    ForEachRow(section, [](const engine::JSONNode& row, const std::string& sname) {
        if (sname.empty() || Hidden(sname) || !row.HasKey("type")) {
            return;
        }
        const std::string type = row["type"].Value();
        if (type == "plants") {
            Item::silo->push_back(Item::CreateAndGet(sname));
        } else if (type == "trees") {
            std::string fruit = sname;
            // Each "tree" becomes "fruit", and the search goes on 5 characters later, just past
            // the inserted word: "tree_apple" would become "fruit_apple".
            for (std::size_t at = fruit.find("tree"); at != std::string::npos; at = fruit.find("tree", at + 5)) {
                fruit.replace(at, 4, "fruit");
            }
            Item::silo->push_back(Item::CreateAndGet(fruit));
        }
    });
}

void WalkRecipes(const engine::JSONNode& section) {
    ForEachRow(section, [](const engine::JSONNode& row, const std::string& sname) {
        const auto product = sname.empty() ? MainManager::products_info.end() : MainManager::products_info.find(sname);
        if (product == MainManager::products_info.end() || product->second.isHidden) {
            return;
        }
        const Item::Ptr entry = Item::CreateAndGet(sname);
        // Workshop products count for the limits but are never asked for.
        if (row["building_sname"].Value() != "building_workshop") {
            Item::barn->push_back(entry);
        }
        // Replaces the level that CreateAndGet read from the store with the product's own, which
        // GetList then compares with the player's.
        entry->level = product->second.lvl;
        std::set<std::string> seen;
        const int depth = RecipeDepth(sname, seen);
        entry->type = depth >= 3 ? ItemType::Recipes_3 : depth == 2 ? ItemType::Recipes_2 : ItemType::Recipes_1;
    });
}

// Mine materials and fish are passed over, so mineResourceList and fishList must be filled before
// this walk. Of the rest, the fish fillet, the random drops and the animal products enter the barn
// list; a material that is none of these gets no entry here.
void WalkMaterials(const engine::JSONNode& section) {
    ForEachRow(section, [](const engine::JSONNode&, const std::string& sname) {
        if (sname.empty() || Holds(*Item::mineResourceList, sname) || Item::fishList.contains(sname)) {
            return;
        }
        if (sname == kFishFillet) {
            const Item::Ptr entry = AddToBarn(sname, ItemType::Fish);
            if (const auto level = FishingLevel()) {
                entry->level = *level;
            }
        }
        if (Holds(*Item::randomDropResourceList, sname)) {
            AddToBarn(sname, ItemType::Other);
        }
        AddAnimalProduct(AnimalBehaviour::Info::animalProductsDictionary, sname);
        AddAnimalProduct(RareAnimalBehaviour::Info::animalProductsDictionary, sname);
    });
}

}  // namespace

std::optional<ItemType> Item::TypeOf(const std::string& nameId) {
    const auto found = itemDictionary.find(nameId);
    return found == itemDictionary.end() || found->second == nullptr ? std::nullopt
                                                                      : std::optional(found->second->type);
}

void Item::AddFish() {
    // Without the fishing unlock entry fish count from the first level.
    const int level = FishingLevel().value_or(1);
    for (const std::string& typeName : FishingSpotBehaviour::Info::fishTypeSnameList) {
        const auto type = FishingSpotBehaviour::Info::fishTypeDict.find(typeName);
        if (type == FishingSpotBehaviour::Info::fishTypeDict.end()) {
            continue;
        }
        for (const std::string& fish : type->second.fishList) {
            fishList.try_emplace(fish, level);
        }
    }
}

// Stores the root and builds nothing; PostInitFromJson does that. ResetStaticParams clears the
// root, so on a cold start it has to run before this call.
void Item::InitFromJson(const engine::JSONNode& node) { cachedJsonNode = node; }

void Item::PostInitFromJson() {
    if (inited) {
        return;
    }
    // Both lists start empty on each attempt, so a retry after a build that left one of them empty
    // does not pile new entries on the old ones.
    silo.emplace();
    barn.emplace();
    if (!mineResourceList) {
        mineResourceList = std::vector<std::string>{"material_silver_ore", "material_gold_ore",
                                                    "material_platinum_ore", "material_diamond"};
    }
    if (!randomDropResourceList) {
        randomDropResourceList = std::vector<std::string>{
            "material_iron", "material_copper",  "material_steel", "material_clay",   "material_resin",
            "material_oil",  "material_saltpeter", "material_sand", "material_cement", "material_glue_paste"};
    }
    const engine::JSONNode& root = cachedJsonNode;
    if (root.IsObject()) {
        WalkShopProducts(root["ShopProducts"]);
        WalkRecipes(root["recipes"]);
    }
    // Runs ahead of WalkMaterials, which recognises fish by looking them up in fishList; in the
    // other order they would not be found there.
    AddFish();
    if (root.IsObject()) {
        WalkMaterials(root["materials"]);
    }
    // If either list is empty, the tables count as unbuilt and the root is kept, so the next call
    // can try again.
    inited = !silo->empty() && !barn->empty();
    if (inited) {
        // The root is no longer needed once the tables stand.
        cachedJsonNode = engine::JSONNode();
    }
}

Item::Ptr Item::CreateAndGet(const std::string& sname) {
    // A new name gets a null entry here, filled just below. A known name gives back the same
    // shared object, so pointers already in the silo or barn list see the fresh values.
    Ptr& entry = itemDictionary[sname];
    if (entry == nullptr) {
        entry = std::make_shared<Item>();
    }
    entry->sname = sname;
    entry->level = StoreManager::GetLevel(sname);
    entry->storageNumber = StoragesManager::GetStorageNumber(sname);
    const std::string type = MainManager::GetNameType(sname);
    // Other name types keep the type they had, which is Crops for a new entry, until the caller
    // sets one. That is why WalkRecipes and AddToBarn write the type after this call.
    if (type == "agro") {
        entry->type = ItemType::Crops;
    } else if (type == "fruit") {
        entry->type = ItemType::Trees;
    }
    return entry;
}

ItemType Item::ParseType(const std::string& category) {
    if (category.size() < 2) {
        return ItemType::Other;
    }
    std::string name = category;
    // Just the first letter is raised and the rest has to match as written: "recipes_2" becomes
    // "Recipes_2", found at index 4, while "RECIPES_2" gives Other.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const auto found = std::find(kTypeNames.begin(), kTypeNames.end(), name);
    return found == kTypeNames.end() ? ItemType::Other : static_cast<ItemType>(found - kTypeNames.begin());
}

std::vector<std::string>& Item::GetList(int storage) {
    nameList.clear();
    const std::optional<std::vector<Ptr>>& list = storage == 1 ? barn : silo;
    const int level = ProfileManager::level();
    if (list) {
        for (const Ptr& entry : *list) {
            // An entry opens at its own level: a player at level 10 sees entries of level 10 but
            // not of level 11.
            if (entry != nullptr && entry->level <= level) {
                nameList.push_back(entry->sname);
            }
        }
    }
    // The sort is stable, so names that Compare rates equal stay in the order in which the
    // catalogue walks added them.
    std::stable_sort(nameList.begin(), nameList.end(),
                     [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    return nameList;
}

int Item::Compare(const std::string& a, const std::string& b) {
    const auto first = itemDictionary.find(a);
    const auto second = itemDictionary.find(b);
    if (first == itemDictionary.end() || second == itemDictionary.end() || first->second == nullptr ||
        second->second == nullptr) {
        return 0;
    }
    // Less stock comes first, and with equal stock the higher level does. Stock 3 goes before
    // stock 7; at 5 each, an item of level 12 goes before one of level 8.
    const int stockA = StoragesManager::ItemCount(a);
    const int stockB = StoragesManager::ItemCount(b);
    if (stockA != stockB) {
        return stockA < stockB ? -1 : 1;
    }
    if (first->second->level != second->second->level) {
        return first->second->level > second->second->level ? -1 : 1;
    }
    return 0;
}
