#include "src/bank/AdManager.h"

#include "src/core/NotInClient.h"

void AdManager::CheckATT(bool /*fromGameStart*/) {
    NotInClient::Reached("AdManager::CheckATT");
}

void AdManager::SetInfo(const engine::JSONNode& /*adManager*/) {
    NotInClient::Reached("AdManager::SetInfo");
}

void AdManager::TryInitIfPreloadNeeded() {
    NotInClient::Reached("AdManager::TryInitIfPreloadNeeded");
}

void AdManager::HandleApplicationPause(bool /*pauseStatus*/) {
    NotInClient::Reached("AdManager::HandleApplicationPause");
}
