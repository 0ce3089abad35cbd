#include "src/features/tutorial/TutorialShowUIBehaviour.h"

#include "src/core/NotInClient.h"

void TutorialShowUIBehaviour::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("TutorialShowUIBehaviour::InitConfig");
}

void TutorialShowUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("TutorialShowUIBehaviour::ResetStaticParams");
}
