/*
 * No timer window is shown; the call only reports its qualified name to NotInClient.
 */
#include "src/adventure/windows/AdventureUICompleteTimer.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUICompleteTimer::Set() {
    NotInClient::Reached("Adventures::UIComponents::AdventureUICompleteTimer::Set");
}

}  // namespace Adventures::UIComponents
