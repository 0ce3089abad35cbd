#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"

// How many objects of one kind the player may own now (GetLimit) and at most
// (GetMaxLimit). It only counts and compares; the counts come from the map,
// the inventory, the profile level and the shop catalogue through Sources,
// which their owners install. NO_LIMIT means "not limited".
class LimitsManager {
public:
    static constexpr int NO_LIMIT = 2147483647;
    static constexpr int ANIMAL_HOUSE_LIMIT = 1;

    // One animal kind's level thresholds: the k-th entry is the level at which
    // the k-th animal of the kind is allowed.
    struct Increase {
        std::string subtype;
        std::optional<std::vector<int>> lvls;

        static Increase FromJson(const engine::JSONNode& node);
        static std::optional<std::vector<int>> ParseJsonToLevels(const engine::JSONNode& node);
        static std::vector<int> ParseArrayToLevels(const engine::JSONNode& array);
        static std::vector<int> ParseDictionaryToLevels(const engine::JSONNode& object);
    };

    // The configuration section "limits".
    struct Info {
        int fields_start = 0;
        int fields_increase_territory = 0;
        std::vector<Increase> increases;
        // Fixed limits of decorations and chest gifts, by server name id.
        std::map<std::string, int> map_objects;

        static Info ParseJson(const engine::JSONNode& node);
    };

    // What the limits read from other subsystems. A fresh state reads the
    // owners themselves (the profile, the map registry, the shop catalogue,
    // the land zones of the catalogue); a hook set empty reads as nothing:
    // level 0, nothing placed, nothing in the catalogue.
    struct Sources {
        static Sources FromOwners();

        std::function<int()> level;
        std::function<int()> unlockedLandsCount;
        std::function<int()> landZoneCount;  // zones of the configuration
        std::function<int()> defaultOpenZoneCount;
        // Price-step levels of a production / automatic building, tree limit
        // levels of a tree; nullopt when the catalogue has no such entry.
        std::function<std::optional<std::vector<int>>(std::string_view)> productionCostLevels;
        std::function<std::optional<std::vector<int>>(std::string_view)> autoBuildingCostLevels;
        std::function<std::optional<std::vector<int>>(std::string_view)> treeLimitLevels;
        // Slots of the placed animal house of that id (nullopt: not on the map)
        // and the most slots its catalogue entry allows.
        std::function<std::optional<int>(std::string_view)> placedAnimalHouseSlots;
        std::function<std::optional<int>(std::string_view)> animalHouseMaxSlots;
        std::function<int(std::string_view)> mapObjectsCount;
        std::function<int(std::string_view)> nonChopTreesCount;
        std::function<int(std::string_view)> inventoryCount;
    };

    static void SetLimitsInfo(const Info& value);
    static const Info& LimitsInfo() { return m_Info; }
    static void SetSources(Sources sources) { m_Sources = std::move(sources); }
    static void ResetStaticParams();

    static int GetLimit(std::string_view name_id);
    static int GetMaxLimit(std::string_view name_id);
    static int Exists(std::string_view name_id, bool includeInventory);
    static int IsLeft(std::string_view name_id);
    static bool IsLimit(std::string_view name_id) { return IsLeft(name_id) == 0; }
    static std::optional<std::vector<int>> GetAnimalIncreseLvls(std::string_view name_id);
    // Number of leading thresholds the player's level has reached.
    static int CalculateLimit(const std::optional<std::vector<int>>& lvls);

private:
    static int Level();
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        Info m_Info;
        std::map<std::string, Increase> m_Increases;
        Sources m_Sources = Sources::FromOwners();
    };
    static State state;
    static inline Info& m_Info = state.m_Info;
    static inline std::map<std::string, Increase>& m_Increases = state.m_Increases;
    static inline Sources& m_Sources = state.m_Sources;
};
