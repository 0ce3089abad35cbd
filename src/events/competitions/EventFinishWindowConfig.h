#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/events/competitions/EventFinishUIBehaviour.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"

// An element's place and, for those that take it, its size: "pos" [x, y]
// and "size" [w, h]; an array shorter than two entries, or none, gives 0, 0.
class EventFinishUIBehaviour::UIElementConfig {
public:
    UIElementConfig() = default;
    explicit UIElementConfig(const engine::JSONNode& jsonNode);

    // Moves the element to `pos`, and sizes it to `size` when asked.
    void Apply(engine::RectTransform* element, bool withSize) const;

    engine::Vector2 size{0.0f, 0.0f};
    engine::Vector2 pos{0.0f, 0.0f};
};

// The look of one request, read from an event's JSON object: where the
// title, the description and its panel, the character's mask and the OK
// button go, the character and its placement, and the three texts' keys.
class EventFinishUIBehaviour::WindowConfig {
public:
    WindowConfig() = default;
    explicit WindowConfig(const engine::JSONNode& jsonNode);

    bool isInited = false;
    std::optional<UIElementConfig> titleText;
    std::optional<UIElementConfig> descriptionPanel;
    std::optional<UIElementConfig> descriptionText;
    std::optional<UIElementConfig> characterMask;
    std::optional<UIElementConfig> okButton;
    std::optional<TutorialUIBehaviour::CharacterPosition> characterPosition;
    std::string titleLocale;
    std::string descLocale;
    std::string okButtonLocale;
    // Set by the caller; runs on every close of the window.
    std::function<void()> callback;
};
