#include "src/features/tutorial/TutorialUIBehaviour.h"

#include "src/core/NotInClient.h"

void TutorialUIBehaviour::CharacterPosition::InitParams() {
    NotInClient::Reached("TutorialUIBehaviour::CharacterPosition::InitParams");
}

void TutorialUIBehaviour::InitStaticParams(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("TutorialUIBehaviour::InitStaticParams");
}

void TutorialUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("TutorialUIBehaviour::ResetStaticParams");
}
