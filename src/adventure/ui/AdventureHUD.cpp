/*
 * Binds the taps of the home, bomb and quest buttons and decides which HUD parts stand on screen.
 * Initialize runs its work once: it swaps in the bundle's pictures, subscribes the taps, prepares
 * the offer pack icon and then applies the current hide type. A tap goes straight to the save,
 * travel, bomb or quest manager. Later visibility changes pass through UpdateButtonsVisibility,
 * which stores the type that ShowOfferPackIcon then reads. GetTarget separately answers where the
 * icons of an item should fly.
 */
#include "src/adventure/ui/AdventureHUD.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/GameObject.h"
#include "src/adventure/map/AdventureBombManager.h"
#include "src/adventure/story/AdventureQuestManager.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/services/MissingContent.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/travel/AdventureSaveManager.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/core/NotInClient.h"

namespace Adventures::UIComponents {

// The button, image and offer pack references have to be set before the first call. One assigned
// later gets neither picture nor tap here, because every further call returns at the flag.
void AdventureHUD::Initialize() {
    // A second pass would subscribe the taps again, and one tap on the bomb button could then call
    // ToggleUI twice.
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    if (engine::Image* picture = homeImage.Get()) {
        if (auto sprite = AdventureBundleManager::GetSprite(kHomeSprite, "")) {
            // White takes the place of the flat colour the image was built with, and only once a
            // sprite is found. Without one the old colour stays and the missing picture is
            // reported.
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
            // The save comes before the travel, while the island is still the current place. Both
            // managers are looked up at the tap, not at binding, so the handler holds no pointer
            // to either, and a missing save manager does not stop the trip.
            if (AdventureSaveManager* save = AdventureSaveManager::Singleton()) {
                save->TrySave(true);
            }
            if (AdventureMainManager* manager = AdventureMainManager::Singleton()) {
                manager->TryTravel(AdventureMainManager::HOME_ID);
            }
        });
    }
    // The bomb button opens the bomb tool's panel (or, with no bombs, the way to get some).
    if (engine::Button* bomb = bombButton.Get()) {
        if (auto* picture = bomb->gameObject().GetComponent<engine::Image>()) {
            if (auto sprite = AdventureBundleManager::GetSprite(kBombSprite, "")) {
                picture->SetColor({1, 1, 1, 1});
                picture->SetSprite(std::move(sprite));
            } else {
                MissingContent::ReportPicture(kBombSprite);
            }
        }
        // The handler captures nothing and finds the tool at tap time; with no bomb manager the
        // tap does nothing.
        bombSubscription = bomb->onClick().Subscribe([] {
            if (AdventureBombManager* tool = AdventureBombManager::Singleton()) {
                tool->ToggleUI();
            }
        });
    }
    if (engine::Image* picture = questImage.Get()) {
        if (auto sprite = AdventureBundleManager::GetSprite(kQuestSprite, "")) {
            picture->SetColor({1, 1, 1, 1});
            picture->SetSprite(std::move(sprite));
        } else {
            MissingContent::ReportPicture(kQuestSprite);
        }
    }
    if (engine::Button* quests = questButton.Get()) {
        questSubscription = quests->onClick().Subscribe([] { AdventureQuestManager::QuestButtonClick(); });
    }
    if (::HUDOfferPackIconUIBehaviour* pack = offerPackIcon.Get()) {
        // The pack's own setup runs before the visibility update below, which may switch its
        // object on.
        pack->Initialize();
    }
    UpdateTopPanelVisibility();
    // The counters and the other buttons come with the adventure HUD.
    NotInClient::Reached("Adventures::UIComponents::AdventureHUD::Initialize");
}

// Ignore is turned into None before it is stored, so passing it brings the plain map view back
// instead of keeping the former type. With BombPlace, plain is false: the bomb and home buttons
// go, and the offer pack icon goes too while its list holds just None.
void AdventureHUD::UpdateButtonsVisibility(ButtonsHideType type) {
    m_ButtonsHideType = type == ButtonsHideType::Ignore ? ButtonsHideType::None : type;
    // The map's own buttons stand only over the plain map view: a window or
    // the bomb being placed takes them away.
    const bool plain = m_ButtonsHideType == ButtonsHideType::None;
    // Either button may be missing and is then skipped. The quest button is left out because its
    // visibility follows the quests, not the hide type.
    for (engine::Button* button : {bombButton.Get(), homeButton.Get()}) {
        if (button != nullptr) {
            button->gameObject().SetActive(plain);
        }
    }
    ShowOfferPackIcon();
}

// Passes the stored type through again, so nothing changes but what depends on outside state, such
// as an offer that has ended since.
void AdventureHUD::UpdateTopPanelVisibility() { UpdateButtonsVisibility(m_ButtonsHideType); }

void AdventureHUD::ShowOfferPackIcon() {
    ::HUDOfferPackIconUIBehaviour* pack = offerPackIcon.Get();
    if (pack == nullptr) {
        return;
    }
    // Reads the stored type, so UpdateButtonsVisibility has to set it before calling here.
    const bool listed = std::find(offerButtonHideTypeList.begin(), offerButtonHideTypeList.end(),
                                  m_ButtonsHideType) != offerButtonHideTypeList.end();
    // The pack data is tested before it is asked anything, since an icon may hold no pack yet.
    pack->gameObject().SetActive(listed && pack->offerPackData && pack->offerPackData->IsActiveAndEnabled());
}

void AdventureHUD::StartQuestButtonAnimation(const std::string& /*animationName*/) {
    NotInClient::Reached("Adventures::UIComponents::AdventureHUD::StartQuestButtonAnimation");
}

void AdventureHUD::QuestProgressAnimationStart() {
    NotInClient::Reached("Adventures::UIComponents::AdventureHUD::QuestProgressAnimationStart");
}

void AdventureHUD::QuestCompleteAnimationStart() {
    NotInClient::Reached("Adventures::UIComponents::AdventureHUD::QuestCompleteAnimationStart");
}

void AdventureHUD::QuestNewAnimationStart() {
    NotInClient::Reached("Adventures::UIComponents::AdventureHUD::QuestNewAnimationStart");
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
    // An entry whose target is empty or gone counts as no entry, and the item falls back to the
    // common spot.
    if (const auto found = flyTargets.find(itemId); found != flyTargets.end() && found->second) {
        return found->second.Get();
    }
    // Made again if the earlier spot no longer exists. Should the child not be created, the result
    // is null, so callers have to check it.
    if (!m_DefaultFlyTarget) {
        if (engine::GameObject* made = gameObject().CreateChild("FlyTarget")) {
            engine::RectTransform* rect = engine::RectTransform::Of(*made);
            // The top middle of the screen, where the island's counters stand.
            rect->SetAnchorMin({0.5f, 1.f});
            // Equal minimum and maximum anchors pin the spot to one point, so it keeps its 90 by
            // 90 size at any screen width.
            rect->SetAnchorMax({0.5f, 1.f});
            rect->SetAnchoredPosition({0.f, -70.f});
            rect->SetSizeDelta({90.f, 90.f});
            m_DefaultFlyTarget = rect;
        }
    }
    return m_DefaultFlyTarget.Get();
}

}  // namespace Adventures::UIComponents
