#pragma once

#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/ui/UIElementConfig.h"

// The layout of a season finish window. Built from its node even when the
// node is missing: then `isInited` stays false and every layout is none.
struct SeasonEventManager::WindowConfig {
    WindowConfig() = default;
    explicit WindowConfig(const engine::JSONNode& node);

    bool isInited = false;
    // Name of the window-background sprite, looked up in the sprite registry.
    std::string backgroundImageName;
    std::optional<ConfigData::UIElementConfig> backgroundImage;
    std::optional<ConfigData::UIElementConfig> titleText;
    std::optional<ConfigData::UIElementConfig> descriptionPanel;
    std::optional<ConfigData::UIElementConfig> descriptionText;
    std::optional<ConfigData::UIElementConfig> characterMask;
    std::optional<ConfigData::UIElementConfig> okButton;
    // The character picture's placement ("character" and its "sname").
    std::optional<TutorialUIBehaviour::CharacterPosition> characterPosition;
};
