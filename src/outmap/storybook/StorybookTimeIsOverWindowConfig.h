#pragma once

#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/ui/UICharacterElementConfig.h"
#include "src/ui/UIElementConfig.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UITextElementConfig.h"

// The time-is-over window's layout and texts from "TextAssets/storybook_params",
// node "storybook_time_is_over_window". The story model keeps one across scene
// reloads without needing the window itself; built from nothing it is not
// initialised and every element is absent.
struct StorybookTimeIsOverWindowConfig {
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

    StorybookTimeIsOverWindowConfig() = default;
    explicit StorybookTimeIsOverWindowConfig(const engine::JSONNode& node);
};
