#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/features/quests/QuestWindowParts.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Image;
}  // namespace engine

// The season quest window: the season hero, the current season quest's
// tasks with their ruby skips, and once the quest is done its rewards and
// the button that collects them. Dressed in the season's pictures, laid out
// from the type-3 configuration.
class SeasonEventQuestUIBehaviour : public engine::Component,
                                    public QuestWindowParts,
                                    public BaseUIBehaviour::IPreInitialize,
                                    public BaseUIBehaviour::IInitialize {
public:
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

    bool isContentInited() const { return m_IsContentInited; }

    engine::Ref<engine::Image> panelTopBackImage1, panelTopBackImage2;
    engine::Ref<engine::Image> panelTopOverImage1, panelTopOverImage2, panelTopOverImage3, panelTopOverImage4;

private:
    void BuildLook(BaseUIBehaviour& window) override;

    QuestPtr m_QuestEntity;
    bool m_IsContentInited = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
