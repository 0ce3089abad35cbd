#include "src/adventure/objects/AdventureObjectInactiveCharacter.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectInactiveCharacter::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    BuildStates(objectTemplate, [](const engine::JSONNode& node) { return std::make_shared<AdventureObjectState>(node); }, false);
}

void AdventureObjectInactiveCharacter::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectInactiveCharacter::OnClick");
}

void AdventureObjectInactiveCharacter::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectInactiveCharacter::OnPlayerApproached");
}

void AdventureObjectInactiveCharacter::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectInactiveCharacter::CompleteTrigger");
}

}  // namespace Adventures
