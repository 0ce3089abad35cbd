/*
 * Reports a Set call to NotInClient under the method's qualified name, leaving the argument
 * unused.
 */
#include "src/adventure/ui/AdventureUIPickAdventure.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUIPickAdventure::Set(const std::string& /*arrowTargetId*/) {
    NotInClient::Reached("Adventures::UIComponents::AdventureUIPickAdventure::Set");
}

}  // namespace Adventures::UIComponents
