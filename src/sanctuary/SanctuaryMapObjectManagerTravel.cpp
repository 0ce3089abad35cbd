// The travel between the farm and the sanctuary island: both lie in the farm
// scene, so a visit is a camera switch under the curtain.
#include "src/sanctuary/SanctuaryMapObjectManager.h"

#include "src/core/NotInClient.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryManager.h"

namespace {

bool RunningTutorialIs(TutorialManager::TutorialType type) {
    return TutorialManager::isTutorial() && TutorialManager::currentTutorialType() == type;
}

}  // namespace

void SanctuaryMapObjectManager::VisitSanctuary() {
    if (RunningTutorialIs(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial)) {
        TutorialManager::isWaitVisitSanctuaryAtTutorial = true;
    }
    // The travel itself (the curtain, the camera's move, the island's HUD)
    // comes with the sanctuary; it ends in OnArrivalComplete.
    NotInClient::Reached("SanctuaryMapObjectManager::VisitSanctuary");
}

void SanctuaryMapObjectManager::ReturnToFarm() {
    if (RunningTutorialIs(TutorialManager::TutorialType::WildSanctuaryPineconeTutorial)) {
        TutorialManager::isWaitReturnFromSanctuaryAtTutorial = true;
    }
    // The travel back comes with the sanctuary; it ends in OnReturnComplete.
    NotInClient::Reached("SanctuaryMapObjectManager::ReturnToFarm");
}

void SanctuaryMapObjectManager::OnArrivalComplete() {
    const bool firstVisit = RunningTutorialIs(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial);
    TutorialManager::isWaitVisitSanctuaryAtTutorial = false;
    if (firstVisit) {
        // The first visit introduces the keeper itself, at its end.
        return;
    }
    if (SanctuaryMapObjectManager* manager = Singleton()) {
        manager->PlaceLeoToMap();
    }
    SanctuaryManager::TryStartAnimalUnlockTutorial(nullptr);
}

void SanctuaryMapObjectManager::OnReturnComplete() {
    // The camera reads the awaited return to choose where it lands.
    if (CameraManager* camera = CameraManager::Singleton()) {
        camera->ReturnFromSanctuary();
    }
    TutorialManager::isWaitReturnFromSanctuaryAtTutorial = false;
}

engine::Routine SanctuaryMapObjectManager::VisitingSanctuaryCoroutine(std::string /*travelText*/,
                                                                     std::function<void()> /*callback*/,
                                                                     bool /*leaving*/) {
    co_return;
}
