#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/JSONNode.h"
#include "src/ui/UICharacterElementConfig.h"
#include "src/ui/UIElementConfig.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UITextElementConfig.h"


// The window telling that the current story's time ran out unfinished.
class StorybookTimeIsOverUIBehaviour : public engine::Component {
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
};
