#include "src/settings/RateTheGameUIBehaviour.h"

#include "src/core/NotInClient.h"

void RateTheGameUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("RateTheGameUIBehaviour::ResetStaticParams");
}
