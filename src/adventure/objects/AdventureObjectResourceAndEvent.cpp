/*
 * Sets up the states of an object that also serves as an event trigger; the reactions, including
 * the two the trigger interface adds, only report their names to NotInClient.
 */
#include "src/adventure/objects/AdventureObjectResourceAndEvent.h"

#include "src/core/NotInClient.h"

namespace Adventures {

void AdventureObjectResourceAndEvent::InitializeStates(const AdventureObjectTemplate& objectTemplate) {
    // Plain states are made here, and the plain state's constructor reads no "reward", so their
    // rewards list starts empty.
    states.Build(objectTemplate, &AdventureObjectStates::Make<AdventureObjectState>, TemplateId);
    StartAtFirstState(objectTemplate);
}

void AdventureObjectResourceAndEvent::OnClick() {
    NotInClient::Reached("Adventures::AdventureObjectResourceAndEvent::OnClick");
}

void AdventureObjectResourceAndEvent::OnPlayerApproached() {
    NotInClient::Reached("Adventures::AdventureObjectResourceAndEvent::OnPlayerApproached");
}

void AdventureObjectResourceAndEvent::CompleteTrigger(const AdventureObjectEvent& /*e*/) {
    NotInClient::Reached("Adventures::AdventureObjectResourceAndEvent::CompleteTrigger");
}

void AdventureObjectResourceAndEvent::CheckUpdateWaitEventState(bool /*withAnimation*/) {
    NotInClient::Reached("Adventures::AdventureObjectResourceAndEvent::CheckUpdateWaitEventState");
}

engine::Routine AdventureObjectResourceAndEvent::ChangeStateCoroutine(std::string /*actionName*/, std::string /*stepId*/) {
    NotInClient::Reached("Adventures::AdventureObjectResourceAndEvent::ChangeStateCoroutine");
    // This statement makes the body a coroutine; without it the function would be an ordinary one
    // that ends without returning its Routine.
    co_return;
}

}  // namespace Adventures
