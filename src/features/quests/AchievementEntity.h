#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"

// One achievement: a long-running count the server keeps, with a row of
// tiers. The count is never reset when a tier is collected; each tier asks
// for a larger running total.
class AchievementEntity {
public:
    static constexpr std::string_view PLANTS_CATEGORY = "plants";
    static constexpr std::string_view TREES_CATEGORY = "trees";
    static constexpr std::string_view ANIMALS_CATEGORY = "animalgoods";
    static constexpr std::string_view RECIPES_CATEGORY = "recipes";
    static constexpr std::string_view FISHING_CATEGORY = "fishing";
    static constexpr std::string_view ISLAND_CATEGORY = "islandgoods";
    static constexpr std::string_view ACTIVITY_CATEGORY = "activity";

    // One tier: the running total that completes it and what it pays.
    class Bonus {
    public:
        Bonus() = default;
        Bonus(const engine::JSONNode& bonus, const engine::JSONNode& require);
        // One tier per element of `bonus`, element i paired with require[i].
        static std::vector<Bonus> ParseArray(const engine::JSONNode& bonus, const engine::JSONNode& require);

        int count = 0;
        int xp = 0;
        // "trophy" then "ruby", each only when above 0.
        std::vector<MainManager::Item> rewards;
    };

    // The definition, shared by every reading of the same answer.
    class Info {
    public:
        Info() = default;
        explicit Info(const engine::JSONNode& node);
        // The definitions of a "list", in its order; non-objects skipped.
        static std::vector<Info> ParseArray(const engine::JSONNode& list);

        std::string name_id;
        // The counted thing's name id as the category shows it; unset
        // without "attached_to".
        std::optional<std::string> icon;
        std::string category;
        std::vector<Bonus> bonuses;
        std::string title;
        int sort = 0;
    };

    // The player's state of one achievement.
    class Data {
    public:
        Data() = default;
        Data(std::string name, int level, int total) : name_id(std::move(name)), lvl(level), progress(total) {}
        Data(const engine::JSONNode& achievement, const engine::JSONNode& mastery);
        // The progress records of a "list" and "profile"."MasteryComplete".
        static std::vector<Data> ParseArray(const engine::JSONNode& list, const engine::JSONNode& mastery);

        std::string name_id;
        int lvl = 0;
        int progress = 0;
    };

    AchievementEntity() = default;
    explicit AchievementEntity(Info definition) : info(std::move(definition)) {}

    Info info;
    int lvl = 0;
    int progress = 0;

    // The tier being worked on, or the last once all are collected; an
    // achievement without tiers has none.
    const Bonus* bonus() const;
    bool IsMaxLevel() const { return lvl >= static_cast<int>(info.bonuses.size()); }
    // The tier's requirement less the total: 0 or below once it is met.
    int left() const;
    bool isCompleted() const { return left() < 1; }
    // Not at the last tier, and the current one's requirement met.
    bool IsCollectable() const { return !IsMaxLevel() && left() < 1; }

    Data data() const { return Data(info.name_id, lvl, progress); }
    void data(const Data& value) {
        lvl = value.lvl;
        progress = value.progress;
    }
};
