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

// What the storage windows and the capacity bar build their built-in
// look from, when the scene brings no art.
class StorageWindowLook {
public:
    static constexpr engine::Color kParchment{0.98f, 0.92f, 0.78f, 1.0f};
    static constexpr engine::Color kPanel{0.93f, 0.84f, 0.66f, 1.0f};
    static constexpr engine::Color kInk{0.30f, 0.19f, 0.09f, 1.0f};
    static constexpr engine::Color kTitleInk{0.45f, 0.24f, 0.08f, 1.0f};
    static constexpr engine::Color kGreen{0.40f, 0.74f, 0.24f, 1.0f};
    static constexpr engine::Color kTrack{0.35f, 0.25f, 0.15f, 1.0f};
    static constexpr engine::Color kTab{0.80f, 0.66f, 0.44f, 1.0f};
    static constexpr engine::Color kTabSelected{0.98f, 0.78f, 0.30f, 1.0f};
    static constexpr engine::Color kBlue{0.25f, 0.50f, 0.90f, 1.0f};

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
