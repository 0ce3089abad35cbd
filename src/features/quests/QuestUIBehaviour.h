#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/features/quests/QuestsManager.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class QuestElementUIBehaviour;

// The quest window: the quest character's portrait, the title and one row
// per task while the quest is open; once it is complete, the reward panel,
// whose rewards fly to the HUD as the window collects them on opening.
class QuestUIBehaviour : public engine::Component,
                         public BaseUIBehaviour::IPreInitialize,
                         public BaseUIBehaviour::IInitialize {
public:
    static constexpr float kOpenShowDuration = 0.35f;
    static constexpr float kDefaultRewardFlyDelay = 0.5f;
    // Up to this canvas height the frame is drawn a little smaller.
    static constexpr float kSmallCanvasHeight = 900.0f;

    // The window's component on the quest window, or null.
    static QuestUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Opens the window on a quest; the fortune wheel's quest leads to the
    // wheel instead.
    void questEntity(QuestsManager::QuestPtr value);
    const QuestsManager::QuestPtr& questEntity() const { return m_QuestEntity; }
    // Fills the window from a quest.
    void BaseSet(QuestsManager::QuestPtr value);
    // Fills it again from the shown quest and collects one now complete.
    void Refresh();
    // Collects the shown quest's reward; once per quest.
    void CompleteQuest();
    // Asks the server to finish one task of the shown quest for rubies.
    void SpeedUp_Task(const std::string& id);
    // Closes the window once.
    void Hide();
    bool isHiding() const { return m_IsHiding; }

    // The quest's reward delay (the show effect of a complete quest and the
    // wait before a refreshed quest collects).
    static float RewardFlyDelay();

    const std::vector<engine::Ref<QuestElementUIBehaviour>>& taskElements() const { return m_TaskElements; }
    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& rewardsElements() const { return m_RewardsElements; }

    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> headerText, rewardHeaderText;
    engine::Ref<engine::GameObject> completePanel;
    engine::Ref<engine::GameObject> Divider_1, Divider_2;
    engine::Ref<engine::Button> questsButton;
    engine::Ref<engine::Button> completeButton;
    engine::Ref<engine::Text> completeButtonText;
    engine::Ref<engine::GameObject> tasksPanel, descriptionPanel;
    engine::Ref<engine::GameObject> windowPanel;
    engine::Ref<engine::GameObject> seasonEventPanelBack, seasonEventPanelOver;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnRewardArrived();
    void QuestsButtonClick();

    std::vector<engine::Ref<QuestElementUIBehaviour>> m_TaskElements;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_RewardsElements;
    engine::Vector2 m_CharacterIconSizeDefault{};
    bool m_IsHiding = false;
    QuestsManager::QuestPtr m_QuestEntity;
    // Rewards still flying, and the level when the collection started.
    int m_FlyingRewards = 0;
    int m_LevelAtCollect = 0;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
