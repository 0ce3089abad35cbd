#include "src/farm/production/BaseAnimalBehaviour.h"

#include "src/core/NotInClient.h"

std::vector<std::string> BaseAnimalBehaviour::GetAnimalsByProduct(std::string_view /*productId*/) {
    NotInClient::Reached("BaseAnimalBehaviour::GetAnimalsByProduct");
    return {};
}

std::vector<std::string> BaseAnimalBehaviour::GetRareAnimalsByProduct(std::string_view /*productId*/) {
    NotInClient::Reached("BaseAnimalBehaviour::GetRareAnimalsByProduct");
    return {};
}
