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
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UICharacterElementConfig.h"
#include "src/ui/UIElementConfig.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UITextElementConfig.h"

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
    // Layout and texts from "TextAssets/storybook_params", node
    // "storybook_time_is_over_window"; built from nothing it is not
    // initialised and every element is absent.
    struct WindowConfig {
        bool isInited = false;
        std::optional<ConfigData::UIElementConfig> window;
        std::optional<ConfigData::UITextElementConfig> titleText;
        std::optional<ConfigData::UIImageElementConfig> backgroundImage;
        std::optional<ConfigData::UIImageElementConfig> characterMask;
        std::optional<ConfigData::UICharacterElementConfig> characterConfig;
        std::optional<ConfigData::UIImageElementConfig> descriptionPanel;
        std::optional<ConfigData::UITextElementConfig> descriptionText;
        std::optional<ConfigData::UIImageElementConfig> storyImage;
        std::optional<ConfigData::UIElementConfig> okButton;
        std::optional<ConfigData::UITextElementConfig> okButtonText;
        std::string descLocale;
        std::string okButtonLocale;

        WindowConfig() = default;
        explicit WindowConfig(const engine::JSONNode& node);
    };

    // What the window shows of a story. The story model's record is declared
    // after this window (the model holds the window's configuration), so the
    // operations take it as a type parameter; they are made for that record.
    template <typename Story>
    static engine::Routine StartShowWindow(WindowConfig windowConfig, std::shared_ptr<Story> storyData);
    template <typename Story>
    void Set(const WindowConfig& windowConfig, const std::shared_ptr<Story>& storyData);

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
    // The window's part of Set once the story's fields are read.
    void Show(const WindowConfig& windowConfig, const std::string& sid, const std::string& title,
              const std::string& icon);
    void OnShow();
    void OnHidden();

    WindowConfig m_Data;
    bool m_IsSkeletonStartAfterShow = false;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
