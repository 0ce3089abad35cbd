#include "src/net/local/AgroController.h"

#include "src/core/NotInClient.h"

engine::JSONNode AgroController::collect(const std::map<std::string, std::string>& /*params*/) {
    NotInClient::Reached("AgroController::collect");
    return engine::JSONNode();
}
