/*
 * Sets up an energy-repaired building from its template and hands bomb payment and destruction to
 * the helper shared by the energy-paid kinds. Taps, arrivals, events, confirmations and the
 * product cycle change nothing on the object here: they report their name to NotInClient::Reached,
 * and those with a result return a neutral value. The energy query and the bomb path both work on
 * the object's current state.
 */
#include "src/adventure/objects/AdventureObjectAutoProductionV2.h"

#include "src/adventure/objects/AdventureObjectBombPaid.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectAutoProductionV2::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    // The states have to exist before StartAtFirstState can enter one, so Build comes first.
    states.Build(objectTemplate, &AdventureObjectState::CreateState, TemplateId);
    StartAtFirstState(objectTemplate);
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

// The pool is lowered in place, so the next object bombed sees what is left: a cost of 8 against a
// pool of 5 leaves -3, and a call with a negative pool returns at once.
void AdventureObjectAutoProductionV2::ProcessBombEnergy(int& energyAll) { AdventureObjectBombPaid::ProcessBombEnergy(*this, energyAll); }

void AdventureObjectAutoProductionV2::BombDestroy() { AdventureObjectBombPaid::BombDestroy(*this); }

const AdventureProductionRecipe* AdventureObjectAutoProductionV2::GetRecipe() const {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::GetRecipe");
    return nullptr;
}

AdventureMapObjectProduct* AdventureObjectAutoProductionV2::GetProduct() {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::GetProduct");
    return nullptr;
}

double AdventureObjectAutoProductionV2::GetProductionLeftTime() const {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::GetProductionLeftTime");
    return 0.0;
}

void AdventureObjectAutoProductionV2::SpeedUp() {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::SpeedUp");
}

engine::Vector3 AdventureObjectAutoProductionV2::GetShieldPosition() const {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::GetShieldPosition");
    return GetPosition();
}

std::vector<AdventureObjectItem> AdventureObjectAutoProductionV2::GetBuildItems() const {
    NotInClient::Reached("Adventures::AdventureObjectAutoProductionV2::GetBuildItems");
    return {};
}

int AdventureObjectAutoProductionV2::GetEnergy() const {
    // Asks through the interface, so it works for whichever state type offers it. With no current
    // state, or one that takes no energy, the cast gives null and the answer is 0.
    const auto* current = dynamic_cast<const IAdventureObjectStateEnergy*>(GetCurrentState().get());
    return current != nullptr ? current->GetNeedEnergy() : 0;
}

}  // namespace Adventures
