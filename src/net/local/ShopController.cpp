#include "src/net/local/ShopController.h"

#include "src/core/NotInClient.h"

engine::JSONNode ShopController::buy_plots(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("ShopController::buy_plots");
    return engine::JSONNode();
}

engine::JSONNode ShopController::buy_seeds(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("ShopController::buy_seeds");
    return engine::JSONNode();
}

engine::JSONNode ShopController::buy_product(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("ShopController::buy_product");
    return engine::JSONNode();
}

void ShopController::ResetStaticParams() {}
