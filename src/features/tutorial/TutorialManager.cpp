#include "src/features/tutorial/TutorialManager.h"

#include "engine/core/Wait.h"
#include "src/core/NotInClient.h"
#include "src/ui/BaseUIBehaviour.h"

void TutorialManager::StartMainTutorial() {
    NotInClient::Reached("TutorialManager::StartMainTutorial");
}

void TutorialManager::TryStartTutorialsOnStart() {
    NotInClient::Reached("TutorialManager::TryStartTutorialsOnStart");
}

void TutorialManager::TryStartTutorialsOnLevelUp(bool /*fromGameStart*/) {
    NotInClient::Reached("TutorialManager::TryStartTutorialsOnLevelUp");
}

bool TutorialManager::ShowHelp(const std::string& /*nameId*/) {
    NotInClient::Reached("TutorialManager::ShowHelp");
    return false;
}

bool TutorialManager::ShowHelp(const TaskEntity& /*task*/) {
    NotInClient::Reached("TutorialManager::ShowHelp(task)");
    return false;
}

std::optional<TutorialManager::TutorialType> TutorialManager::currentTutorialType() {
    return isTutorial ? state.currentType : std::nullopt;
}

void TutorialManager::ResetTutorialsWhenError() { NotInClient::Reached("TutorialManager::ResetTutorialsWhenError"); }

engine::Routine TutorialManager::WaitBaseUIHide(engine::Ref<BaseUIBehaviour> window) {
    while (window && window->isActive() && !window->isHiding()) {
        co_await engine::NextFrame();
    }
    // The tutorial's pointer would hide here; it comes with the tutorial engine.
    while (window && window->isActive()) {
        co_await engine::NextFrame();
    }
}

void TutorialManager::TryStartChefTutorial() { NotInClient::Reached("TutorialManager::TryStartChefTutorial"); }

void TutorialManager::ShowTutorialUI(const std::string& /*key*/, const std::string& /*character*/, int /*uiType*/,
                                     std::function<void()> HideCallback, bool /*curtain*/) {
    NotInClient::Reached("TutorialManager::ShowTutorialUI");
    if (HideCallback) {
        HideCallback();
    }
}

void TutorialManager::TreeWitheredChopTutorial(TreeBehaviour* /*tree*/) {
    NotInClient::Reached("TutorialManager::TreeWitheredChopTutorial");
}

void TutorialManager::AnimalStatueTutorial(BaseAnimalBehaviour& /*animal*/) {
    NotInClient::Reached("TutorialManager::AnimalStatueTutorial");
}

void TutorialManager::AddEnabledCollider(engine::GameObject& /*gameObject*/) {
    NotInClient::Reached("TutorialManager::AddEnabledCollider");
}

void TutorialManager::TryStartAdventureCollectionsTutorial() {
    NotInClient::Reached("TutorialManager::TryStartAdventureCollectionsTutorial");
}

void TutorialManager::TryStartAdventureReachLevelTutorial() {
    NotInClient::Reached("TutorialManager::TryStartAdventureReachLevelTutorial");
}
