/*
 * Serves an object that holds numbered places and moves through states paid with items and energy.
 * InitializeStates builds the states before the first one is chosen, and GetEnergy asks the
 * current state for its price. Bomb calls are handed to the shared AdventureObjectBombPaid code,
 * while InitMapPosition gathers the places one map entry at a time.
 */
#include "src/adventure/objects/AdventureObjectTeleportAndResourceAndEventChange.h"

#include "src/adventure/objects/AdventureObjectStateEnergy.h"
#include "src/adventure/objects/AdventureObjectBombPaid.h"
#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectTeleportAndResourceAndEventChange::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    // Build empties the dictionary first, so a second call replaces the states instead of adding
    // to them. Passing TemplateId also enters each state's rewards and events in the template
    // indices.
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectStateResourceEnergyAndEvent>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectTeleportAndResourceAndEventChange::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectTeleportAndResourceAndEventChange::OnClick");
}

void AdventureObjectTeleportAndResourceAndEventChange::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectTeleportAndResourceAndEventChange::OnPlayerApproached");
}

void AdventureObjectTeleportAndResourceAndEventChange::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectTeleportAndResourceAndEventChange::CompleteTrigger");
}

void AdventureObjectTeleportAndResourceAndEventChange::OnEnergyConfirmed() { NotInClient::Reached("Adventures::AdventureObjectTeleportAndResourceAndEventChange::OnEnergyConfirmed"); }

void AdventureObjectTeleportAndResourceAndEventChange::OnEnergyConfirmCanceled() { NotInClient::Reached("Adventures::AdventureObjectTeleportAndResourceAndEventChange::OnEnergyConfirmCanceled"); }

// energyAll goes on by reference, so a change the shared bomb code makes to it reaches the caller.
void AdventureObjectTeleportAndResourceAndEventChange::ProcessBombEnergy(int& energyAll) { AdventureObjectBombPaid::ProcessBombEnergy(*this, energyAll); }

void AdventureObjectTeleportAndResourceAndEventChange::BombDestroy() { AdventureObjectBombPaid::BombDestroy(*this); }

int AdventureObjectTeleportAndResourceAndEventChange::GetEnergy() const {
    // A cross-cast to the interface, which the state class inherits beside AdventureObjectState.
    // It gives null both for no current state and for a state without an energy price, and either
    // case costs 0; a state with needEnergy 15 gives 15.
    const auto* current = dynamic_cast<const IAdventureObjectStateEnergy*>(GetCurrentState().get());
    return current != nullptr ? current->GetNeedEnergy() : 0;
}

void AdventureObjectTeleportAndResourceAndEventChange::CheckUpdateWaitEventState(bool /*withAnimation*/) {
    NotInClient::Reached("Adventures::AdventureObjectTeleportAndResourceAndEventChange::CheckUpdateWaitEventState");
}

engine::Routine AdventureObjectTeleportAndResourceAndEventChange::ChangeStateCoroutine(std::string /*actionName*/,
                                                                                      std::string /*stepId*/) {
    NotInClient::Reached("Adventures::AdventureObjectTeleportAndResourceAndEventChange::ChangeStateCoroutine");
    co_return;
}

void AdventureObjectTeleportAndResourceAndEventChange::InitMapPosition(const engine::JSONNode& entry) {
    TeleportPosition place(entry);
    // The first place under an index wins: entries with indices 1, 2 and 1 leave two places, and
    // the third entry is dropped.
    positions.try_emplace(place.index, place);
}

void AdventureObjectTeleportAndResourceAndEventChange::CheckStartPosition() {
    NotInClient::Reached("Adventures::AdventureObjectTeleportAndResourceAndEventChange::CheckStartPosition");
}

}  // namespace Adventures
