#include "src/net/local/BuildingController.h"

#include "src/core/NotInClient.h"

engine::JSONNode BuildingController::speedupRecipe(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("BuildingController::speedupRecipe");
    return engine::JSONNode();
}

engine::JSONNode BuildingController::addToQueue(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("BuildingController::addToQueue");
    return engine::JSONNode();
}

engine::JSONNode BuildingController::collect(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("BuildingController::collect");
    return engine::JSONNode();
}
