/*
 * Answers questions about the class-level island list and finds the scene's one manager component.
 * FindInfo is the id lookup under IsAdventureCompleted, while IsAdventureToPlay walks the campaign
 * list in its order. These lookups only read tables filled elsewhere and answer null or false
 * while those are empty. InitTutorialConfig is the exception: it fills the strip table that
 * GetTutorialStepConfig reads.
 */
#include "src/adventure/travel/AdventureMainManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/services/Bundle.h"
#include "src/ui/UIManager.h"
#include "src/services/MainManagerAssetLoaders.h"

namespace Adventures {

AdventureMainManager* AdventureMainManager::Singleton() {
    // Only a found instance ends the call here. A failed search leaves the reference null, so on
    // the farm each call searches again.
    if (AdventureMainManager* kept = state.m_Singleton.Get()) {
        return kept;
    }
    state.m_Singleton = engine::SceneManager::FindObjectOfType<AdventureMainManager>();
    if (state.m_Singleton && !state.sceneChanged.IsConnected()) {
        // The instance belongs to one adventure scene; the next access after
        // any scene change looks again.
        state.sceneChanged = engine::SceneManager::activeSceneChanged().Subscribe(
            [](engine::Scene*, engine::Scene*) { state.m_Singleton = nullptr; });
    }
    return state.m_Singleton.Get();
}

AdventureMainManager::AdventureInfo::AdventureInfo(std::string id_, bool underConstruction,
                                                   std::vector<MainManager::BundlePtr> bundles, AdventureType type)
    : id(std::move(id_)), bundleList(std::move(bundles)), adventureType(type), isUnderConstruction(underConstruction) {}

// Tests the amounts, not the map's size: one entry with amount 0 gives false, a second with amount
// 2 makes it true.
bool AdventureInfo::HasItemsLeft() const {
    return std::any_of(inventoryItems.begin(), inventoryItems.end(),
                       [](const auto& entry) { return entry.second.amount() >= 1; });
}

AdventureMainManager::AdventureInfoPtr AdventureMainManager::FindInfo(std::string_view id) {
    const auto found = adventureInfoDict.find(id);
    return found != adventureInfoDict.end() ? found->second : nullptr;
}

std::vector<MainManager::BundlePtr> AdventureMainManager::BundlesOf(const engine::JSONNode& bundlesList,
                                                                    const std::string& id) {
    const engine::JSONNode value = bundlesList[id];
    // An id may hold its records directly as an array or inside an object under "list"; both forms
    // are read.
    const engine::JSONNode records = value.IsArray() ? value : value["list"];
    std::vector<MainManager::BundlePtr> list;
    for (const auto& [unused, entry] : records.Children()) {
        if (!entry.IsObject()) {
            continue;
        }
        if (auto record = MainManager::Bundle::GetBundleFromJSON(entry)) {
            list.push_back(std::move(record));
        }
    }
    return list;
}

std::int32_t AdventureMainManager::Now() {
    const double now = TimeManager::time();
    // Converting a NaN, an infinity or an out-of-range double to an integer is undefined in C++,
    // and clamp lets NaN through, hence this test before it. The floor rounds down on both sides
    // of zero: 99.9 gives 99, -0.5 gives -1.
    if (!std::isfinite(now)) {
        return 0;
    }
    return static_cast<std::int32_t>(std::clamp(std::floor(now), -2147483648.0, 2147483647.0));
}

const FlagParams* AdventureMainManager::FindFlag(const std::string& id) {
    if (!flagParams) {
        return nullptr;
    }
    const auto found = flagParams->find(id);
    // The pointer leads into the shared table, so it must not outlive the table flagParams holds
    // now.
    return found != flagParams->end() ? &found->second : nullptr;
}

bool AdventureMainManager::IsAdventureCompleted(std::string_view adventureId) {
    const AdventureInfoPtr info = FindInfo(adventureId);
    return info != nullptr && info->completed;
}

bool AdventureMainManager::IsAdventureToPlay(std::string_view adventureId) {
    // The island the player would sail to next: the first campaign island not finished.
    for (const AdventureInfoPtr& info : adventureInfos) {
        // With A completed, B under construction and C open, only C's id answers true.
        if (!info->completed && !info->isUnderConstruction) {
            return info->id == adventureId;
        }
    }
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
        // Without the key the strips stay as they were.
        return;
    }
    for (const auto& [key, config] : steps.Children()) {
        // The index operator inserts a null pointer for a new key, which the test below tells from
        // a strip already held. An existing strip is updated in place, so whoever shares it sees
        // the new values; keys absent from the asset keep theirs.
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

}  // namespace Adventures
