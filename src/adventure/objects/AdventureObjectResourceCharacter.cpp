/*
 * Builds plain states for a character and starts it on the first; its tap, approach and event
 * handlers only report their names to NotInClient.
 */
#include "src/adventure/objects/AdventureObjectResourceCharacter.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectResourceCharacter::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    // Build comes first because StartAtFirstState needs a chain to start on. The plain maker reads
    // no "need" or "reward" from the node.
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectState>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectResourceCharacter::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectResourceCharacter::OnClick");
}

void AdventureObjectResourceCharacter::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectResourceCharacter::OnPlayerApproached");
}

void AdventureObjectResourceCharacter::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectResourceCharacter::CompleteTrigger");
}

}  // namespace Adventures
