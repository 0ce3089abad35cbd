/*
 * Builds the states of a self-producing building from its template and starts it at the first one.
 * Its reactions and product queries only report their name to NotInClient::Reached; the queries
 * then return null or zero.
 */
#include "src/adventure/objects/AdventureObjectAutoproduction.h"

#include "src/adventure/objects/AdventureObjectStateProduction.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectAutoproduction::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    // The factory is fixed to AdventureObjectStateProduction, whatever the template holds, and the
    // states must be built before the first is entered.
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateProduction>, TemplateId);
    StartAtFirstState(objectTemplate);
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

const AdventureProductionRecipe* AdventureObjectAutoproduction::GetRecipe() const {
    NotInClient::Reached("Adventures::AdventureObjectAutoproduction::GetRecipe");
    // Null stands for no recipe, so a caller has to test the pointer before using it; GetProduct
    // follows the same rule.
    return nullptr;
}

AdventureMapObjectProduct* AdventureObjectAutoproduction::GetProduct() {
    NotInClient::Reached("Adventures::AdventureObjectAutoproduction::GetProduct");
    return nullptr;
}

double AdventureObjectAutoproduction::GetProductionLeftTime() const {
    NotInClient::Reached("Adventures::AdventureObjectAutoproduction::GetProductionLeftTime");
    return 0.0;
}

void AdventureObjectAutoproduction::SpeedUp() {
    NotInClient::Reached("Adventures::AdventureObjectAutoproduction::SpeedUp");
}

}  // namespace Adventures
