#include "src/adventure/objects/AdventureObjectEnergy.h"

#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/AdventureObjectBombPaid.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectEnergy::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateEnergy>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectEnergy::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectEnergy::OnClick");
}

void AdventureObjectEnergy::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectEnergy::OnPlayerApproached");
}

void AdventureObjectEnergy::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectEnergy::CompleteTrigger");
}

void AdventureObjectEnergy::OnEnergyConfirmed() { NotInClient::Reached("Adventures::AdventureObjectEnergy::OnEnergyConfirmed"); }

void AdventureObjectEnergy::OnEnergyConfirmCanceled() { NotInClient::Reached("Adventures::AdventureObjectEnergy::OnEnergyConfirmCanceled"); }

void AdventureObjectEnergy::ProcessBombEnergy(int& energyAll) { AdventureObjectBombPaid::ProcessBombEnergy(*this, energyAll); }

void AdventureObjectEnergy::BombDestroy() { AdventureObjectBombPaid::BombDestroy(*this); }

int AdventureObjectEnergy::GetEnergy() const { return EnergyOfState(GetCurrentState().get()); }

}  // namespace Adventures
