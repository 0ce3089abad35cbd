#include "src/adventure/objects/AdventureObjectResource.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectResource::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectState>, TemplateId);
    StartAtFirstState(objectTemplate, states.Ids());
}

void AdventureObjectResource::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectResource::OnClick");
}

void AdventureObjectResource::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectResource::OnPlayerApproached");
}

void AdventureObjectResource::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectResource::CompleteTrigger");
}

}  // namespace Adventures
