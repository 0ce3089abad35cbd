#include "src/events/season/SeasonEventQuestUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "src/core/NotInClient.h"
#include "src/ui/UIManager.h"

void SeasonEventQuestUIBehaviour::questEntity(QuestPtr quest) {
    m_QuestEntity = std::move(quest);
    // The quest's rows and rewards come with the season events.
    NotInClient::Reached("SeasonEventQuestUIBehaviour::questEntity");
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
}
