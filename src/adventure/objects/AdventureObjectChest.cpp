/*
 * Builds a chest's states from its template, each made as an AdventureObjectStateChest, and starts
 * at the first one. Taps, arrivals and events just report their name to NotInClient::Reached and
 * leave the chest's state unchanged.
 */
#include "src/adventure/objects/AdventureObjectChest.h"

#include "src/adventure/objects/AdventureObjectStateChest.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectChest::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateChest>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectChest::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectChest::OnClick");
}

void AdventureObjectChest::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectChest::OnPlayerApproached");
}

void AdventureObjectChest::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectChest::CompleteTrigger");
}

}  // namespace Adventures
