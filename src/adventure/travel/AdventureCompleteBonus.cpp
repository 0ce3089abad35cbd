#include "src/adventure/travel/AdventureCompleteBonus.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/map/AdventureInputManager.h"
#include "src/adventure/story/AdventureRepairManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/net/NetHelpers.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace Adventures {

AdventureCompleteBonus* AdventureCompleteBonus::Singleton() {
    if (AdventureCompleteBonus* found = state.singleton.Get(true)) {
        return found;
    }
    // The next call finds it.
    return engine::SceneManager::GetActiveScene().CreateObject("AdventureCompleteBonus")
        ->AddComponent<AdventureCompleteBonus>();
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
        if (item.amount() >= 1) {
            sum += static_cast<long long>(item.amount()) * GetBonusCost(id);
        }
    }
    return sum;
}

namespace {
// Named apart: the folder's sources compile in batches.
namespace completebonus {

// The close's profile. Its coin count is taken only by a profile that is
// applied and whose coins are the server's figure (with the client's own
// coin counter, answers leave the coins to the client); answers of one
// server second are passed over once another of that second is in. Whenever
// the count was not taken, the bonus the server paid is added, exactly that
// and once: never the difference to the answer's count, which a newer
// answer may rightly have lowered.
void ApplyProfile(const engine::JSONNode& answer) {
    const bool applies = answer.IsObject() && answer["profile"].IsObject() &&
                         ProfileManager::m_RealTs < answer["current_ts"].AsDouble();
    const bool coinsTaken = applies && !NetHelpers::IsNewCoinsCounter();
    ProfileManager::UpdateData(answer);
    const engine::JSONNode paid = answer["bonus"];
    if (!coinsTaken && paid.IsNumber() && paid.AsInt() > 0) {
        ProfileManager::AddItem("coins", paid.AsInt());
    }
}

// The coins the server paid for the close, none when it names none: what
// the bonus icons carry, so that a counter they move ends where the profile is.
long long PaidBonus(const engine::JSONNode& answer) {
    const engine::JSONNode paid = answer["bonus"];
    return paid.IsNumber() && paid.AsInt() > 0 ? paid.AsInt() : 0;
}

// The island's wait holds the answer's profile until its end. The player may
// leave the island meanwhile (the HUD's home button stays live), and the
// wait's routine dies with the island: the profile and its coins then come
// as the routine goes, and the window lock with them.
class HeldProfile {
public:
    explicit HeldProfile(engine::JSONNode answer) : m_Answer(std::move(answer)) {}
    ~HeldProfile() { Apply(); }
    HeldProfile(const HeldProfile&) = delete;
    HeldProfile& operator=(const HeldProfile&) = delete;
    void Apply() {
        if (m_Applied) {
            return;
        }
        m_Applied = true;
        AdventureUIManager::lockChanges = false;
        ApplyProfile(m_Answer);
    }

private:
    engine::JSONNode m_Answer;
    bool m_Applied = false;
};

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

AdventureCompleteBonus::Offered AdventureCompleteBonus::Offer(
    const std::string& id, const std::map<std::string, AdventureInventory::InventoryItem>* items,
    const std::function<UIComponents::AdventureUICompleteBonus*()>& window, bool timedEnd) {
    using UIComponents::AdventureUICompleteBonus;
    if (items != nullptr && BonusSum(*items) > 0) {
        AdventureUICompleteBonus* shown = window ? window() : nullptr;
        if (shown == nullptr) {
            return Offered::Nothing;
        }
        shown->Set(id, *items, timedEnd ? AdventureUICompleteBonus::Kind::TimedEnd : AdventureUICompleteBonus::Kind::Island);
        return Offered::Window;
    }
    // Nothing to pay: the island is closed the same way, without the window.
    // A close of it on its way already is not sent twice (two waits for an
    // unknown backpack end together).
    if (!state.adventureId.empty() && state.adventureId == id) {
        return Offered::Close;
    }
    AdventureCompleteBonus* keeper = Singleton();
    if (keeper == nullptr) {
        return Offered::Nothing;
    }
    state.proposeCompleteBonus = true;
    keeper->GatherBonusAndStart(id);
    return Offered::Close;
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
                // Kept on screen until the answer, its button done: its coins
                // fly from it, and a refusal hands it back.
                if (engine::Button* button = window->collectButton.Get()) {
                    button->SetInteractable(false);
                }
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
    // Refused: nothing was paid or closed, and the window that asked is the
    // player's again (the farm's, or the island's, which cannot be left
    // otherwise).
    WWWManager::Callback refused = [onIsland](const engine::JSONNode&) {
        state.adventureId.clear();
        if (onIsland != AdventureMainManager::IsInScene()) {
            return;
        }
        UIComponents::AdventureUICompleteBonus* window = nullptr;
        if (onIsland) {
            AdventureUIManager* ui = AdventureUIManager::Singleton();
            window = ui != nullptr ? ui->completeBonus.Get() : nullptr;
        } else if (AdventureCompleteBonus* self = Singleton()) {
            if (AdventurePickUI* pick = self->adventurePickUI()) {
                window = pick->adventureUICompleteBonus.window.Get();
                if (window != nullptr && !window->isActive()) {
                    window = nullptr;
                }
            }
        }
        if (window != nullptr) {
            window->Reopen();
        } else if (!onIsland && !PickAdventureUIBehaviour::isActive()) {
            // Closed without a window: the pick window it hid comes back.
            PickAdventureUIBehaviour::Show();
        }
    };
    if (AdventureMainManager::IsLimitedId(id)) {
        WWWManager::Singleton().AdventureEventClose(id, std::move(answered), std::move(refused));
    } else {
        WWWManager::Singleton().AdventureClose(id, std::move(answered), std::move(refused));
    }
}


void AdventureCompleteBonus::GatherBonusAndStartMainCallback(const engine::JSONNode& answer) {
    completebonus::ApplyProfile(answer);
    AdventurePickUI* pick = adventurePickUI();
    UIComponents::AdventureUICompleteBonus* window =
        pick != nullptr ? pick->adventureUICompleteBonus.window.Get() : nullptr;
    if (window != nullptr && window->isActive()) {
        // The coins are the player's now: their icons fly to the counter.
        window->FlyCoins(completebonus::PaidBonus(answer));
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
    AdventureInputManager::ChangeLockInput(1);
    AdventureUIManager::lockChanges = true;
    const long long paid = completebonus::PaidBonus(answer);
    completebonus::HeldProfile profile(std::move(answer));
    if (AdventureUIManager* ui = AdventureUIManager::Singleton()) {
        // The icons leave from the window the player saw, which goes with them.
        if (UIComponents::AdventureUICompleteBonus* window = ui->completeBonus.Get(); window != nullptr && window->isActive()) {
            window->FlyCoins(paid);
            window->Close();
        }
    }
    co_await engine::Wait::Seconds(kGatherWait);
    AdventureInputManager::ChangeLockInput(-1);
    profile.Apply();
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
    const engine::Ref<UIManager> manager(ui);
    // From the bonus to the pick window the farm stays under a curtain: the
    // bonus window's own while its coins fly, then the pick window's, come
    // up at full opacity rather than fading in from a bare farm.
    const bool wasActive = window->isActive();
    const auto keepCurtainUp = [manager] {
        MainManager::block_curtain_hide = true;
        if (UIManager* shown = manager.Get()) {
            if (BaseUIBehaviour* pickWindow = shown->pickAdventureUI.Get()) {
                if (engine::Image* curtain = pickWindow->curtainImage.Get()) {
                    curtain->SetEnabled(true);
                    curtain->SetCanvasAlpha(1.0f);
                }
            }
        }
    };
    if (wasActive) {
        keepCurtainUp();
        window->CloseKeepingCurtain();
    }
    const engine::Ref<AdventureCompleteBonus> self(this);
    while (self && self->isWaitBonusIconsFlyAnimationEnd &&
           TimeManager::time() < self->waitBonusIconsFlyAnimationStartTime + kIconsFlyWait) {
        co_await engine::Wait::Frames(1);
    }
    if (wasActive) {
        keepCurtainUp();
    }
    if (!PickAdventureUIBehaviour::isActive()) {
        PickAdventureUIBehaviour::Show();
    }
    // The bonus window's curtain goes once a window of the farm is on screen
    // (the pick window, or a message the queue puts before it).
    bool handedOver = !wasActive;
    for (int frame = 0; !handedOver && window && window->isActive() && frame < kCurtainHandOverFrames; ++frame) {
        UIManager* shown = manager.Get();
        handedOver = shown == nullptr || PickAdventureUIBehaviour::isActive();
        if (const auto name = shown != nullptr ? shown->currentShowingBaseUIName() : std::nullopt; name && !handedOver) {
            const BaseUIBehaviour* other = shown->GetBaseUI(*name);
            handedOver = other != nullptr && other->isActive();
        }
        if (!handedOver) {
            co_await engine::Wait::Frames(1);
        }
    }
    if (window) {
        window->Close();
    }
    if (!handedOver) {
        // Nothing took the curtain over: the next window fades in as usual.
        MainManager::block_curtain_hide = false;
    }
}

void AdventureCompleteBonus::StartWaitBonusIconsFlyAnimation() {
    isWaitBonusIconsFlyAnimationEnd = true;
    waitBonusIconsFlyAnimationStartTime = TimeManager::time();
}

void AdventureCompleteBonus::EndWaitBonusIconsFlyAnimation() { isWaitBonusIconsFlyAnimationEnd = false; }

}  // namespace Adventures
