#include "src/sanctuary/SanctuaryMapObjectManager.h"

#include "engine/core/SceneManager.h"
#include "engine/scene/Transform.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryManager.h"

namespace {

bool RunningTutorialIs(TutorialManager::TutorialType type) {
    return TutorialManager::isTutorial() && TutorialManager::currentTutorialType() == type;
}

}  // namespace

SanctuaryMapObjectManager* SanctuaryMapObjectManager::Singleton() {
    return engine::SceneManager::FindObjectOfType<SanctuaryMapObjectManager>();
}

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

void SanctuaryMapObjectManager::PlaceLeoToMap() {
    if (!leo) {
        engine::GameObject* keeper = engine::GameObject::Create("outmap_leo");
        if (keeper == nullptr) {
            return;
        }
        keeper->SetParent(&gameObject());
        if (engine::Transform* transform = engine::Transform::Of(*keeper)) {
            transform->SetPosition(leoPosition);
        }
        leo = keeper;
    }
    leo->SetActive(true);
}

void SanctuaryMapObjectManager::HideLeoOnMap() {
    if (leo) {
        leo->SetActive(false);
    }
}

void SanctuaryMapObjectManager::ShowLeoOnMap() {
    if (leo) {
        leo->SetActive(true);
    }
}
