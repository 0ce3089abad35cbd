#include "src/net/local/TreeController.h"

#include "src/core/NotInClient.h"

engine::JSONNode TreeController::chopdown(const std::map<std::string, std::string>& /*pairs*/) {
    NotInClient::Reached("TreeController::chopdown");
    return engine::JSONNode();
}

engine::JSONNode TreeController::collect(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("TreeController::collect");
    return engine::JSONNode();
}
