#include "src/features/quests/QuestsManager.h"

#include "src/core/NotInClient.h"

void QuestsManager::UpdateTask(const engine::JSONNode& /*entry*/) { NotInClient::Reached("QuestsManager::UpdateTask"); }

void QuestsManager::SetInfo(const engine::JSONNode& /*quests*/) {
    NotInClient::Reached("QuestsManager::SetInfo");
}

void QuestsManager::Initialize() {
    NotInClient::Reached("QuestsManager::Initialize");
}

void QuestsManager::UpdateScrollRect(bool /*checkCount*/) {
    NotInClient::Reached("QuestsManager::UpdateScrollRect");
}

void QuestsManager::TryShowBenGreeting(bool /*fromStart*/) {
    NotInClient::Reached("QuestsManager::TryShowBenGreeting");
}


bool QuestsManager::BreakPlanting(const std::string& /*name_id*/) {
    NotInClient::Reached("QuestsManager::BreakPlanting");
    return false;
}
