// The adventure list, built on the farm from the two metas, the built-in
// list and the bundle list.
#include "src/adventure/travel/AdventureMainManager.h"

#include <algorithm>

#include "src/adventure/story/AdventureCollections.h"
#include "src/core/NotInClient.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace Adventures {

void AdventureMainManager::LoadParams() {
    // The flags of the farm's flagpole come with the collections' configuration.
    AdventureCollections::LoadConfig();
    NotInClient::Reached("Adventures::AdventureMainManager::LoadParams");
}

engine::Routine AdventureMainManager::LoadParamsRoutine() { co_return; }
engine::Routine AdventureMainManager::LoadParamsCallback(engine::JSONNode /*node*/, engine::JSONNode /*nodeEvent*/) {
    co_return;
}
void AdventureMainManager::LoadAdventureMeta() {
    jsonAdventureMeta = engine::JSONNode();
    jsonAdventureMetaLoaded = false;
    const std::weak_ptr<const bool> generation = Generation();
    WWWManager::Singleton().LoadAdventureMeta([generation](const engine::JSONNode& answer) {
        if (!generation.expired()) {
            jsonAdventureMeta = answer;
            jsonAdventureMetaLoaded = true;
        }
    });
}

void AdventureMainManager::LoadAdventureEventMeta() {
    jsonAdventureEventMeta = engine::JSONNode();
    jsonAdventureEventMetaLoaded = false;
    const std::weak_ptr<const bool> generation = Generation();
    WWWManager::Singleton().LoadAdventureEventMeta([generation](const engine::JSONNode& answer) {
        if (!generation.expired()) {
            jsonAdventureEventMeta = answer;
            jsonAdventureEventMetaLoaded = true;
        }
    });
}
engine::Task<engine::JSONNode> AdventureMainManager::LoadBundlesList() { co_return engine::JSONNode(); }
std::vector<MainManager::BundlePtr> AdventureMainManager::GetGlobalBundles() { return {}; }

int AdventureMainManager::AdventureAvailableLevel() {
    if (isListLoaded && !adventureInfos.empty()) {
        return adventureInfos.front()->level;
    }
    return availableLevelFromSettings;
}

int AdventureMainManager::GetNewAvailableAdventuresCount() {
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    for (const AdventureInfoPtr& info : adventureInfos) {
        if (info->completed) {
            continue;
        }
        // The first island still to play decides alone.
        const bool seen = user != nullptr && info->id == user->last_new_adventure_in_indicator;
        return !seen && !info->isUnderConstruction ? 1 : 0;
    }
    return 0;
}

void AdventureMainManager::TrySaveLastViewewAdventure(std::optional<std::string> id) {
    if (!id) {
        for (const AdventureInfoPtr& info : adventureInfos) {
            if (!info->completed && !info->isUnderConstruction) {
                id = info->id;
                break;
            }
        }
        if (!id) {
            return;
        }
    }
    MainManager::UserInfo* user = MainManager::myUserInfo.get();
    if (user == nullptr) {
        return;
    }
    std::string& field =
        IsLimitedId(*id) ? user->last_new_event_adventure_in_indicator : user->last_new_adventure_in_indicator;
    if (field == *id) {
        return;
    }
    field = *id;
    WWWManager::Singleton().SendUser();
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateAdventureIndicator();
    }
}
std::string AdventureMainManager::GetKey() {
    // The client holds no key of its own: the server sends it split in two.
    if (!cachedMetaData.IsObject()) {
        return {};
    }
    std::string key = cachedMetaData["_tkn"].ToString() + cachedMetaData["_bzn"].ToString();
    key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c == '"' || c == '\\'; }), key.end());
    return key;
}

engine::Routine AdventureMainManager::AdventureInfo::InitParams(engine::JSONNode /*server*/,
                                                                engine::JSONNode /*server_event*/,
                                                                engine::JSONNode /*local*/,
                                                                engine::JSONNode /*bundles*/) {
    co_return;
}
void AdventureMainManager::AdventureInfo::InitializeConfig(const engine::JSONNode& /*node*/,
                                                           const engine::JSONNode& /*nodeEvent*/) {}

int AdventureMainManager::AdventureInfo::CompletedAdventureCount() {
    const auto& list = AdventureMainManager::adventureInfos;
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const std::shared_ptr<AdventureInfo>& info) {
        return info->completed || info->completedTimestamp > 0;
    }));
}

std::map<std::string, AdventureInventory::InventoryItem>* AdventureMainManager::AdventureInfo::GetInventory(
    const std::string& id) {
    if (id.empty()) {
        return nullptr;
    }
    const auto info = AdventureMainManager::FindInfo(id);
    return info != nullptr ? &info->inventoryItems : nullptr;
}

}  // namespace Adventures
