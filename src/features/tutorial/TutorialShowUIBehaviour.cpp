#include "src/features/tutorial/TutorialShowUIBehaviour.h"

#include "src/core/NotInClient.h"

void TutorialShowUIBehaviour::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("TutorialShowUIBehaviour::InitConfig");
}

void TutorialShowUIBehaviour::selectedTab(SelectedTab /*tab*/) {
    NotInClient::Reached("TutorialShowUIBehaviour::selectedTab");
}

bool TutorialShowUIBehaviour::wasPlantigShown() {
    NotInClient::Reached("TutorialShowUIBehaviour::wasPlantigShown");
    return true;
}

void TutorialShowUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("TutorialShowUIBehaviour::ResetStaticParams");
}
