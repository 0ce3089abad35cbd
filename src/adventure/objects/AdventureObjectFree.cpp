#include "src/adventure/objects/AdventureObjectFree.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectFree::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    BuildStates(objectTemplate, [](const engine::JSONNode& node) { return std::make_shared<AdventureObjectState>(node); }, true);
}

void AdventureObjectFree::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectFree::OnClick");
}

void AdventureObjectFree::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectFree::OnPlayerApproached");
}

void AdventureObjectFree::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectFree::CompleteTrigger");
}

}  // namespace Adventures
