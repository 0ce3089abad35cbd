#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

HudUIBehaviour* Hud() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->hudUI.Get() : nullptr;
}

}  // namespace

void MainManager::StopVisiting() { NotInClient::Reached("MainManager::StopVisiting"); }

void MainManager::StartVisitingPlayerHandler(Visiting mode, const std::string& uid) {
    visiting = mode;
    visiting_uid = uid;
    // The own farm's bubbles would stand over the other farm's objects.
    HudUIBehaviour::RemoveHelpUIBehaviours();
    if (HudUIBehaviour* hud = Hud()) {
        hud->RemoveProductionBuildProgressUIBehaviours();
        hud->UpdateBaseHUDElements();
    }
    NotInClient::Reached("MainManager::StartVisitingPlayerHandler");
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
        if (HudUIBehaviour* hud = Hud()) {
            hud->UpdateNeighborMapHUDElements();
            hud->UpdateButtonsVisibility();
            // Only the bubbles and the texts: the rest of the HUD was the
            // own farm's all along.
            hud->Initialize(own, true);
        }
    });
}
