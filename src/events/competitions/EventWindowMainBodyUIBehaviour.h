#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// What the three event windows' main bodies share: the shell's three
// actions, the record shown, and the few parts a body template names (its
// title, the character's picture, the close and help buttons), bound by name
// when the shell starts the body.
class EventWindowMainBodyUIBehaviour : public engine::Component {
public:
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kCharacterName = "Character";
    static constexpr const char* kCloseButtonName = "CloseButton";
    static constexpr const char* kHelpButtonName = "HelpButton";

    // Called once by the shell after it made the body.
    void Initialize(std::function<void()> showHintPanelAction, std::function<void()> hideWindowAction,
                    std::function<void()> showCompleteWindowAction);

    std::function<void()> ShowHintPanelAction;
    std::function<void()> HideWindowAction;
    std::function<void()> ShowCompleteWindowAction;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> helpButton;

protected:
    // The event's own title and character on the body; the picture comes
    // from the event's bundle and a missing one leaves the image as it is.
    void ShowEventLook(const std::string& titleKey, const std::string& character, const std::string& bundle);

private:
    engine::Subscription m_CloseClick;
    engine::Subscription m_HelpClick;
};
