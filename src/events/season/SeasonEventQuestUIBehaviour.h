#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class QuestElementUIBehaviour;
class QuestEntity;

// The season quest window: the season hero, the current season quest's
// tasks with their ruby skips, and once the quest is done its rewards and
// the button that collects them. Dressed in the season's pictures, laid out
// from the type-3 configuration.
class SeasonEventQuestUIBehaviour : public engine::Component,
                                    public BaseUIBehaviour::IPreInitialize,
                                    public BaseUIBehaviour::IInitialize {
public:
    using QuestPtr = std::shared_ptr<QuestEntity>;

    // Up to this canvas height the body is drawn a little smaller.
    static constexpr float kSmallCanvasHeight = 900.0f;

    // The window's component on the season quest window, or null.
    static SeasonEventQuestUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Fills the window with the quest and opens it.
    void questEntity(QuestPtr quest);
    const QuestPtr& questEntity() const { return m_QuestEntity; }
    void BaseSet(QuestPtr quest);
    void Refresh();
    // Lays the configured top pictures out; once.
    void InitializeContent();
    // Asks the server to finish one task of the shown quest; the row has
    // taken its rubies already.
    void SpeedUp_Task(const std::string& taskId);
    // Collects the shown quest's reward; once per quest.
    void CompleteQuest();
    void Hide();

    const std::vector<engine::Ref<QuestElementUIBehaviour>>& taskElements() const { return m_TaskElements; }
    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& rewardsElements() const { return m_RewardsElements; }
    bool isContentInited() const { return m_IsContentInited; }
    engine::Vector2 characterIconSizeDefault() const { return m_CharacterIconSizeDefault; }

    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> headerText, rewardHeaderText;
    engine::Ref<engine::GameObject> Divider_1, Divider_2;
    engine::Ref<engine::GameObject> tasksPanel, descriptionPanel, completePanel;
    engine::Ref<engine::Button> completeButton;
    engine::Ref<engine::Text> completeButtonText;
    engine::Ref<engine::GameObject> seasonEventPanelBack, seasonEventPanelOver;
    engine::Ref<engine::Image> panelTopBackImage1, panelTopBackImage2;
    engine::Ref<engine::Image> panelTopOverImage1, panelTopOverImage2, panelTopOverImage3, panelTopOverImage4;
    engine::Ref<engine::GameObject> windowPanel;

private:
    void BuildLook(BaseUIBehaviour& window);

    std::vector<engine::Ref<QuestElementUIBehaviour>> m_TaskElements;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_RewardsElements;
    engine::Vector2 m_CharacterIconSizeDefault{};
    QuestPtr m_QuestEntity;
    bool m_IsContentInited = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
