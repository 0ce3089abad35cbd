#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"

// How many objects of one kind the player may own now (GetLimit) and at most
// (GetMaxLimit). It only counts and compares, and keeps nothing of the
// player's: every call asks the owners afresh (the profile for the level and
// the inventory, the map for what stands on it and the unlocked land, the shop
// catalogue for price steps and slots). NO_LIMIT means "not limited".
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

    static void SetLimitsInfo(const Info& value);
    static const Info& LimitsInfo() { return m_Info; }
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
    };
    static State state;
    static inline Info& m_Info = state.m_Info;
    static inline std::map<std::string, Increase>& m_Increases = state.m_Increases;
};
