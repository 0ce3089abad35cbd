#include "src/bank/OfferRandomUIBehaviour.h"

#include "src/core/NotInClient.h"

OfferRandomUIBehaviour::State OfferRandomUIBehaviour::state;

void OfferRandomUIBehaviour::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("OfferRandomUIBehaviour::InitConfig");
    state.isWindowChecked = true;
}

void OfferRandomUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("OfferRandomUIBehaviour::ResetStaticParams");
    state = State{};
}

bool OfferRandomUIBehaviour::isWindowChecked() {
    NotInClient::Reached("OfferRandomUIBehaviour::isWindowChecked");
    return state.isWindowChecked;
}
