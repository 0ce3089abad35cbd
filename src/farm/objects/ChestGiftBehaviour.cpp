#include "src/farm/objects/ChestGiftBehaviour.h"

#include "src/core/NotInClient.h"

void ChestGiftBehaviour::InitConfig(const engine::JSONNode& /*chestGifts*/) {
    NotInClient::Reached("ChestGiftBehaviour::InitConfig");
}

void ChestGiftBehaviour::Open() { NotInClient::Reached("ChestGiftBehaviour::Open"); }
