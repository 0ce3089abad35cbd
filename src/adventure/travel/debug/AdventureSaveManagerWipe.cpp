// The developer's resets of the islands' progress on the server: the island
// being played, or every island up to it, starts afresh. No game code calls
// them and nothing the server sends reaches them; this file is compiled into
// developer builds only.
#include <optional>
#include <string>

#include "engine/core/RoutineScheduler.h"
#include "engine/data/JSONNode.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"

namespace Adventures {

namespace {

engine::JSONNode FreshSave(const std::string& id) {
    engine::JSONNode doc = engine::JSONNode::Object();
    doc.Add("id", engine::JSONNode(id));
    doc.Add("completed_ts", engine::JSONNode(0));
    return doc;
}

void SendFresh(const std::string& id) {
    WWWManager::Singleton().SendAdventureSave64(FreshSave(id), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                std::nullopt, 0, 0);
}

// A full wallet from now and no bombs; the rewarded videos' stamps stay.
void FreshWallet() {
    ProfileManager::SetAdventureEnergy(ProfileManager::MaxAdventureEnergy());
    ProfileManager::adventureEnergyTs = static_cast<double>(AdventureSaveManager::GetCurrentTimestamp());
    ProfileManager::SetBombsAmount(0);
}

bool IsFirstCampaignIsland(const AdventureMainManager::AdventureInfoPtr& info) {
    const auto& list = AdventureMainManager::adventureInfos;
    return info && !list.empty() && list.front() == info && info->adventureType == AdventureType::Default;
}

}  // namespace

void AdventureSaveManager::WipeSave() {
    AdventureMainManager* manager = AdventureMainManager::Singleton();
    if (manager == nullptr) return;
    if (engine::RoutineScheduler::IsRunning(pendingSend)) StopRoutine(pendingSend);
    pendingSend = {};
    sendPending = false;
    const std::string id = manager->currentAdventureId;
    const auto info = AdventureMainManager::FindInfo(id);
    if (info) info->inventoryItems.clear();
    FreshWallet();
    state.mainInventoryUpdateDict.clear();
    state.mainResourceUpdateDict.clear();
    state.spendResourceDict.clear();
    SendFresh(id);
    // The first island goes back to the farm; any other starts again.
    manager->StartRoutine(manager->StartTravelToAdventure(IsFirstCampaignIsland(info) ? AdventureMainManager::HOME_ID
                                                                                       : id));
}

void AdventureSaveManager::WipeAllSave() {
    AdventureMainManager* manager = AdventureMainManager::Singleton();
    if (manager == nullptr) return;
    if (engine::RoutineScheduler::IsRunning(pendingSend)) StopRoutine(pendingSend);
    pendingSend = {};
    sendPending = false;
    FreshWallet();
    state.mainInventoryUpdateDict.clear();
    state.mainResourceUpdateDict.clear();
    state.spendResourceDict.clear();
    const auto& list = AdventureMainManager::adventureInfos;
    std::size_t upTo = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] && list[i]->id == manager->currentAdventureId) upTo = i;
    }
    for (std::size_t i = upTo + 1; i-- > 0;) {
        if (!list[i]) continue;
        list[i]->completed = false;
        list[i]->completedTimestamp = 0;
        SendFresh(list[i]->id);
    }
    manager->StartRoutine(manager->StartTravelToAdventure(AdventureMainManager::HOME_ID));
}

}  // namespace Adventures
