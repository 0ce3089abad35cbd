#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// The storybook's list of stories (outer map): one row per story, in story
// order, opened on the story being played, else on the first one the player
// may start.
class StorybookListUIBehaviour : public engine::Component,
                                 public BaseUIBehaviour::IPreInitialize,
                                 public BaseUIBehaviour::IInitialize {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::string searchStoryName;
    };
    static State state;

public:
    // The name id (a recipe's or a building's) the player asked about; while
    // set, the storybook building opens this list instead of the quest window.
    static inline std::string& searchStoryName = state.searchStoryName;

    static void ResetStaticParams() { state = State{}; }

    // The component on the registry's list window, or null.
    static StorybookListUIBehaviour* Current();
    // Opens the list unless it is open already; `afterAnotherWindow` keeps
    // the curtain up while the window it replaces closes.
    static void Show(bool afterAnotherWindow = false);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // The row the list scrolls to as it opens: the current story's, else the
    // first startable story's, else the first.
    static int TargetIndex(const std::vector<std::shared_ptr<OutmapStorybookBehaviour::StoryData>>& stories);
    // Fills the list from the story model and scrolls to its target.
    void OnShow();
    void Hide();

    engine::Ref<ScrollRectUIBehaviour> mainScrollRect;
    engine::Ref<engine::Text> titleText;
    engine::Ref<BaseUIBehaviour> baseUI;
    // The stories shown, as the rows read them.
    std::vector<std::shared_ptr<OutmapStorybookBehaviour::StoryData>> mainScrollRectStoryList;

    // Rows in view at once.
    static constexpr int kRowsInView = 4;

private:
    void BuildLook(BaseUIBehaviour& window);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
inline StorybookListUIBehaviour::State StorybookListUIBehaviour::state;
