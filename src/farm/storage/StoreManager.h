#pragma once

#include <map>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include <functional>

#include "src/core/Item.h"
#include "src/farm/objects/ChestGiftBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/AnimalBehaviour.h"
#include "src/farm/production/RareAnimalBehaviour.h"

namespace engine {
class RectTransform;
}  // namespace engine
class MapObjectBehaviour;

// The building shop's catalogue (storage and shop); answers neutrally until that subsystem is built.
class StoreManager {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, DecorationBehaviour::Info> decorations_info;
        std::map<std::string, ChestGiftBehaviour::Info> chestgifts_info;
        // --- animals
        std::map<std::string, AnimalBehaviour::Info> animals_info;
        std::map<std::string, RareAnimalBehaviour::Info> rareAnimals_info;
    };
    static State state;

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

    // --- animals (StoreManagerAnimals.cpp) ---------------------------------------
    // The ordinary animals ("animals") and rare animals ("rareanimals") of
    // the catalogue's shop rows, by client name id.
    static inline std::map<std::string, AnimalBehaviour::Info>& animals_info = state.animals_info;
    static inline std::map<std::string, RareAnimalBehaviour::Info>& rareAnimals_info = state.rareAnimals_info;
    static void SetAnimalsInfo(const engine::JSONNode& shopProducts);

    // The catalogue level at which the item becomes available; 1 when unknown.
    static int GetLevel(std::string_view name_id);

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
    // The shop's purchase price of the item; nullopt until the shop is built.
    static std::optional<std::vector<MainManager::Item>> GetCostPrice(std::string_view name_id, bool decreased,
                                                                      unsigned long long mapId);
    // Starts the shop purchase of the item from that rectangle; onEnd runs
    // when done. Reached before the shop is built: nothing is bought.
    static void BuyBaseUI(const std::string& name_id, engine::RectTransform* start, std::function<void()> onEnd,
                          bool fromInventory);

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
