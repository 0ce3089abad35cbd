#include "src/adventure/ui/AdventureHUD.h"

#include "engine/ui/Button.h"
#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureHUD::Initialize() {
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    NotInClient::Reached("Adventures::UIComponents::AdventureHUD::Initialize");
}

engine::Task<> AdventureHUD::TryCreateAdventureCompetitionEventButton(
    std::shared_ptr<AdventureCompetitionEventManager::EventData> /*info*/) {
    NotInClient::Reached("Adventures::UIComponents::AdventureHUD::TryCreateAdventureCompetitionEventButton");
    co_return;
}

void AdventureHUD::SetCompetitionElements() {
    NotInClient::Reached("Adventures::UIComponents::AdventureHUD::SetCompetitionElements");
}

}  // namespace Adventures::UIComponents
