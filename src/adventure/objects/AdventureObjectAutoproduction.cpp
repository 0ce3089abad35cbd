#include "src/adventure/objects/AdventureObjectAutoproduction.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectAutoproduction::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectState>, TemplateId);
    StartAtFirstState(objectTemplate, states.Ids());
}

void AdventureObjectAutoproduction::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectAutoproduction::OnClick");
}

void AdventureObjectAutoproduction::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectAutoproduction::OnPlayerApproached");
}

void AdventureObjectAutoproduction::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectAutoproduction::CompleteTrigger");
}

}  // namespace Adventures
