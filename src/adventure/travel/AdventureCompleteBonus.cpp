#include "src/adventure/travel/AdventureCompleteBonus.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace Adventures {

AdventureCompleteBonus* AdventureCompleteBonus::Singleton() {
    if (AdventureCompleteBonus* kept = state.cached.Get()) {
        return kept;
    }
    if (!state.sceneChanged.IsConnected()) {
        state.sceneChanged =
            engine::SceneManager::activeSceneChanged().Subscribe([](engine::Scene*, engine::Scene*) {
                state.cached.Reset();
            });
    }
    AdventureCompleteBonus* found = engine::SceneManager::FindObjectOfType<AdventureCompleteBonus>(true);
    if (found == nullptr) {
        found = engine::SceneManager::GetActiveScene().CreateObject("AdventureCompleteBonus")
                    ->AddComponent<AdventureCompleteBonus>();
    }
    state.cached = found;
    return found;
}

// --- the value table ----------------------------------------------------------------------------

void AdventureCompleteBonus::AddCosts(const engine::JSONNode& materials) {
    for (const auto& [unused, element] : materials.Children()) {
        if (!element.IsObject()) {
            continue;
        }
        const std::string id = element["material_id"].Value();
        if (id.empty() || costs.costDict.count(id) > 0) {
            continue;
        }
        costs.costDict[id] = element["cost"].AsInt();
    }
}

void AdventureCompleteBonus::ParseBonusCost(const engine::JSONNode& materials, const engine::JSONNode& eventMaterials) {
    costs.costDict.clear();
    AddCosts(materials);
    AddCosts(eventMaterials);
}

void AdventureCompleteBonus::ExtraParseBonusCost(const engine::JSONNode& eventMaterials) { AddCosts(eventMaterials); }

int AdventureCompleteBonus::GetBonusCost(const std::string& materialId) {
    const auto found = costs.costDict.find(materialId);
    return found != costs.costDict.end() ? found->second : kDefaultCost;
}

long long AdventureCompleteBonus::BonusSum(const std::map<std::string, AdventureInventory::InventoryItem>& items) {
    long long sum = 0;
    for (const auto& [id, item] : items) {
        if (item.amount >= 1) {
            sum += static_cast<long long>(item.amount) * GetBonusCost(id);
        }
    }
    return sum;
}

namespace {
// Named apart: the folder's sources compile in batches.
namespace completebonus {

// The close's profile. Answers of one server second are taken as stale by
// the profile once another of that second is in; the close's coins must not
// wait for some later answer, so the coin count this answer gives is kept
// when the profile passed it over.
void ApplyProfile(const engine::JSONNode& answer) {
    ProfileManager::UpdateData(answer);
    const engine::JSONNode coins = answer["profile"]["coins"];
    if (coins.IsNumber() && coins.AsInt() > ProfileManager::coins()) {
        ProfileManager::AddItem("coins", coins.AsInt() - ProfileManager::coins());
    }
}

// The island is closed on the server: its leftovers are paid, so it is
// explored and holds nothing more to pay.
void MarkClosed(const std::string& id) {
    if (const auto info = AdventureMainManager::FindInfo(id)) {
        info->completed = true;
        info->inventoryItems.clear();
    }
}

}  // namespace completebonus
}  // namespace

// --- the close ------------------------------------------------------------------------------------

AdventurePickUI* AdventureCompleteBonus::adventurePickUI() {
    if (AdventureMainManager::IsInScene()) {
        return &m_IslandPickUI;
    }
    return PickAdventureUIBehaviour::adventurePickUI();
}

void AdventureCompleteBonus::GatherBonusAndStart(const std::string& id) {
    // A second tap, or a window that did not ask, closes nothing.
    if (!state.proposeCompleteBonus) {
        return;
    }
    state.proposeCompleteBonus = false;
    state.adventureId = id;
    const bool onIsland = AdventureMainManager::IsInScene();
    if (onIsland) {
        if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
            if (UIComponents::AdventureUICompleteBonus* window = ui->completeBonus.Get()) {
                window->isShown = false;
                window->Close();
            }
        }
    }
    // The answer may find another scene: it asks for that scene's keeper.
    WWWManager::Callback answered = [onIsland, id](const engine::JSONNode& answer) {
        // The island's repairs go only once the server has closed it: a
        // refused close keeps them with the island.
        AdventureRepairManager::ClearAllData(id);
        AdventureCompleteBonus* self = Singleton();
        if (self == nullptr) {
            return;
        }
        if (onIsland && AdventureMainManager::IsInScene()) {
            self->GatherBonusAndStartAdventureCallback(answer);
        } else if (!onIsland && !AdventureMainManager::IsInScene()) {
            self->GatherBonusAndStartMainCallback(answer);
        } else {
            // The player left the scene meanwhile: the coins still count.
            completebonus::ApplyProfile(answer);
            completebonus::MarkClosed(id);
            state.adventureId.clear();
        }
    };
    if (AdventureMainManager::IsLimitedId(id)) {
        WWWManager::Singleton().AdventureEventClose(id, std::move(answered));
    } else {
        WWWManager::Singleton().AdventureClose(id, std::move(answered));
    }
}


