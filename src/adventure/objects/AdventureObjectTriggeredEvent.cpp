#include "src/adventure/objects/AdventureObjectTriggeredEvent.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectTriggeredEvent::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectState>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectTriggeredEvent::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredEvent::OnClick");
}

void AdventureObjectTriggeredEvent::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredEvent::OnPlayerApproached");
}

void AdventureObjectTriggeredEvent::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredEvent::CompleteTrigger");
}

void AdventureObjectTriggeredEvent::CheckUpdateWaitEventState(bool /*withAnimation*/) {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredEvent::CheckUpdateWaitEventState");
}

engine::Routine AdventureObjectTriggeredEvent::ChangeStateCoroutine(std::string /*actionName*/) {
    NotInClient::Reached("Adventures::AdventureObjectTriggeredEvent::ChangeStateCoroutine");
    co_return;
}

}  // namespace Adventures
