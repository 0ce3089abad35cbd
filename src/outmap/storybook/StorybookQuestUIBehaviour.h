#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class QuestEntity;
class StorybookQuestElementUIBehaviour;

// The quest window of the current storybook quest (outer map): the story's
// picture, the quest's tasks with their ruby skips, the story's time, and
// once the quest is done its rewards and the button that takes them. Right
// after a story starts it shows a loading panel until the story's quests
// have reloaded.
class StorybookQuestUIBehaviour : public engine::Component,
                                  public BaseUIBehaviour::IPreInitialize,
                                  public BaseUIBehaviour::IInitialize {
public:
    using QuestPtr = std::shared_ptr<QuestEntity>;

    // The component on the registry's quest window, or null.
    static StorybookQuestUIBehaviour* Current();
    // Fills and opens the window for the current storybook quest; nothing
    // without one or while the window shows.
    static void Set();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    void BaseSet(QuestPtr value);
    void Refresh();
    // Asks the server to finish one task of the shown quest; the row has
    // taken its rubies already.
    void SpeedUp_Task(const std::string& id);
    // Takes the shown quest's reward: credited at once, sent to the server.
    void CompleteQuest();
    void Hide();

    const QuestPtr& questEntity() const { return m_QuestEntity; }
    bool isShown() const { return m_IsShown; }
    bool isOnHide() const { return m_IsOnHide; }
    const std::vector<engine::Ref<StorybookQuestElementUIBehaviour>>& taskElements() const { return m_TaskElements; }
    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& rewardsElements() const { return m_RewardsElements; }

    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> titleText, headerText, timeText;
    engine::Ref<engine::GameObject> completePanel, tasksPanel, loadingPanel;
    engine::Ref<engine::Button> questsButton, completeButton;
    engine::Ref<engine::Text> questsButtonText, completeButtonText;
    engine::Ref<BaseUIBehaviour> baseUI;

protected:
    void Update() override;

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnShow();
    // Waits for the started story's quests, then shows the quest's page.
    engine::Routine WaitQuestData();
    void StopWait();

    std::vector<engine::Ref<StorybookQuestElementUIBehaviour>> m_TaskElements;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_RewardsElements;
    QuestPtr m_QuestEntity;
    bool m_IsShown = false;
    bool m_IsOnHide = false;
    bool m_Wired = false;
    engine::RoutineHandle m_WaitRoutine;
    std::vector<engine::Subscription> m_Subscriptions;
};
