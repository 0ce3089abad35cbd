#include "src/adventure/objects/AdventureObjectResourceChange.h"

#include "src/adventure/objects/AdventureObjectStateResource.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectResourceChange::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateResource>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectResourceChange::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectResourceChange::OnClick");
}

void AdventureObjectResourceChange::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectResourceChange::OnPlayerApproached");
}

void AdventureObjectResourceChange::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectResourceChange::CompleteTrigger");
}

}  // namespace Adventures
