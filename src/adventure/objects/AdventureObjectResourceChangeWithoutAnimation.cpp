#include "src/adventure/objects/AdventureObjectResourceChangeWithoutAnimation.h"

#include "src/adventure/objects/AdventureObjectStateResource.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectResourceChangeWithoutAnimation::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateResource>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectResourceChangeWithoutAnimation::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectResourceChangeWithoutAnimation::OnClick");
}

void AdventureObjectResourceChangeWithoutAnimation::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectResourceChangeWithoutAnimation::OnPlayerApproached");
}

void AdventureObjectResourceChangeWithoutAnimation::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectResourceChangeWithoutAnimation::CompleteTrigger");
}

}  // namespace Adventures
