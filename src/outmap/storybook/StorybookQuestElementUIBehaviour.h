#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/features/quests/QuestElementUIBehaviour.h"

namespace engine {
class GameObject;
}  // namespace engine
class StorybookQuestUIBehaviour;

// One task of the storybook quest window: the quest windows' task row
// (icon, text, progress, show and home buttons, a two-tap ruby skip), in
// the storybook's own look and owned by its window.
class StorybookQuestElementUIBehaviour : public QuestElementUIBehaviour {
public:
    // The row's parts at `position` under `parent`.
    static StorybookQuestElementUIBehaviour& Build(engine::GameObject& parent, const std::string& name,
                                                   engine::Vector2 position);

    engine::Ref<StorybookQuestUIBehaviour> storybookQuestUI;

protected:
    bool HasOwner() const override;
    void CloseOwner() override;
    void SendSkip(const std::string& taskId) override;
};
