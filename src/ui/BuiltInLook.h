#pragma once

#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Component;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The pieces a window's built-in look is made of, what the scene's author
// gives a window whose references are not set: a rectangle placed on its
// parent and a centred label that shrinks to fit. The windows that build a
// look of their own share them, so their panels and texts behave alike.
class BuiltInLook {
public:
    // Anchors the object at its parent's centre; the pivot stays as it is.
    static engine::RectTransform* Place(engine::GameObject& object, engine::Vector2 position,
                                        engine::Vector2 size);
    // Anchors the object at one point of its parent; the pivot stays as it is.
    static engine::RectTransform* Place(engine::GameObject& object, engine::Vector2 anchor,
                                        engine::Vector2 position, engine::Vector2 size);
    static engine::RectTransform* Place(engine::GameObject& object, engine::Vector2 anchor,
                                        engine::Vector2 pivot, engine::Vector2 position,
                                        engine::Vector2 size);

    // A centred, single-colour text under the parent that takes no taps and
    // shrinks down to half its size to fit.
    static engine::Text* AddText(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                                 engine::Vector2 size, int fontSize, engine::Color colour);

    // Switches the component's object on or off; nothing when there is none.
    static void SetShown(engine::Component* component, bool shown);
};
