#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class StorybookListUIBehaviour;
class TargetUIBehaviour;

// One story of the story list: its picture, title, a second line with what
// it waits for, its time while it runs and a tick once done. A tap acts by
// the story's state: it starts the next story, opens the running one's
// quests or tells what still locks it.
class StorybookListElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using Story = OutmapStorybookBehaviour::StoryData;

    // The row's parts, laid out at `size`, under the list's content.
    static engine::GameObject* Build(engine::GameObject& parent, engine::Vector2 size);

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    void storyData(std::shared_ptr<Story> story);
    const std::shared_ptr<Story>& storyData() const { return m_StoryData; }
    // Writes the story's place in the list into its nodeState.
    void UpdateState();
    // The list's own rule for a story's state, as UpdateState writes it.
    static Story::State ListState(const Story& story);
    // Lays the title and the second line out for the title's line count.
    void OnUpdatePosition();
    void OnElementClick();
    // The started story's quests have loaded: its quest window opens.
    static void OnGetData();

    engine::Ref<engine::Image> storyImage;
    engine::Ref<engine::Text> storyTitleText;
    engine::Ref<engine::Text> storyUnlockText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Button> blockButton;
    engine::Ref<engine::Button> storyButton;
    engine::Ref<engine::GameObject> completeImage;
    engine::Ref<TargetUIBehaviour> targetUI;

protected:
    void Update() override;

private:
    void Layout(bool longTitle, bool afterFit);
    StorybookListUIBehaviour* List() const;

    std::shared_ptr<Story> m_StoryData;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
