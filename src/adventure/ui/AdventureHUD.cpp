#include "src/adventure/ui/AdventureHUD.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/services/MissingContent.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

void AdventureHUD::Initialize() {
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    if (engine::Image* picture = homeImage.Get()) {
        if (auto sprite = AdventureBundleManager::GetSprite(kHomeSprite, "")) {
            picture->SetColor({1, 1, 1, 1});
            picture->SetSprite(std::move(sprite));
        } else {
            MissingContent::ReportPicture(kHomeSprite);
        }
    }
    // A tap on the home button saves the island as it stands and sails the
    // player back to the farm; the next trip starts there.
    if (engine::Button* home = homeButton.Get()) {
        homeSubscription = home->onClick().Subscribe([] {
            if (AdventureSaveManager* save = AdventureSaveManager::Singleton()) {
                save->TrySave(true);
            }
            if (AdventureMainManager* manager = AdventureMainManager::Singleton()) {
                manager->TryTravel(AdventureMainManager::HOME_ID);
            }
        });
    }
    // The counters, the bomb, the offer icon and the other buttons come with the adventure HUD.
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

namespace Adventures::UIComponents {

engine::RectTransform* AdventureHUD::GetTarget(const std::string& itemId) {
    if (const auto found = flyTargets.find(itemId); found != flyTargets.end() && found->second) {
        return found->second.Get();
    }
    if (!m_DefaultFlyTarget) {
        if (engine::GameObject* made = gameObject().CreateChild("FlyTarget")) {
            engine::RectTransform* rect = engine::RectTransform::Of(*made);
            // The top middle of the screen, where the island's counters stand.
            rect->SetAnchorMin({0.5f, 1.f});
            rect->SetAnchorMax({0.5f, 1.f});
            rect->SetAnchoredPosition({0.f, -70.f});
            rect->SetSizeDelta({90.f, 90.f});
            m_DefaultFlyTarget = rect;
        }
    }
    return m_DefaultFlyTarget.Get();
}

}  // namespace Adventures::UIComponents
