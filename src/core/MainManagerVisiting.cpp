#include "src/core/MainManager.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/Item.h"
#include "src/core/NotInClient.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "src/ui/ReceivedUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

HudUIBehaviour* Hud() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

// The general message dialog with one text and the OK button.
void ShowRefusal(const std::string& text) {
    UIManager* ui = UIManager::Singleton();
    MessageDialogUIBehaviour* dialog = ui != nullptr ? ui->messageDialogUI.Get() : nullptr;
    if (dialog == nullptr) {
        return;
    }
    dialog->Set({}, text, LocalizationManager::GetText("NOTIFICATION_WINDOW_BUTTON_OK"), {}, {}, {}, {}, true, {}, {},
                44, false);
    ui->Show(dialog->gameObject().name());
}

void PayVisitReward(const std::vector<MainManager::Item>& rewards) {
    if (rewards.empty()) {
        return;
    }
    if (rewards.size() > 1) {
        ProfileManager::SetXp(ProfileManager::xp() + rewards[1].amount());
    }
    ProfileManager::AddItem(rewards[0]);
    UIManager* ui = UIManager::Singleton();
    if (ReceivedUIBehaviour* window = ui != nullptr ? ui->rewardUI.Get() : nullptr) {
        window->Set(rewards, LocalizationManager::GetText("HELP_TO_FRIEND_BONUS_WINDOW_TITLE"),
                    LocalizationManager::GetText("HELP_TO_FRIEND_BONUS_WINDOW_DESC"),
                    LocalizationManager::GetText("HELP_TO_FRIEND_BONUS_WINDOW_BUTTON_TAKE"), nullptr, true, {},
                    RateTheGameUIBehaviour::TriggerType::None);
    }
}

}  // namespace

bool MainManager::TryUse(const BaseMapObjectBehaviour* /*mapObjectBehaviour*/, bool ignoreEnergy) {
    MainManager* main = Singleton();
    const Visiting mode = main != nullptr ? main->visiting : Visiting::None;
    switch (mode) {
        case Visiting::None:
            return true;
        case Visiting::Player:
            return false;
        case Visiting::Coop:
        case Visiting::Friend:
            if (ignoreEnergy) {
                return true;
            }
            break;
    }
    if (mode == Visiting::Coop) {
        if (HudUIBehaviour::m_Energy <= 0) {
            ShowRefusal(LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NEIGHBOR"));
            return false;
        }
        HudUIBehaviour::m_Energy -= 1;
        if (HudUIBehaviour::m_Energy == 0) {
            PayVisitReward(main->visitingRewards);
        }
        return true;
    }
    // A friend's farm outside the player's co-op. The visited player's name
    // comes from the neighbours' list; until it is there the uid stands in.
    const bool inCoop = CoopHouseBehaviour::data && CoopHouseBehaviour::data->HasCoop;
    ShowRefusal(inCoop ? LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_CANT_HELP_OTHER_COOP", main->visiting_uid)
                       : LocalizationManager::GetText("MAP_OBJECT_FLYUP_TEXT_CANT_HELP_TO_NOT_COOP"));
    return false;
}

void MainManager::StopVisiting() { NotInClient::Reached("MainManager::StopVisiting"); }

void MainManager::StartVisitingPlayerHandler(Visiting mode, const std::string& uid) {
    visiting = mode;
    visiting_uid = uid;
    OnVisitingChanged.Emit();
    // The own farm's bubbles would stand over the other farm's objects.
    HudUIBehaviour::RemoveHelpUIBehaviours();
    if (HudUIBehaviour* hud = Hud()) {
        hud->RemoveProductionBuildProgressUIBehaviours();
        hud->UpdateBaseHUDElements();
    }
    NotInClient::Reached("MainManager::StartVisitingPlayerHandler");
}

void MainManager::OnVisitedFarmPlaced(const engine::JSONNode& visitAnswer) {
    if (visiting == Visiting::None) {
        return;
    }
    // The visited pier was unlocked without a request; its trip is the visit's.
    ShipOrdersBehaviour::LoadDataHandler(visitAnswer);
}

void MainManager::CancellVisitingPlayer() {
    if (visiting == Visiting::None) {
        return;
    }
    NotInClient::Reached("MainManager::CancellVisitingPlayer");
    // The own farm's data was let go after the start: it is asked for again.
    WWWManager::Singleton().LoadData([](const engine::JSONNode& own) {
        MainManager* main = MainManager::Singleton();
        // A second tap's answer finds the player home already.
        if (main == nullptr || main->visiting == Visiting::None) {
            return;
        }
        main->visiting = Visiting::None;
        main->visiting_uid.clear();
        main->visitingLvl = 0;
        main->OnVisitingChanged.Emit();
        if (HudUIBehaviour* hud = Hud()) {
            hud->UpdateNeighborMapHUDElements();
            hud->UpdateButtonsVisibility();
            // Only the bubbles and the texts: the rest of the HUD was the
            // own farm's all along.
            hud->Initialize(own, true);
        }
    });
}
