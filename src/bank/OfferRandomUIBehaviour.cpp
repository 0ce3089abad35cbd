#include "src/bank/OfferRandomUIBehaviour.h"

#include "src/core/NotInClient.h"

void OfferRandomUIBehaviour::InitConfig(const engine::JSONNode& /*config*/) {
    NotInClient::Reached("OfferRandomUIBehaviour::InitConfig");
}

void OfferRandomUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("OfferRandomUIBehaviour::ResetStaticParams");
}

bool OfferRandomUIBehaviour::isWindowChecked() {
    NotInClient::Reached("OfferRandomUIBehaviour::isWindowChecked");
    return true;
}
