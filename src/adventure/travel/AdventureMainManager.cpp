#include "src/adventure/travel/AdventureMainManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "src/core/NotInClient.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace Adventures {

void AdventureMainManager::InitStaticParamsFromSettings(const engine::JSONNode& settings) {
    // The level adventures open at until the adventure list says.
    if (const engine::JSONNode level = settings["adventure"]["unlock_level"]; level.IsNumber()) {
        adventureAvailableLevel = level.AsInt();
    }
    // The rest of "adventure" (ads, drops, the HUD button's notice) comes with adventure travel.
    NotInClient::Reached("Adventures::AdventureMainManager::InitStaticParamsFromSettings");
}

void AdventureMainManager::LoadParams() {
    // The flags of the farm's flagpole come with the collections' configuration.
    AdventureCollections::LoadConfig();
    NotInClient::Reached("Adventures::AdventureMainManager::LoadParams");
}

const FlagParams* AdventureMainManager::FindFlag(const std::string& id) {
    if (!flagParams) {
        return nullptr;
    }
    const auto found = flagParams->find(id);
    return found != flagParams->end() ? &found->second : nullptr;
}

void AdventureMainManager::CheckAnnounce() {
    NotInClient::Reached("Adventures::AdventureMainManager::CheckAnnounce");
}

void AdventureMainManager::OnLevelUp(int /*level*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::OnLevelUp");
}

void AdventureMainManager::InitilizeAfterReturnToMainFromAdventure() {
    NotInClient::Reached("Adventures::AdventureMainManager::InitilizeAfterReturnToMainFromAdventure");
}

bool AdventureMainManager::IsInScene() {
    NotInClient::Reached("Adventures::AdventureMainManager::IsInScene");
    return false;
}

void AdventureMainManager::PrepareLeaveAdventure() {
    NotInClient::Reached("Adventures::AdventureMainManager::PrepareLeaveAdventure");
}

void AdventureMainManager::ClearCachedBundlesOfCompletedAdventures() {
    NotInClient::Reached("Adventures::AdventureMainManager::ClearCachedBundlesOfCompletedAdventures");
}

bool AdventureMainManager::IsAdventureCompleted(std::string_view /*adventureId*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::IsAdventureCompleted");
    return false;
}

bool AdventureMainManager::IsAdventureToPlay(std::string_view /*adventureId*/) {
    NotInClient::Reached("Adventures::AdventureMainManager::IsAdventureToPlay");
    return false;
}

void AdventureMainManager::InitTutorialConfig() {
    constexpr const char* kAsset = "TextAssets/adventure_tutorial";
    const auto asset = MainManagerAssetLoaders::LoadAdventureFirstText(kAsset);
    if (!asset) {
        return;
    }
    const engine::JSONNode steps = engine::JSONNode::Parse(asset->text)["tutorial_step_config"];
    if (!steps.IsObject()) {
        engine::Log::Warning(kAsset, " has no \"tutorial_step_config\" object; the strips stay as they were");
        return;
    }
    for (const auto& [key, config] : steps.Children()) {
        auto& entry = tutorialStepsConfig[key];
        if (entry) {
            entry->UpdateParams(config);
        } else {
            entry = std::make_shared<TutorialImageInDesc>(config);
        }
    }
}

std::shared_ptr<TutorialImageInDesc> AdventureMainManager::GetTutorialStepConfig(const std::string& key) {
    const auto found = tutorialStepsConfig.find(key);
    return found != tutorialStepsConfig.end() ? found->second : nullptr;
}

void AdventureMainManager::ResetGlobalParams() {
    ResetStaticParams();
    NotInClient::Reached("Adventures::AdventureMainManager::ResetGlobalParams");
}

}  // namespace Adventures

namespace Adventures {

int AdventureMainManager::AdventureAvailableLevel() { return adventureAvailableLevel; }

int AdventureMainManager::AdventureInfo::CompletedAdventureCount() {
    // The campaign's adventures as the list has them; the running event's is not among them.
    return static_cast<int>(std::count_if(adventureInfos.begin(), adventureInfos.end(),
                                          [](const AdventureInfo& info) { return info.completed; }));
}

}  // namespace Adventures
