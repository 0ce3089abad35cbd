#include "src/net/local/AnimalController.h"

#include "src/core/NotInClient.h"

engine::JSONNode AnimalController::feed(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("AnimalController::feed");
    return engine::JSONNode();
}

engine::JSONNode AnimalController::collect(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("AnimalController::collect");
    return engine::JSONNode();
}

engine::JSONNode AnimalController::exchange(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("AnimalController::exchange");
    return engine::JSONNode();
}
