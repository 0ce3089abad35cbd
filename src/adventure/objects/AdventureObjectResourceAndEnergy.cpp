/*
 * Builds the chain of states for objects paid with items and energy and starts them on the first
 * one; the tap, approach and event handlers only report their own names to NotInClient.
 */
#include "src/adventure/objects/AdventureObjectResourceAndEnergy.h"

#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectResourceAndEnergy::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    // The chain must exist before StartAtFirstState picks from it. The maker is fixed here, so
    // this call does not go through CreateState's table.
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateResourceAndEnergy>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectResourceAndEnergy::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectResourceAndEnergy::OnClick");
}

void AdventureObjectResourceAndEnergy::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectResourceAndEnergy::OnPlayerApproached");
}

void AdventureObjectResourceAndEnergy::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectResourceAndEnergy::CompleteTrigger");
}

}  // namespace Adventures
