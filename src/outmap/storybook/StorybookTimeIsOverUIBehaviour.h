#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"
#include "src/outmap/storybook/StorybookTimeIsOverWindowConfig.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine

// The window telling that the current story's time ran out unfinished. It
// waits for a free screen after the start-up pop-ups, shows once per story
// and end time, and its OK leads to the story list, where the story can be
// started again.
class StorybookTimeIsOverUIBehaviour : public engine::Component,
                                       public BaseUIBehaviour::IPreInitialize,
                                       public BaseUIBehaviour::IInitialize {
public:
    using WindowConfig = StorybookTimeIsOverWindowConfig;

    // Waits for a free screen, then shows the window while it is still due.
    static engine::Routine StartShowWindow(WindowConfig windowConfig,
                                           std::shared_ptr<OutmapStorybookBehaviour::StoryData> storyData);
    void Set(const WindowConfig& windowConfig, const std::shared_ptr<OutmapStorybookBehaviour::StoryData>& storyData);

    // The component on the registry's window, or null.
    static StorybookTimeIsOverUIBehaviour* Current();
    // Every start-up pop-up has had its turn and nothing holds the screen.
    static bool IsScreenFree();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    void Hide();
    void OkButtonClick();

    const WindowConfig& data() const { return m_Data; }
    bool isSkeletonStartAfterShow() const { return m_IsSkeletonStartAfterShow; }

    engine::Ref<engine::Text> titleText, descriptionText, okButtonText;
    engine::Ref<engine::RectTransform> windowTransform;
    engine::Ref<engine::Image> backgroundImage, characterMask, characterImage, storyImage, descriptionPanel;
    engine::Ref<engine::SkeletonGraphic> characterSkeleton;
    engine::Ref<engine::Button> okButton;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);
    void OnShow();
    void OnHidden();

    WindowConfig m_Data;
    bool m_IsSkeletonStartAfterShow = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
