/*
 * Builds an order board's states through CreateState and starts it at the first one; a tap, the
 * character's arrival and an event are only reported to NotInClient by method name, with no state
 * changed here.
 */
#include "src/adventure/objects/AdventureObjectOrderBoard.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectOrderBoard::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectState::CreateState, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectOrderBoard::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectOrderBoard::OnClick");
}

void AdventureObjectOrderBoard::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectOrderBoard::OnPlayerApproached");
}

void AdventureObjectOrderBoard::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectOrderBoard::CompleteTrigger");
}

}  // namespace Adventures
