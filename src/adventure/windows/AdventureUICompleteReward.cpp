/*
 * The adventure info is ignored and nothing is queued; the call only reports its qualified name to
 * NotInClient.
 */
#include "src/adventure/windows/AdventureUICompleteReward.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUICompleteReward::Set(AdventureMainManager::AdventureInfoPtr /*adventureInfo*/) {
    NotInClient::Reached("Adventures::UIComponents::AdventureUICompleteReward::Set");
}

}  // namespace Adventures::UIComponents
