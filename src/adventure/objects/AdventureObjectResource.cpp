#include "src/adventure/objects/AdventureObjectResource.h"

#include "src/adventure/objects/AdventureObjectStateResource.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectResource::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateResource>, TemplateId);
    StartAtFirstState(objectTemplate);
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
