#include "src/adventure/objects/AdventureObjectEnergy.h"

#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/AdventureObjectBombPaid.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectEnergy::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    BuildStates(objectTemplate, [](const engine::JSONNode& node) { return std::make_shared<AdventureObjectStateEnergy>(node); }, true);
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

int AdventureObjectEnergy::GetEnergy() const {
    const auto current = GetCurrentState();
    if (const auto* energyState = dynamic_cast<const AdventureObjectStateEnergy*>(current.get())) {
        return energyState->energy;
    }
    // The kinds paid with items and energy too.
    const auto* paid = dynamic_cast<const IAdventureObjectStateEnergy*>(current.get());
    return paid != nullptr ? paid->GetNeedEnergy() : 0;
}

}  // namespace Adventures
