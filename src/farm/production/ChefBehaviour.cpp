#include "src/farm/production/ChefBehaviour.h"

#include "src/core/NotInClient.h"

void ChefBehaviour::Initialize(const engine::JSONNode& /*answer*/) {
    NotInClient::Reached("ChefBehaviour::Initialize");
}

void ChefBehaviour::InitByStaticParams() {
    NotInClient::Reached("ChefBehaviour::InitByStaticParams");
}

bool ChefBehaviour::isIdle() {
    NotInClient::Reached("ChefBehaviour::isIdle");
    return false;
}
