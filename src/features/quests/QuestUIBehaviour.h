#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/features/quests/QuestWindowParts.h"
#include "src/features/quests/QuestsManager.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
}  // namespace engine

// The quest window: the quest character's portrait, the title and one row
// per task while the quest is open; once it is complete, the reward panel,
// whose rewards fly to the HUD as the window collects them on opening.
class QuestUIBehaviour : public engine::Component,
                         public QuestWindowParts,
                         public BaseUIBehaviour::IPreInitialize,
                         public BaseUIBehaviour::IInitialize {
public:
    static constexpr float kOpenShowDuration = 0.35f;
    static constexpr float kDefaultRewardFlyDelay = 0.5f;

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

    engine::Ref<engine::Button> questsButton;

private:
    void BuildLook(BaseUIBehaviour& window) override;
    void OnRewardArrived();
    void QuestsButtonClick();

    bool m_IsHiding = false;
    QuestsManager::QuestPtr m_QuestEntity;
    // Rewards still flying, and the level when the collection started.
    int m_FlyingRewards = 0;
    int m_LevelAtCollect = 0;
    std::vector<engine::Subscription> m_Subscriptions;
};
