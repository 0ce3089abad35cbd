/*
 * Turns recipe nodes into shared, constant recipes and indexes them by id, by building template
 * and by rewarded item. The by-reward table holds ids, not recipes, so a lookup goes through the
 * table by id and passes over those no longer there. What may start now is worked out at each call
 * from the production manager's start counts and the quest manager's lists, so nothing here needs
 * updating when a run starts or a quest ends.
 */
#include "src/adventure/story/AdventureProductionRecipe.h"

#include <algorithm>

#include "src/adventure/objects/AdventureObjectTemplate.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureProductionManager.h"
#include "src/adventure/story/AdventureQuestManager.h"

namespace Adventures {

// Constructing a recipe also writes to the shared by-reward table, so even a temporary one leaves
// its id there, unless that id is empty.
AdventureProductionRecipe::AdventureProductionRecipe(const engine::JSONNode& node) {
    id = node["id"].Value();
    spriteName = node.HasKey("sprite") ? node["sprite"].Value() : id;
    maxCount = node["limit"].AsInt();
    time = node["time"].AsInt();
    needs = AdventureObjectItem::ListFrom(node["need"]);
    rewards = AdventureObjectItem::ListFrom(node["reward"]);
    isGiveEnergy = std::any_of(rewards.begin(), rewards.end(),
                               [](const auto& r) { return r.sname() == AdventureInventory::NAME_ID_ENERGY; });
    const engine::JSONNode self = node["reward_self"];
    // Anything but a real boolean counts as not given: the recipe then gives itself, and below it
    // can be sped up unless it gives energy.
    isGiveSelf = self.IsBool() ? self.AsBool() : true;
    const engine::JSONNode speedup = node["can_speedup"];
    canSpeedup = speedup.IsBool() ? speedup.AsBool() : !isGiveEnergy;
    requiredQuestId = node.HasKey("unlock_quest_id") ? node["unlock_quest_id"].Value() : std::string();
    // The product of a recipe that gives no energy is, unless told otherwise,
    // an item named like the recipe.
    if (!isGiveEnergy && isGiveSelf)
        rewards.emplace_back(id, 1, std::string());
    for (const auto& reward : rewards)
        AddRecipeDataToDictPerReward(*this, reward.sname());
}

// The lists by template and by reward stay. A template's list is replaced when that template is
// read again.
void AdventureProductionRecipe::ResetList() {
    state.recipeDict.clear();
}

void AdventureProductionRecipe::InitRecipeFromTemplate(const engine::JSONNode& recipesArray,
                                                       const std::string& templateId) {
    std::vector<Ptr> list;
    for (const auto& [key, element] : recipesArray.Children()) {
        auto recipe = std::make_shared<const AdventureProductionRecipe>(element);
        if (recipe->id.empty())
            continue;
        // If two templates offer the same id, the later one takes the place in this table, while
        // the earlier template's list keeps its own recipe object.
        state.recipeDict[recipe->id] = recipe;
        recipe->AddTemplatePerMaterial(templateId);
        // Moved last, because the two steps above still use the pointer.
        list.push_back(std::move(recipe));
    }
    state.recipeListPerProductionDict[templateId] = std::move(list);
}

AdventureProductionRecipe::Ptr AdventureProductionRecipe::GetRecipe(const std::string& recipeId) {
    const auto found = state.recipeDict.find(recipeId);
    return found == state.recipeDict.end() ? nullptr : found->second;
}

// The raw pointer owns nothing. It stays valid while a table or another holder keeps the recipe;
// use GetRecipe to hold it longer.
const AdventureProductionRecipe* AdventureProductionRecipe::GetRecipeData(const std::string& recipeId) {
    return GetRecipe(recipeId).get();
}

std::vector<AdventureProductionRecipe::Ptr> AdventureProductionRecipe::GetRecipeListForProduction(
    const std::string& templateId) {
    std::vector<Ptr> available;
    const auto found = state.recipeListPerProductionDict.find(templateId);
    if (found == state.recipeListPerProductionDict.end())
        return available;
    for (const Ptr& recipe : found->second) {
        if (!IsLimitReached(*recipe) && !IsLockedByQuest(*recipe))
            available.push_back(recipe);
    }
    return available;
}

// Starts count, not collections: with a limit of 3 the third start closes the recipe while that
// run is still queued.
bool AdventureProductionRecipe::IsLimitReached(const AdventureProductionRecipe& recipe) {
    return recipe.maxCount >= 1 && AdventureProductionManager::GetProducedAmount(recipe.id) >= recipe.maxCount;
}

bool AdventureProductionRecipe::IsLockedByQuest(const AdventureProductionRecipe& recipe) {
    return !recipe.requiredQuestId.empty() && !AdventureQuestManager::IsQuestActive(recipe.requiredQuestId) &&
           !AdventureQuestManager::IsQuestCompleted(recipe.requiredQuestId);
}

std::vector<AdventureProductionRecipe::Ptr> AdventureProductionRecipe::GetTemplateRecipes(
    const std::string& templateId) {
    const auto found = state.recipeListPerProductionDict.find(templateId);
    return found == state.recipeListPerProductionDict.end() ? std::vector<Ptr>{} : found->second;
}

std::vector<std::string> AdventureProductionRecipe::GetRecipeNameListForProduction(
    const std::string& templateId) {
    std::vector<std::string> names;
    for (const Ptr& recipe : GetRecipeListForProduction(templateId))
        names.push_back(recipe->id);
    return names;
}

std::vector<const AdventureProductionRecipe*> AdventureProductionRecipe::GetRecipeListByReward(
    const std::string& itemId) {
    std::vector<const AdventureProductionRecipe*> recipes;
    const auto found = state.recipeListPerRewardDict.find(itemId);
    if (found == state.recipeListPerRewardDict.end())
        return recipes;
    for (const std::string& recipeId : found->second) {
        // Ids outlive ResetList in the by-reward table, so a null here is normal.
        if (const AdventureProductionRecipe* recipe = GetRecipeData(recipeId))
            recipes.push_back(recipe);
    }
    return recipes;
}

void AdventureProductionRecipe::AddRecipeDataToDictPerReward(const AdventureProductionRecipe& recipe,
                                                             const std::string& material) {
    if (recipe.id.empty() || material.empty())
        return;
    auto& ids = state.recipeListPerRewardDict[material];
    // Reading the same template again would otherwise list the id twice.
    if (std::find(ids.begin(), ids.end(), recipe.id) == ids.end())
        ids.push_back(recipe.id);
}

void AdventureProductionRecipe::AddTemplatePerMaterial(const std::string& templateId) const {
    for (const auto& reward : rewards)
        AdventureObjectTemplate::AddTemplatePerMaterial(templateId, reward.sname());
    // The recipe's own id is registered too, also when the recipe does not give an item of that
    // name.
    AdventureObjectTemplate::AddTemplatePerMaterial(templateId, id);
}

}  // namespace Adventures
