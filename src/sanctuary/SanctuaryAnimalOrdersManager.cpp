#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"

#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/sanctuary/SanctuaryManager.h"

void SanctuaryAnimalOrdersManager::OnAnimalOrderDelivered(int pineconesBefore) {
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    if (user == nullptr || user->wild_sanctuary_pinecone_tutorial || pineconesBefore > 0 ||
        !SanctuaryManager::CheckPineconeTerritoriesForTutorial()) {
        return;
    }
    TutorialManager::StartTutorial(TutorialManager::WildSanctuaryPineconeTutorial(),
                                   TutorialManager::TutorialType::NoType);
}
