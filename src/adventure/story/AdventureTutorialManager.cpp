/*
 * Each of the three tutorial calls only reports its own qualified name to NotInClient::Reached;
 * the trigger then answers false, so a caller goes on as if no tutorial had started.
 */
#include "src/adventure/story/AdventureTutorialManager.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureTutorialManager::InitTutorialConfig() {
    NotInClient::Reached("Adventures::AdventureTutorialManager::InitTutorialConfig");
}

void AdventureTutorialManager::ResetStaticParams() {
    NotInClient::Reached("Adventures::AdventureTutorialManager::ResetStaticParams");
}

bool AdventureTutorialManager::TryTrigger(const std::string& /*attachId*/) {
    NotInClient::Reached("Adventures::AdventureTutorialManager::TryTrigger");
    return false;
}

}  // namespace Adventures
