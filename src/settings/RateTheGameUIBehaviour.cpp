#include "src/settings/RateTheGameUIBehaviour.h"

#include "src/core/NotInClient.h"

RateTheGameUIBehaviour::State RateTheGameUIBehaviour::state;

void RateTheGameUIBehaviour::CheckToShow(TriggerType type) {
    state.lastCheckedTrigger = type;
    NotInClient::Reached("RateTheGameUIBehaviour::CheckToShow");
}

void RateTheGameUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("RateTheGameUIBehaviour::ResetStaticParams");
    state = State{};
}
