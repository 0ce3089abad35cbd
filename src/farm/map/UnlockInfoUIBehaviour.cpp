#include "src/farm/map/UnlockInfoUIBehaviour.h"

#include "src/core/NotInClient.h"

void UnlockInfoUIBehaviour::InitData() {
    NotInClient::Reached("UnlockInfoUIBehaviour::InitData");
}

void UnlockInfoUIBehaviour::CharacterPosition::InitParams() {
    NotInClient::Reached("UnlockInfoUIBehaviour::CharacterPosition::InitParams");
}

void UnlockInfoUIBehaviour::ResetStaticParams() {
    NotInClient::Reached("UnlockInfoUIBehaviour::ResetStaticParams");
}
