#include "src/adventure/objects/AdventureObjectInactive.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectInactive::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    BuildStates(objectTemplate, [](const engine::JSONNode& node) { return std::make_shared<AdventureObjectState>(node); }, false);
}

void AdventureObjectInactive::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectInactive::OnClick");
}

void AdventureObjectInactive::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectInactive::OnPlayerApproached");
}

void AdventureObjectInactive::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectInactive::CompleteTrigger");
}

}  // namespace Adventures
