#include "src/bank/OfferWithTimerUIBehaviour.h"

#include "src/core/NotInClient.h"

OfferWithTimerUIBehaviour::State OfferWithTimerUIBehaviour::state;

void OfferWithTimerUIBehaviour::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("OfferWithTimerUIBehaviour::InitConfig");
    state.isWindowChecked = true;
}

void OfferWithTimerUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("OfferWithTimerUIBehaviour::ResetStaticParams");
    state = State{};
}

bool OfferWithTimerUIBehaviour::isWindowChecked() {
    NotInClient::Reached("OfferWithTimerUIBehaviour::isWindowChecked");
    return state.isWindowChecked;
}

void OfferWithTimerUIBehaviour::Show(bool /*isFromStart*/) {
    NotInClient::Reached("OfferWithTimerUIBehaviour::Show");
}

bool OfferWithTimerUIBehaviour::isWindowWaitToShow() { return state.isWindowWaitToShow; }
