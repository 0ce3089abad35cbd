#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class CanvasParticleSystem;
class Component;
class Graphic;
class Image;
class InputField;
class GameObject;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

class BaseUIBehaviour;
class ItemCountElementUIBehaviour;
class ScrollRectUIBehaviour;
class TargetUIBehaviour;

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

    // Fills the parent: anchors at its corners, no offset.
    static engine::RectTransform* Stretch(engine::GameObject& object);

    // A centred, single-colour text under the parent that takes no taps and
    // shrinks down to half its size to fit.
    static engine::Text* AddText(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                                 engine::Vector2 size, int fontSize, engine::Color colour);

    // Switches the component's object on or off; nothing when there is none.
    // A dark rim round a light label, which keeps it readable over light
    // ground (the island's fog).
    static void DarkRim(engine::Text& text);
    static void SetShown(engine::Component* component, bool shown);
    // Shows the field's "Placeholder" child exactly while `text`, the
    // field's text, is empty: the field itself keeps it as it is.
    static void ShowPlaceholder(engine::InputField* field, const std::string& text);

    // A window's panel: the window background when the art has one, else a
    // parchment rectangle that takes the taps.
    static engine::GameObject& Panel(engine::GameObject& parent, const std::string& name,
                                     engine::Vector2 position, engine::Vector2 size);
    static engine::Image* Image(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                                engine::Vector2 size, engine::Color colour, bool raycast = false);
    // The same at one point of its parent, turning about `pivot`.
    static engine::Image* Image(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size,
                                engine::Color colour, bool raycast = false);
    // A button on a coloured image that takes the taps.
    static engine::Button* Button(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color colour);
    // A button whose state graphic tints its face: darker while pressed,
    // greyed while disabled, and code can hold it in a state. The control,
    // its state graphic and anything played on the button sit on one
    // object, the face under it.
    struct StateButton {
        engine::Button* button = nullptr;
        TargetUIBehaviour* target = nullptr;
        engine::Image* face = nullptr;
    };
    static StateButton TintedButton(engine::GameObject& parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size, engine::Color colour);
    // A tinted button (as TintedButton) with a white caption filling its face
    // but for 20 by 12.
    static engine::Button* CaptionedButton(engine::GameObject& parent, const std::string& name,
                                           engine::Vector2 position, engine::Vector2 size,
                                           engine::Color colour, int fontSize);
    // A button with a white caption filling its face but for the margin
    // (width, height); `caption`, when given, is pointed at the caption.
    static engine::Button* LabelledButton(engine::GameObject& parent, const std::string& name,
                                          engine::Vector2 position, engine::Vector2 size,
                                          engine::Color colour, engine::Ref<engine::Text>* caption,
                                          int fontSize = 40, engine::Vector2 margin = {20.f, 16.f});
    // The popup's own object in a window that is not one of the queues' (no
    // back button, no curtain: the windows it opens over close it), under
    // the window's body where it has one.
    static engine::GameObject& PopupIn(engine::GameObject& window);
    // The close on the panel's top right corner, `inset` from it, becomes
    // the window's back button in place of the frame's one at the screen's
    // corner: the back key and a tap beside the window close it the same way.
    static void CornerClose(BaseUIBehaviour& window, engine::GameObject& panel, engine::Vector2 size,
                            float inset);
    // A list scrolling its rows through a view of `view` at `position`:
    // transparent over its area, to take the drags between the rows, and
    // rows scrolled out of the view cut at its edges. `shown` columns by
    // rows stand in the view; `rows` builds one row.
    static ScrollRectUIBehaviour& ScrollList(engine::GameObject& parent, const std::string& name,
                                             engine::Vector2 position, engine::Vector2 view, bool horizontal,
                                             engine::Vector2Int shown,
                                             std::function<engine::GameObject*(engine::GameObject&)> rows);
    // An item's icon over its count, the count's line `countExtra` wider
    // than the icon.
    static ItemCountElementUIBehaviour* ItemCountCell(engine::GameObject& parent, const std::string& name,
                                                      engine::Vector2 position, float side, int fontSize,
                                                      float countExtra = 40.f);
    // A state graphic that colours the graphic `normal`, and `selected`
    // while selected or pressed; `disabled` while not interactable and
    // `pressed` while pressed, where given.
    static TargetUIBehaviour* ColourStates(engine::GameObject& object, engine::Graphic& graphic,
                                           engine::Color normal, engine::Color selected,
                                           std::optional<engine::Color> disabled = std::nullopt,
                                           std::optional<engine::Color> pressed = std::nullopt);
    // An invisible state graphic over an item's icon, the target graphic of
    // a button on the same object: holding it raises the hint event an item
    // element opens its tooltip from, and a tap is the icon's tap.
    static TargetUIBehaviour* HoldableIcon(engine::Image& icon);
    // The icon of that name (Images/Icons/<name>) on the image, white and
    // kept in its proportions; false, and the image left as it is, while the
    // content has none. An image that already shows a picture keeps it.
    static bool SetIcon(engine::Image* image, const std::string& name);
    // The icon of that name from the bundles of the scene showing; with
    // `nullAllowed` a miss is none and goes unreported.
    static std::shared_ptr<const engine::Sprite> SceneIcon(const std::string& name, bool nullAllowed = false);
    // Through the text utility's fitting; plainly where the scene has none.
    static void SetText(engine::Text* text, std::string_view value);
    // Looping sparks of `start` fading to clear around a flying item, under
    // `parent`: sized so the base scale brings them to a handful of pixels
    // and a short drift.
    static engine::CanvasParticleSystem* Sparks(engine::GameObject& parent, engine::Color start);
    // The interface canvas's height in its own units; 1080 before there is one.
    static float CanvasHeight();
    // The farm's interface canvas is laid out for this height; windows built
    // for it are measured in its units.
    static constexpr float kCanvasReferenceHeight = 1080.0f;

    static constexpr engine::Color kParchment{0.98f, 0.92f, 0.78f, 1.0f};
    static constexpr engine::Color kInk{0.30f, 0.19f, 0.09f, 1.0f};
    static constexpr engine::Color kTitleInk{0.45f, 0.24f, 0.08f, 1.0f};
    static constexpr engine::Color kGreen{0.40f, 0.74f, 0.24f, 1.0f};
    // A row's or a card's paper on the parchment, and a badge's red.
    static constexpr engine::Color kPaper{0.93f, 0.84f, 0.66f, 1.0f};
    static constexpr engine::Color kBadge{0.86f, 0.16f, 0.30f, 1.0f};
    // A tinted button's face while pressed and while disabled.
    static constexpr engine::Color kPressedTint{0.82f, 0.82f, 0.82f, 1.0f};
    static constexpr engine::Color kDisabledTint{0.45f, 0.45f, 0.45f, 0.6f};
};
