#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/CompetitionEventFinishUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/ui/UIElementConfig.h"
#include "src/ui/UIHorizontalLayoutElementConfig.h"
#include "src/ui/UIImageElementConfig.h"
#include "src/ui/UITextElementConfig.h"

// The look of one finish window outcome (success or fail) of a competition,
// read from the event's "window_success" or "window_fail" object. The
// element records exist whenever the object was given; an element the
// object leaves out is hidden when the record is applied.
class CompetitionEventFinishUIBehaviour::WindowConfig {
public:
    WindowConfig() = default;
    explicit WindowConfig(const engine::JSONNode& jsonNode);

    bool isInited = false;
    std::optional<TutorialUIBehaviour::CharacterPosition> characterPosition;
    std::optional<ConfigData::UIElementConfig> descriptionPanel;
    std::optional<ConfigData::UIElementConfig> speechMask;
    std::optional<ConfigData::UIElementConfig> speechImage;
    std::optional<ConfigData::UITextElementConfig> titleText;
    std::optional<ConfigData::UITextElementConfig> descriptionText;
    std::optional<ConfigData::UIImageElementConfig> rewardPanel;
    std::optional<ConfigData::UITextElementConfig> rewardText;
    std::optional<ConfigData::UIHorizontalLayoutElementConfig> rewardLayout;
    std::string titleLocale;
    // "{0}" in its text takes the place.
    std::string descLocale;
    std::string rewardLocale;
    // Set by the competition before each request; runs when the window closes.
    std::function<void()> callback;
    int version = 0;
};
