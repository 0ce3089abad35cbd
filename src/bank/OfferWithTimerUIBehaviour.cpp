#include "src/bank/OfferWithTimerUIBehaviour.h"

#include "src/core/NotInClient.h"

void OfferWithTimerUIBehaviour::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("OfferWithTimerUIBehaviour::InitConfig");
}

void OfferWithTimerUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("OfferWithTimerUIBehaviour::ResetStaticParams");
}

bool OfferWithTimerUIBehaviour::isWindowChecked() {
    NotInClient::Reached("OfferWithTimerUIBehaviour::isWindowChecked");
    return true;
}

void OfferWithTimerUIBehaviour::Show(bool /*isFromStart*/) {
    NotInClient::Reached("OfferWithTimerUIBehaviour::Show");
}
