#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "src/ui/BuiltInLook.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BaseUIBehaviour;

// What the about, terms and rating windows build their built-in look from:
// the window's parchment panel, picture buttons with a caption, link
// buttons that read as links, and the window's own close cross on the
// panel's corner.
class SettingsWindowLook : public BuiltInLook {
public:
    // The window's body (the window object itself when it has none).
    static engine::GameObject& Body(BaseUIBehaviour& window);
    // The green button picture (tinted when `colour` is not green) with a
    // caption, pressed darker and drawn faint while not interactable.
    static engine::Button* PictureButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                         engine::Vector2 size, engine::Color colour, engine::Ref<engine::Text>& caption,
                                         int fontSize = 44);
    // A link: its caption in the link colour on a paper chip, underlined.
    static engine::Button* LinkButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                      engine::Vector2 size, engine::Ref<engine::Text>& caption);
    // A red cross on the panel's top-right corner: the close control a
    // window makes its back button.
    static engine::Button* CloseCross(engine::GameObject& panel, engine::Vector2 panelSize);
    // Makes `button` the window's back button (the back key and a tap on the
    // curtain press it); the window's own back button goes.
    static void MakeBackButton(BaseUIBehaviour& window, engine::Button& button);
    // A picture that takes no taps, kept to its proportions.
    static engine::Image* Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size);

    static constexpr engine::Color kLink{0.18f, 0.49f, 0.12f, 1.0f};
    static constexpr engine::Color kLater{0.58f, 0.62f, 0.14f, 1.0f};
    static constexpr engine::Color kRed{0.84f, 0.33f, 0.22f, 1.0f};
};
