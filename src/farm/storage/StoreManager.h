#pragma once

#include <map>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "src/core/Item.h"
#include "src/core/Range.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/TreeBehaviour.h"
#include "src/farm/production/AnimalHouseBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/farm/production/ProductionBehaviourInfo.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"

namespace engine {
class RectTransform;
}  // namespace engine
class MapObjectBehaviour;

// The building shop's catalogue, by name id: levels, prices, sale prices and
// what the ownership limits count by; and the purchases and sales themselves.
class StoreManager {
public:
    // The keys of each kind's dictionary in the catalogue's sorted order;
    // every enumeration of a kind follows it.
    struct Order {
        std::vector<std::string> plants, trees, animals, rareAnimals, productions, animalHouses, decorations,
            chestgifts, autoBuildings;
    };

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, DecorationBehaviour::Info> decorations_info;
        std::map<std::string, ChestGiftBehaviour::Info> chestgifts_info;
        // Fruit trees.
        std::map<std::string, TreeBehaviour::Info> trees_info;
        // --- animal houses and automatic buildings
        std::map<std::string, AnimalHouseBehaviour::Info> animalHouses_info;
        std::map<std::string, AutoBuildingBehaviour::Info> autoBuildings_info;
        // --- crops ---
        std::map<std::string, PlantBehaviour::Info> plants_info;
        std::map<std::string, ProductionBehaviour::Info> productions_info;
        // --- animals
        std::map<std::string, AnimalBehaviour::Info> animals_info;
        std::map<std::string, RareAnimalBehaviour::Info> rareAnimals_info;
        // --- the catalogue's order and what the shop leaves out (StoreManagerCatalogue.cpp)
        Order order;
        std::vector<std::string> hidden;
        int minRareAnimalsLevel = 2147483647;
        // Lists the catalogue's readers derive from it (a window's order of a
        // tab), by their key: made once per install, dropped by the next.
        std::map<std::string, std::vector<std::string>, std::less<>> derived;
    };
    static State state;

    // A record joins its kind's dictionary unless the catalogue listed its
    // name id before: the first one stays, the later one is logged.
    template <typename Map, typename Record>
    static void AddRecord(Map& records, Record&& record) {
        const std::string id = record.name_id;
        if (!records.try_emplace(id, std::forward<Record>(record)).second) {
            LogDuplicateRecord(id);
        }
    }
    static void LogDuplicateRecord(const std::string& name_id);

