#include "src/events/season/HolidayGiftManager.h"

#include "src/core/NotInClient.h"

void HolidayGiftManager::InitConfig(const engine::JSONNode& /*config*/, const engine::JSONNode& /*profile*/) {
    NotInClient::Reached("HolidayGiftManager::InitConfig");
}

void HolidayGiftManager::ResetStaticParams() {
    NotInClient::Reached("HolidayGiftManager::ResetStaticParams");
}

bool HolidayGiftManager::isWindowChecked() {
    NotInClient::Reached("HolidayGiftManager::isWindowChecked");
    return true;
}
