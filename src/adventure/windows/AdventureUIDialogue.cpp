#include "src/adventure/windows/AdventureUIDialogue.h"

#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureUIDialogue::CharacterPosition::InitParams() {
    NotInClient::Reached("Adventures::UIComponents::AdventureUIDialogue::CharacterPosition::InitParams");
}

}  // namespace Adventures::UIComponents
