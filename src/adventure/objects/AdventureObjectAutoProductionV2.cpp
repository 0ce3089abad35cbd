#include "src/adventure/objects/AdventureObjectAutoProductionV2.h"

#include "src/adventure/objects/AdventureObjectBombPaid.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectAutoProductionV2::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectState::CreateState, TemplateId);
    StartAtFirstState(objectTemplate, states.Ids());
}

void AdventureObjectAutoProductionV2::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::OnClick");
}

void AdventureObjectAutoProductionV2::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::OnPlayerApproached");
}

void AdventureObjectAutoProductionV2::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::CompleteTrigger");
}

void AdventureObjectAutoProductionV2::OnEnergyConfirmed() { NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::OnEnergyConfirmed"); }

void AdventureObjectAutoProductionV2::OnEnergyConfirmCanceled() { NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::OnEnergyConfirmCanceled"); }

void AdventureObjectAutoProductionV2::ProcessBombEnergy(int& energyAll) { AdventureObjectBombPaid::ProcessBombEnergy(*this, energyAll); }

void AdventureObjectAutoProductionV2::BombDestroy() { AdventureObjectBombPaid::BombDestroy(*this); }

int AdventureObjectAutoProductionV2::GetEnergy() const {
    const auto* current = dynamic_cast<const IAdventureObjectStateEnergy*>(GetCurrentState().get());
    return current != nullptr ? current->GetNeedEnergy() : 0;
}

}  // namespace Adventures
