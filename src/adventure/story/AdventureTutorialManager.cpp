#include "src/adventure/story/AdventureTutorialManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureTutorialManager::InitTutorialConfig() {
    NotInClient::Reached("Adventures::AdventureTutorialManager::InitTutorialConfig");
}

void AdventureTutorialManager::ResetStaticParams() {
    NotInClient::Reached("Adventures::AdventureTutorialManager::ResetStaticParams");
}

}  // namespace Adventures
