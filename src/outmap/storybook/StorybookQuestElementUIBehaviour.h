#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class QuestEntity;
class RubyApproveBehaviour;
class StorybookQuestUIBehaviour;
class TaskEntity;

// One task of the storybook quest window: its icon, text and progress, a
// show button (guidance to where the task is done), a home button (ends a
// visit) and a two-tap ruby skip.
class StorybookQuestElementUIBehaviour : public engine::Component {
public:
    // Skip prices above this are shown and asked as this: a price from
    // configuration never wraps round.
    static constexpr std::int64_t kMaxRuby = 999999999;

    // The row's parts at `position` under `parent`.
    static StorybookQuestElementUIBehaviour& Build(engine::GameObject& parent, const std::string& name,
                                                   engine::Vector2 position);
    // The ruby price of skipping the rest of a task: its per-unit price
    // times what is missing, in 64 bits and capped; 0 without a price or
    // once done.
    static int SkipPrice(std::int64_t instant, std::int64_t overall, std::int64_t overallClamped, std::int64_t goal);

    // Wires the buttons; once.
    void Initialize();
    // Shows task `index` of the quest, or hides the row when there is none.
    void taskEntity(std::shared_ptr<QuestEntity> quest, std::size_t index);
    void taskEntity(std::nullptr_t);
    const TaskEntity* taskEntity() const;
    int ruby() const { return m_Ruby; }

    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Image> taskIcon;
    engine::Ref<engine::GameObject> completeTick;
    engine::Ref<engine::GameObject> loadingImageGO;
    engine::Ref<engine::Button> showButton, homeButton;
    engine::Ref<engine::Text> descriptionText, progressText;
    engine::Ref<engine::Text> showButtonText, homeButtonText;
    engine::Ref<engine::Text> skipPriceButtonText, skipTextButtonText;
    engine::Ref<StorybookQuestUIBehaviour> questUI;

private:
    void ShowAction();
    void SkipAction();

    std::shared_ptr<QuestEntity> m_Quest;
    std::size_t m_TaskIndex = 0;
    int m_Ruby = 0;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
