#pragma once

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine
class BaseUIBehaviour;

// The built-in look of the farm scene's dialogs, what the scene's author
// gives a dialog window: a parchment panel in the middle of the screen with
// the header on top, the description below it beside a picture, and a row of
// buttons at the bottom. It is made once, under the window's body, for a
// dialog whose scene references are not set; the dialogs then fill it.
class MessageDialogLook {
public:
    enum class Form { General, ByData, Simple };

    struct Parts {
        engine::Ref<engine::Image> panel;
        engine::Ref<engine::Text> headerText;
        engine::Ref<engine::Text> descriptionText;
        engine::Ref<engine::RectTransform> descriptionPanel;
        engine::Ref<engine::GameObject> buttonsPanel;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
        engine::Ref<engine::Button> okButton;
        // General and by-data: the two alternatives and the second back button.
        engine::Ref<engine::Button> defaultButton;
        engine::Ref<engine::Button> defaultButton2;
        engine::Ref<engine::Button> backButton2;
        // Simple: no, yes and close.
        engine::Ref<engine::Button> noButton;
        engine::Ref<engine::Button> yesButton;
        engine::Ref<engine::Button> closeButton;
    };

    // Reference size of the panel.
    static constexpr float kPanelWidth = 1200.0f;
    static constexpr float kPanelHeight = 680.0f;
    static constexpr float kButtonWidth = 320.0f;
    static constexpr float kButtonHeight = 110.0f;

    static Parts Build(BaseUIBehaviour& window, Form form);
    // Spreads the shown buttons of a buttons panel evenly around its centre.
    static void LayOutButtons(engine::GameObject& buttonsPanel);
    // The first text under a button, inactive ones included.
    static engine::Text* LabelOf(const engine::Button* button);
};
