#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/core/NotInClient.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class HUDOfferPackIconUIBehaviour;

namespace Adventures::UIComponents {

// The adventure scene's HUD (adventure UI and HUD). Its counters come with the
// adventure UI; today it records the counter changes it is asked to show.
class AdventureHUD : public engine::Component {
public:
    struct ValuesChange {
        std::string name_id;
        bool inc = false;
        int deltaCount = 0;
        int levelParam = 0;
    };

    void OnValuesChangedFromFlyingIcons(const std::string& name_id, bool inc, int deltaCount, int levelParam) {
        valuesChanges.push_back({name_id, inc, deltaCount, levelParam});
        // A long play lands thousands of icons: only the latest are kept.
        while (valuesChanges.size() > kValuesChangesKept) {
            valuesChanges.pop_front();
        }
    }
    static constexpr std::size_t kValuesChangesKept = 64;

    // A counter told of a change at once, not by a landing icon (a ruby
    // spending); the counters come with the adventure HUD.
    void OnValuesChanged(const std::string& /*id*/, bool /*inc*/, int /*count*/, int /*level*/) {
        NotInClient::Reached("Adventures::UIComponents::AdventureHUD::OnValuesChanged");
    }

    // The buttons' animations when a collected item lands in the collections
    // or the inventory; they come with the adventure HUD.
    void StartCollectionsButtonAnimation() {
        NotInClient::Reached("Adventures::UIComponents::AdventureHUD::StartCollectionsButtonAnimation");
    }
    void StartInventoryButtonAnimation() {
        NotInClient::Reached("Adventures::UIComponents::AdventureHUD::StartInventoryButtonAnimation");
    }
    // Which HUD elements a window or tool leaves on screen; Ignore handed to
    // the HUD counts as None.
    enum class ButtonsHideType {
        Ignore = 0,
        None = 1,
        DefaultWindow = 2,
        Tutorial = 3,
        Dialog = 4,
        Quest = 5,
        Production = 6,
        BuyConsumables = 7,
        BombPlace = 8,
    };
    // Shows the elements the type allows and keeps it as the current one.
    void UpdateButtonsVisibility(ButtonsHideType type);
    // Shows or hides the buttons again for the current type.
    void UpdateButtonsVisibility() { UpdateButtonsVisibility(m_ButtonsHideType); }
    ButtonsHideType buttonsHideType() const { return m_ButtonsHideType; }
    ButtonsHideType m_ButtonsHideType = ButtonsHideType::None;

    // The bomb button (its tap is the bomb tool's ToggleUI) and the hint
    // arrow over it that the bomb tutorial shows; either may be missing.
    engine::Ref<engine::Button> bombButton;
    engine::Ref<engine::GameObject> bombArrow;
    // The bomb button's picture in the island's bundle.
    static constexpr const char* kBombSprite = "adventure_hud_bomb";

    // The button that takes the player home to the farm, and its picture;
    // either may be missing.
    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Image> homeImage;
    // The home button's picture in the island's bundle.
    static constexpr const char* kHomeSprite = "adventure_hud_home";
    // Binds the home button's tap to the travel home (once).
    void Initialize();

    // The quest button (its tap is the quest manager's QuestButtonClick),
    // shown by the quest manager exactly while a quest is visible; its
    // picture and label. Any may be missing.
    engine::Ref<engine::Button> questButton;
    engine::Ref<engine::Image> questImage;
    static constexpr const char* kQuestSprite = "adventure_hud_quests";
    static constexpr const char* kQuestLabelKey = "ADVENTURE_QUESTS";
    // The quest button's animations: a named one ("hud_ui_quests_button_adventure"
    // when a task is done, "hud_ui_quests_button_sleep_user_adventure" when a
    // quest is), and the task-progress, quest-complete and new-quest ones.
    // They come with the quest presentation.
    void StartQuestButtonAnimation(const std::string& animationName);
    void QuestProgressAnimationStart();
    void QuestCompleteAnimationStart();
    void QuestNewAnimationStart();

    // The timed offer pack's icon, initialised with the HUD; its pack is
    // set by the offers. May be missing.
    engine::Ref<::HUDOfferPackIconUIBehaviour> offerPackIcon;
    // The hide types under which the offer pack icon may stand.
    std::vector<ButtonsHideType> offerButtonHideTypeList{ButtonsHideType::None};
    // The buttons again, and the offer pack icon only while it holds a pack
    // that is on offer and the current hide type is in the offer list.
    void UpdateTopPanelVisibility();

    // Creates the HUD button of the competition event; an existing button of
    // another event goes first; with none, no button. Comes with the
    // competition.
    engine::Task<> TryCreateAdventureCompetitionEventButton(
        std::shared_ptr<AdventureCompetitionEventManager::EventData> info);
    // The competition island's HUD: its token counter and adventure button
    // hidden, its home button shown.
    void SetCompetitionElements();

    // The latest counter changes, oldest first.
    std::deque<ValuesChange> valuesChanges;

    // Where the icons of an item land: its own target when the HUD has one
    // (its counter), else the HUD's common landing spot at the top of the
    // screen, made on first use.
    engine::RectTransform* GetTarget(const std::string& itemId);
    std::map<std::string, engine::Ref<engine::RectTransform>> flyTargets;

private:
    void ShowOfferPackIcon();

    engine::Ref<engine::RectTransform> m_DefaultFlyTarget;
    bool m_Initialized = false;
    engine::Subscription homeSubscription;
    engine::Subscription bombSubscription;
    engine::Subscription questSubscription;
};

}  // namespace Adventures::UIComponents
