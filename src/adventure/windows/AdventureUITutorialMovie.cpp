/*
 * The window's one static call reports its qualified name to NotInClient::Reached and does nothing
 * else.
 */
#include "src/adventure/windows/AdventureUITutorialMovie.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUITutorialMovie::Set() {
    NotInClient::Reached("Adventures::UIComponents::AdventureUITutorialMovie::Set");
}

}  // namespace Adventures::UIComponents
