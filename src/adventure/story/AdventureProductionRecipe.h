#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/adventure/objects/AdventureObjectItem.h"

namespace Adventures {

// A recipe that a production building of the island offers, read from its
// template's "craft_products_list". The tables by id, by building template and
// by rewarded item are class-level: the farm reads them too, and a product
// being made keeps its recipe alive even after the tables were read anew.
class AdventureProductionRecipe {
public:
    using Ptr = std::shared_ptr<const AdventureProductionRecipe>;

    AdventureProductionRecipe() = default;
    // One element of "craft_products_list"; the rewards it gives are entered in
    // the by-reward table as it is read.
    explicit AdventureProductionRecipe(const engine::JSONNode& node);

    std::string id;
    std::string spriteName;
    // How often the recipe may be started on one island; below 1 no limit.
    int maxCount = 0;
    // Seconds one run takes.
    int time = 0;
    std::vector<AdventureObjectItem> needs;
    std::vector<AdventureObjectItem> rewards;
    bool isGiveEnergy = false;
    bool isGiveSelf = true;
    bool canSpeedup = true;
    std::string requiredQuestId;

    // Empties the table by id (the island start does it before the templates are read).
    static void ResetList();
    // Reads a building template's recipe array under the template's id.
    static void InitRecipeFromTemplate(const engine::JSONNode& recipesArray, const std::string& templateId);
    // The recipe of that id, or null.
    static const AdventureProductionRecipe* GetRecipeData(const std::string& recipeId);
    // The same, shared, for those that keep it past the next reading.
    static Ptr GetRecipe(const std::string& recipeId);
    // The template's recipes that the player may start now, in template order.
    static std::vector<Ptr> GetRecipeListForProduction(const std::string& templateId);
    static std::vector<std::string> GetRecipeNameListForProduction(const std::string& templateId);
    // Every recipe of the template, in template order, startable or not (the
    // production window shows the locked and used-up ones too).
    static std::vector<Ptr> GetTemplateRecipes(const std::string& templateId);
    // Why a recipe of the template may not start: its count is used up, or
    // the quest it waits for is neither active nor completed.
    static bool IsLimitReached(const AdventureProductionRecipe& recipe);
    static bool IsLockedByQuest(const AdventureProductionRecipe& recipe);
    // The known recipes whose rewards hold the item (recipes of islands left
    // earlier are not known any more and are left out).
    static std::vector<const AdventureProductionRecipe*> GetRecipeListByReward(const std::string& itemId);
    static void AddRecipeDataToDictPerReward(const AdventureProductionRecipe& recipe,
                                             const std::string& material);
    // Tells the template registry that the building yields this recipe's rewards and the recipe itself.
    void AddTemplatePerMaterial(const std::string& templateId) const;

    // Cold start: every table empty.
    static void ResetStaticParams() { state = State{}; }

private:
    struct State {
        std::map<std::string, Ptr> recipeDict;
        std::map<std::string, std::vector<Ptr>> recipeListPerProductionDict;
        std::map<std::string, std::vector<std::string>> recipeListPerRewardDict;
    };
    static inline State state{};
};

}  // namespace Adventures
