#pragma once

#include <string>

#include "engine/math/Vector.h"

#include <string_view>

namespace engine {
class Button;
class Text;
class GameObject;
class Image;
}  // namespace engine

// What the bank's windows build their built-in look from, when the
// scene brings no art: a parchment panel, plain images and coloured buttons.
class BankLook {
public:
    static constexpr engine::Color kParchment{0.98f, 0.92f, 0.78f, 1.0f};
    static constexpr engine::Color kInk{0.30f, 0.19f, 0.09f, 1.0f};
    static constexpr engine::Color kTitleInk{0.45f, 0.24f, 0.08f, 1.0f};
    static constexpr engine::Color kGreen{0.40f, 0.74f, 0.24f, 1.0f};
    static constexpr engine::Color kRuby{0.86f, 0.16f, 0.30f, 1.0f};

    // The window's panel: the window background when the art has one.
    static engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                     engine::Vector2 size);
    static engine::Image* Image(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size, engine::Color colour, bool raycast = false);
    // A button on a coloured image that takes the taps.
    static engine::Button* Button(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                  engine::Vector2 size, engine::Color colour);
    // Through the text utility's fitting; plainly where the scene has none.
    static void SetText(engine::Text* text, std::string_view value);
};
