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
