#include "src/adventure/objects/AdventureObjectProduction.h"

#include "src/adventure/objects/AdventureObjectStateProduction.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectProduction::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateProduction>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectProduction::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectProduction::OnClick");
}

void AdventureObjectProduction::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectProduction::OnPlayerApproached");
}

void AdventureObjectProduction::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectProduction::CompleteTrigger");
}

void AdventureObjectProduction::LoadProduct(const AdventureProductionRecipe::Ptr& /*recipe*/, std::int32_t /*ts*/) {
    NotInClient::Reached("Adventures::AdventureObjectProduction::LoadProduct");
}

void AdventureObjectProduction::Sort() {}

}  // namespace Adventures
