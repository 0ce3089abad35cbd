#include "src/features/quests/QuestsManager.h"

#include "src/core/NotInClient.h"

void QuestsManager::UpdateTask(const engine::JSONNode& /*entry*/) { NotInClient::Reached("QuestsManager::UpdateTask"); }
