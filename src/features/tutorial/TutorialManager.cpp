#include "src/features/tutorial/TutorialManager.h"

#include "src/core/NotInClient.h"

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

std::optional<TutorialManager::TutorialType> TutorialManager::currentTutorialType() {
    NotInClient::Reached("TutorialManager::currentTutorialType");
    return std::nullopt;
}

void TutorialManager::ResetTutorialsWhenError() { NotInClient::Reached("TutorialManager::ResetTutorialsWhenError"); }
