#include "src/farm/production/ChefBehaviour.h"

#include "src/core/NotInClient.h"

bool ChefBehaviour::HasData() {
    NotInClient::Reached("ChefBehaviour::HasData");
    return false;
}

std::optional<MainManager::Item> ChefBehaviour::OrderFirstItem(int /*index*/) {
    NotInClient::Reached("ChefBehaviour::OrderFirstItem");
    return std::nullopt;
}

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

void ChefBehaviour::CheckIsShow() { NotInClient::Reached("ChefBehaviour::CheckIsShow"); }

MapObjectBehaviour* ChefBehaviour::ActiveMapObject() {
    NotInClient::Reached("ChefBehaviour::ActiveMapObject");
    return nullptr;
}