void AdventureCompleteBonus::GatherBonusAndStartMainCallback(const engine::JSONNode& answer) {
    completebonus::ApplyProfile(answer);
    AdventurePickUI* pick = adventurePickUI();
    UIComponents::AdventureUICompleteBonus* window =
        pick != nullptr ? pick->adventureUICompleteBonus.window.Get() : nullptr;
    if (window != nullptr && window->isActive()) {
        // The coins are the player's now: their icons fly to the counter.
        window->FlyCoins();
    }
    if (!state.adventureId.empty()) {
        completebonus::MarkClosed(state.adventureId);
        state.adventureId.clear();
        if (pick != nullptr && pick->CanTryStartPickedAdventure()) {
            if (window != nullptr && window->isActive()) {
                window->Close();
            }
            pick->ForceStart();
        } else if (UIManager* ui = UIManager::Singleton()) {
            ui->StartRoutine(GatherBonusAndShowAdventurePickUI());
        }
    } else if (window != nullptr) {
        window->Close();
    }
    if (pick != nullptr) {
        pick->adventureUICompleteBonus.isShown = false;
    }
}

void AdventureCompleteBonus::GatherBonusAndStartAdventureCallback(const engine::JSONNode& answer) {
    bool changeAdventure = false;
    if (!state.adventureId.empty()) {
        completebonus::MarkClosed(state.adventureId);
        const AdventureMainManager* manager = AdventureMainManager::Singleton();
        changeAdventure = manager != nullptr && manager->currentAdventureId == state.adventureId;
    }
    if (AdventureMainManager* manager = AdventureMainManager::Singleton()) {
        manager->StartRoutine(GatherBonus(answer, changeAdventure));
    }
    state.adventureId.clear();
}

engine::Routine AdventureCompleteBonus::GatherBonus(engine::JSONNode answer, bool changeAdventure) {
    // Run on the adventure manager: it dies with the island, and so does the wait.
    AdventureInputManager::SetLockInput(AdventureInputManager::LockInput() + 1);
    AdventureUIManager::lockChanges = true;
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        if (UIComponents::AdventureUICompleteBonus* window = ui->completeBonus.Get()) {
            window->FlyCoins();
        }
    }
    co_await engine::Wait::Seconds(kGatherWait);
    AdventureInputManager::SetLockInput(AdventureInputManager::LockInput() - 1);
    AdventureUIManager::lockChanges = false;
    completebonus::ApplyProfile(answer);
    if (changeAdventure) {
        if (AdventureCompleteBonus* self = Singleton()) {
            if (AdventurePickUI* pick = self->adventurePickUI()) {
                pick->ForceStart();
            }
        }
    }
}

engine::Routine AdventureCompleteBonus::GatherBonusAndShowAdventurePickUI() {
    AdventurePickUI* pick = adventurePickUI();
    UIManager* ui = UIManager::Singleton();
    if (pick == nullptr || ui == nullptr || !pick->adventureUICompleteBonus.window) {
        co_return;
    }
    const engine::Ref<UIComponents::AdventureUICompleteBonus> window = pick->adventureUICompleteBonus.window;
    if (window->isActive()) {
        window->Close();
    }
    // The window's own fade, when it has one, ends before the pick window comes.
    while (window && window->isActive()) {
        co_await engine::Wait::Frames(1);
    }
    const engine::Ref<AdventureCompleteBonus> self(this);
    while (self && self->isWaitBonusIconsFlyAnimationEnd &&
           TimeManager::time() < self->waitBonusIconsFlyAnimationStartTime + kIconsFlyWait) {
        co_await engine::Wait::Frames(1);
    }
    if (!PickAdventureUIBehaviour::isActive()) {
        PickAdventureUIBehaviour::Show();
    }
}

void AdventureCompleteBonus::StartWaitBonusIconsFlyAnimation() {
    isWaitBonusIconsFlyAnimationEnd = true;
    waitBonusIconsFlyAnimationStartTime = TimeManager::time();
}

void AdventureCompleteBonus::EndWaitBonusIconsFlyAnimation() { isWaitBonusIconsFlyAnimationEnd = false; }

}  // namespace Adventures
