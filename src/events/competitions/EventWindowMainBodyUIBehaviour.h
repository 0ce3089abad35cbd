#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // The results button: the shell's completion action.
    void CompleteEventClick() {
        if (ShowCompleteWindowAction) {
            ShowCompleteWindowAction();
        }
    }

    // A tap on the button runs one of the body's steps while the body lives.
    template <typename Body>
    void BindClick(engine::Button* button, void (Body::*step)()) {
        BindClick(button, Bound(step));
    }
    void BindClick(engine::Button* button, std::function<void()> action);
    // The body's step runs on every tick of the server clock's second; one
    // subscription however often it is joined.
    template <typename Body>
    void JoinPerSecond(void (Body::*step)()) {
        JoinPerSecond(Bound(step));
    }
    void JoinPerSecond(std::function<void()> action);
    void LeavePerSecond() { m_PerSecond.Unsubscribe(); }
    bool JoinedPerSecond() const { return m_PerSecond.IsConnected(); }
    // The guidance button: closes the window, then takes the player home
    // from a visit, or shows where the event's points are collected.
    void GuideToPoints(std::string_view pointsId);
    // The window's area at full size on a canvas taller than 1040, a little
    // smaller on a shorter one, so that it fits. Returns the canvas height,
    // 0 without a canvas.
    static float FitToCanvas(engine::RectTransform* area);

private:
    template <typename Body>
    std::function<void()> Bound(void (Body::*step)()) {
        const engine::Ref<Body> self(static_cast<Body*>(this));
        return [self, step] {
            if (Body* body = self.Get()) {
                (body->*step)();
            }
        };
    }

    engine::Subscription m_CloseClick;
    engine::Subscription m_HelpClick;
    std::vector<engine::Subscription> m_Clicks;
    engine::Subscription m_PerSecond;
};
