/*
 * Builds the character's states from its template and files the positions read from JSON under
 * their index. Taps, approaches, events and the start check change nothing here; each only reports
 * its own name to NotInClient::Reached.
 */
#include "src/adventure/objects/AdventureObjectTriggeredCharacter.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectTriggeredCharacter::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    // The list has to be filled before StartAtFirstState can pick from it.
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectState>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectTriggeredCharacter::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredCharacter::OnClick");
}

void AdventureObjectTriggeredCharacter::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredCharacter::OnPlayerApproached");
}

void AdventureObjectTriggeredCharacter::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredCharacter::CompleteTrigger");
}

void AdventureObjectTriggeredCharacter::InitMapPosition(const engine::JSONNode& entry) {
    TeleportPosition place(entry);
    // try_emplace keeps the place already stored, so of two entries with the same index the first
    // wins.
    positions.try_emplace(place.index, place);
}

void AdventureObjectTriggeredCharacter::CheckStartPosition() {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredCharacter::CheckStartPosition");
}

}  // namespace Adventures