public:
    static void ResetStaticParams();

    // The decorations' shop records by name id (long-life decorations and
    // fences among them).
    static inline std::map<std::string, DecorationBehaviour::Info>& decorations_info = state.decorations_info;
    // The gift chests' records by name id.
    static inline std::map<std::string, ChestGiftBehaviour::Info>& chestgifts_info = state.chestgifts_info;
    // Reads the decorations and gift chests of the catalogue's shop rows
    // (StoreManagerDecorations.cpp): the limited-life ones are listed first,
    // so their name ids take their own category.
    static void SetDecorationsInfo(const engine::JSONNode& shopProducts);

    // --- fruit trees (StoreManagerTrees.cpp) ------------------------------------
    // The fruit trees' records by client name id.
    static inline std::map<std::string, TreeBehaviour::Info>& trees_info = state.trees_info;
    // Reads the catalogue's shop rows of type "trees".
    static void SetTreesInfo(const engine::JSONNode& shopProducts);
    // --- animal houses and automatic buildings (StoreManagerHouses.cpp) ---------
    // The houses of rare animals by client name id (rows of type "rarebuildings").
    static inline std::map<std::string, AnimalHouseBehaviour::Info>& animalHouses_info = state.animalHouses_info;
    // The automatic buildings by client name id.
    static inline std::map<std::string, AutoBuildingBehaviour::Info>& autoBuildings_info = state.autoBuildings_info;
    // Reads both from the catalogue's shop rows; the automatic buildings'
    // server ids are listed first, so their ids take their own category.
    static void SetHousesInfo(const engine::JSONNode& shopProducts);
    // --- crops (StoreManagerPlants.cpp) ---
    // The crops' records by client name id, from the shop rows of type "plants".
    static inline std::map<std::string, PlantBehaviour::Info>& plants_info = state.plants_info;
    static void SetPlantsInfo(const engine::JSONNode& shopProducts);
    // A seed's price, none for a crop the catalogue does not know.
    static std::optional<std::vector<MainManager::Item>> GetPlantCostPrice(std::string_view name_id);
    // --- production buildings (StoreManagerProductions.cpp) ---------------------
    // The production building types by client name id.
    static inline std::map<std::string, ProductionBehaviour::Info>& productions_info = state.productions_info;
    // Reads every "buildings" row that is no automatic building.
    static void SetProductionsInfo(const engine::JSONNode& shopProducts);
    // The "sub_category" values of the automatic buildings' rows.
    static bool IsAutoBuildingSubCategory(std::string_view subCategory);
    // --- animals (StoreManagerAnimals.cpp) ---------------------------------------
    // The ordinary animals ("animals") and rare animals ("rareanimals") of
    // the catalogue's shop rows, by client name id.
    static inline std::map<std::string, AnimalBehaviour::Info>& animals_info = state.animals_info;
    static inline std::map<std::string, RareAnimalBehaviour::Info>& rareAnimals_info = state.rareAnimals_info;
    static void SetAnimalsInfo(const engine::JSONNode& shopProducts);

    // --- the catalogue as a whole (StoreManagerCatalogue.cpp) --------------------
    // Installs the catalogue's "ShopProducts": every kind's records, their
    // sorted order, the hidden entries and the lowest rare-animal level.
    static void info(const engine::JSONNode& shopProducts);
    static inline Order& order = state.order;
    static inline std::vector<std::string>& hidden = state.hidden;
    static inline int& minRareAnimalsLevel = state.minRareAnimalsLevel;
    // The list `make` derives from the installed catalogue under `key`: made
    // at the first call after an install, the same list until the next one.
    // The key names everything else the list depends on (a collation's locale).
    static const std::vector<std::string>& Derived(std::string_view key,
                                                   const std::function<std::vector<std::string>()>& make);

    // The catalogue orderings, -1, 0 or 1: the lower level first, a priced
    // entry before one without, coins (any other currency) before rubies,
    // different other currencies by name, then the smaller count.
    static int Compare(int lvlA, const std::vector<MainManager::Item>& priceA, int lvlB,
                       const std::vector<MainManager::Item>& priceB);
    template <typename A, typename B>
    static int Compare(const A& a, const B& b) {
        return Compare(a.GetLvl(), a.GetPrice(), b.GetLvl(), b.GetPrice());
    }
    // Equal entries by the shorter produce time.
    template <typename A, typename B>
    static int CompareWithTime(const A& a, const B& b) {
        const int order = Compare(a, b);
        if (order != 0) {
            return order;
        }
        return a.GetProduceTime() < b.GetProduceTime() ? -1 : (a.GetProduceTime() > b.GetProduceTime() ? 1 : 0);
    }

    // The adult form of every animal, in the catalogue's order.
    static std::vector<std::string> animalsFullNameIds();
    // The shop's kinds' name ids; `full` starts with "field" and lists animals adult.
    static std::vector<std::string> GetAllNameIds(bool full);
    // Removes hidden ids in place; with checkSeasonEventAgro, the running
    // second season event's crops stay.
    static void Hide(std::vector<std::string>& list, bool checkSeasonEventAgro);
    // The catalogue level at which the item becomes available; 1 when unknown.
    static int GetLevel(std::string_view name_id);
    // The level at which the shop marks the thing as new.
    static int GetAvailableLevel(std::string_view name_id);
    // What becomes available exactly at that level.
    static std::vector<std::string> GetUnlocked(int lvl);
    static std::vector<std::string> GetShopUnlocked(int lvl);
    static std::optional<MainManager::Range> GetMarketCostRange(std::string_view name_id);
    // Resource packs delivering the item; the catalogue makes none.
    static std::vector<std::string> GetResourcePacks(std::string_view item_name_id);

    // Catalogue entries the ownership limits count by; nullopt when the
    // catalogue has no entry of that id.
    // Levels of the price steps of a production building.
    static std::optional<std::vector<int>> GetProductionCostLevels(std::string_view name_id);
    // Levels of the price steps of an automatic building.
    static std::optional<std::vector<int>> GetAutoBuildingCostLevels(std::string_view name_id);
    // A tree's "increase_limit_lvls".
    static std::optional<std::vector<int>> GetTreeLimitLevels(std::string_view name_id);
    // Name id of the first drop of a tree, when the tree and a named drop exist.
    static std::optional<std::string> GetTreeFirstDropNameId(std::string_view name_id);
    // The most slots an animal house's slot configuration allows.
    static std::optional<int> GetAnimalHouseMaxSlots(std::string_view name_id);

    // A shop pack: its name id and the resource it holds.
    struct ResourcePack {
        std::string name_id;
        MainManager::Item resource;
    };

    // The rubies to get one unit of the item at once (the first entry's
    // amount is the rubies per unit): a material's instant price, else a
    // currency's, from the installed catalogue; nullopt when neither has one.
    static std::optional<std::vector<MainManager::Item>> GetInstantPrice(std::string_view name_id);
    // The shop's purchase price of the item; nullopt for a thing without one
    // (automatic buildings, unknown ids).
    static std::optional<std::vector<MainManager::Item>> GetCostPrice(std::string_view name_id, bool decreased,
                                                                      unsigned long long mapId);
    // The shop's take of an item: affordable (or from the inventory) it
    // becomes the selection carried over the map (a crop starts the planting
    // swipe); otherwise the bank (coins, rubies) or the buy-resources window
    // offers what is missing. onEnd runs in every case.
    static void BuyBaseUI(const std::string& name_id, engine::RectTransform* start, std::function<void()> onEnd,
                          bool fromInventory);
    // Buys a thing that needs no map object when its price can be paid.
    static bool TryBuy(const std::string& name_id);
    // What is still missing to pay the item's price; empty when it is
    // affordable or free.
    static std::vector<MainManager::Item> CanBuy(const std::string& name_id);
    // A production building's price: the step of the buildings of the type
    // already placed (the last step beyond), the first for a building the
    // server knows; nothing for coins when the type has no steps.
    static std::optional<std::vector<MainManager::Item>> GetProductionCostPrice(const std::string& name_id,
                                                                                bool decreased,
                                                                                unsigned long long mapId);

    // --- buying and selling placed objects --------------------------------------
    // Sends the purchase (or the placing out of the inventory) of a placed
    // object and takes its price (one item of the name id from the inventory).
    static void Buy(const std::string& name_id, MapObjectBehaviour* mapObject,
                    const std::vector<std::uint64_t>& movings, bool inventory);
    // Tells the server the object leaves the map: sold, or into the inventory
    // (which takes one item of it at once); `plant` removes only a field's crop.
    static void Sell(MapObjectBehaviour* mapObject, const std::optional<std::vector<std::uint64_t>>& movings,
                     bool inventory, bool plant);
    // Each item of the purchase price at a fifth of its count, rounded up;
    // none when the item has no price.
    static std::optional<std::vector<MainManager::Item>> GetSellPrice(std::string_view name_id,
                                                                      unsigned long long mapId);
    static constexpr float SELL_PRICE_FACTOR = 0.2f;
};
inline StoreManager::State StoreManager::state;
