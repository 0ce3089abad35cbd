#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "engine/core/AnimationCurve.h"
#include "src/features/quests/QuestsManager.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class QuestElementUIBehaviour;

// One quest card of the quest list window: the character's portrait, the
// open quest's tasks or the "completed" panel; a tap opens the quest window
// on it. The card in the middle of the list grows.
class QuestsElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void OnUpdatePositionHandler();
    void OnPointerClick();

    const QuestsManager::QuestPtr& questEntity() const { return m_QuestEntity; }
    const std::vector<engine::Ref<QuestElementUIBehaviour>>& taskElements() const { return m_TaskElements; }

    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Button> button, claimButton;
    engine::Ref<engine::Text> titleText, completedText, claimButtonText;
    engine::Ref<engine::GameObject> tasksPanel;
    engine::Ref<engine::GameObject> completedPanel;
    // Scale gain of the card at the list's middle, by the curve of its distance.
    float inc = 0.0f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 0.0f);

private:
    std::vector<engine::Ref<QuestElementUIBehaviour>> m_TaskElements;
    QuestsManager::QuestPtr m_QuestEntity;
    engine::Vector3 m_DefaultScale{1.0f, 1.0f, 1.0f};
    engine::Vector2 m_CharacterIconSizeDefault{};
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
