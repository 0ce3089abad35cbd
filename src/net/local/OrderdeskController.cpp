#include "src/net/local/OrderdeskController.h"

#include "src/core/NotInClient.h"

engine::JSONNode OrderdeskController::get_bonus(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("OrderdeskController::get_bonus");
    return engine::JSONNode();
}

engine::JSONNode OrderdeskController::buy_and_complete(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("OrderdeskController::buy_and_complete");
    return engine::JSONNode();
}

engine::JSONNode OrderdeskController::complete(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("OrderdeskController::complete");
    return engine::JSONNode();
}

engine::JSONNode OrderdeskController::cancel(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("OrderdeskController::cancel");
    return engine::JSONNode();
}

engine::JSONNode OrderdeskController::speedup(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("OrderdeskController::speedup");
    return engine::JSONNode();
}
