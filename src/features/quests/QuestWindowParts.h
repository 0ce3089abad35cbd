#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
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

// What the quest window and the season quest window have in common: the
// hero's portrait on the season's back, the task page (title, task rows and
// the dividers between them) and the reward page (title, reward cells and
// the collect button). Both windows build these parts, find their rows and
// cells and fill them from a quest the same way; each adds its own buttons,
// pictures and collection around them.
class QuestWindowParts {
public:
    using QuestPtr = std::shared_ptr<QuestEntity>;

    // Up to this canvas height the body is drawn a little smaller.
    static constexpr float kSmallCanvasHeight = 900.0f;

    // Where the built-in parts stand and how they are coloured.
    struct Look {
        float portraitY = 60.0f;
        float overY = -120.0f;
        float titleY = 360.0f;
        engine::Color paper{0.96f, 0.88f, 0.72f, 1.0f};
        engine::Color divider{0.62f, 0.45f, 0.26f, 1.0f};
    };

    const std::vector<engine::Ref<QuestElementUIBehaviour>>& taskElements() const { return m_TaskElements; }
    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& rewardsElements() const { return m_RewardsElements; }
    engine::Vector2 characterIconSizeDefault() const { return m_CharacterIconSizeDefault; }

    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Text> headerText, rewardHeaderText;
    engine::Ref<engine::GameObject> Divider_1, Divider_2;
    engine::Ref<engine::GameObject> tasksPanel, descriptionPanel, completePanel;
    engine::Ref<engine::Button> completeButton;
    engine::Ref<engine::Text> completeButtonText;
    engine::Ref<engine::GameObject> seasonEventPanelBack, seasonEventPanelOver;
    engine::Ref<engine::GameObject> windowPanel;
    engine::Ref<BaseUIBehaviour> baseUI;

protected:
    QuestWindowParts() = default;
    virtual ~QuestWindowParts() = default;

    // The window's own look around the shared parts, built once when the
    // scene brings none.
    virtual void BuildLook(BaseUIBehaviour& window) = 0;
    // Remembers the window and builds the look the first time.
    void PrepareParts(BaseUIBehaviour& window);
    // PrepareParts, and true only the first time: the window is wired once.
    bool WireOnce(BaseUIBehaviour& window);
    // The window's frame in its body (windowPanel), for the look to fill.
    engine::GameObject& BuildFrame(BaseUIBehaviour& window);

    // The hero on the left of the frame, between the season's back and over.
    void BuildHero(engine::GameObject& frame, const Look& look);
    // The task page and the reward page on the right of the frame.
    void BuildPages(engine::GameObject& frame, const Look& look);
    // Captions the collect button and finds the task rows (initialised) and
    // the reward cells, hidden ones included, and the portrait's designed
    // size. The window links the rows to itself afterwards.
    void FindParts();

    // The rows' layout at once, as the window starts showing.
    void RebuildTaskLayout();
    // Every row's ruby skip back to its first tap, as the window hides.
    void ResetTaskApprovals();

    // The quest's hero at the given size.
    void ShowPortrait(const QuestEntity& quest, engine::Vector2 size);
    // Titles, dividers, rows and pages from the quest; a done quest's rewards
    // in one centred row of cells.
    void ShowPages(const QuestPtr& quest);
    // The body at full size on a tall canvas, a little smaller otherwise.
    void ScaleToCanvas();

    std::vector<engine::Ref<QuestElementUIBehaviour>> m_TaskElements;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_RewardsElements;
    engine::Vector2 m_CharacterIconSizeDefault{};

private:
    bool m_Wired = false;
};
