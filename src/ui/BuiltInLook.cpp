/*
 * Builds interface pieces in code, from bare rectangles up to tinted buttons, scrolling lists and
 * popup roots. The creating helpers share one path: make a child under the given parent, set its
 * rectangle through Place, add the component and hand back a pointer or reference into the scene
 * tree. Larger pieces are stacked from smaller ones, so a change in Place, Image or AddText
 * reaches nearly everything else here. Nothing is remembered between calls, and the creating
 * helpers do not look for an earlier child of the same name, so a second call makes a second
 * child. The rest adjust what already exists: visibility, text, icons and a window's back button.
 */
#include "src/ui/BuiltInLook.h"

#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/TextUtil.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

engine::RectTransform* BuiltInLook::Place(engine::GameObject& object, engine::Vector2 position,
                                          engine::Vector2 size) {
    return Place(object, {0.5f, 0.5f}, position, size);
}

// Both anchors fall on one point, so the size delta is the object's real size and does not follow
// the parent's. The position is the offset from that point to the object's pivot.
engine::RectTransform* BuiltInLook::Place(engine::GameObject& object, engine::Vector2 anchor,
                                          engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// The position places the pivot, so pivot and anchor are usually chosen together: with both at {0,
// 1} and a position of {10, -10}, the object's top left corner lies 10 in and 10 down from the
// parent's top left corner.
engine::RectTransform* BuiltInLook::Place(engine::GameObject& object, engine::Vector2 anchor,
                                          engine::Vector2 pivot, engine::Vector2 position,
                                          engine::Vector2 size) {
    engine::RectTransform::Of(object)->SetPivot(pivot);
    return Place(object, anchor, position, size);
}

// With the anchors on opposite corners the size delta is a difference from the parent's size, so
// zero means equal to it, also after the parent is resized.
engine::RectTransform* BuiltInLook::Stretch(engine::GameObject& object) {
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

engine::Text* BuiltInLook::AddText(engine::GameObject& parent, std::string_view name,
                                   engine::Vector2 position, engine::Vector2 size, int fontSize,
                                   engine::Color colour) {
    engine::GameObject* object = parent.CreateChild(std::string(name));
    Place(*object, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetResizeTextMaxSize(fontSize);
    // Integer division: a font size of 41 may shrink to 20. The upper limit is the asked size, so
    // a text never grows to fill a large rectangle.
    text->SetResizeTextMinSize(fontSize / 2);
    text->SetColor(colour);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // A label often lies over a button; as a tap target it would take the tap in place of the
    // control beneath it.
    text->SetRaycastTarget(false);
    return text;
}

// Acts on the whole object, so its children and other components go on or off with it.
void BuiltInLook::SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}

// Works from the text passed in and does not watch the field, so it has to be called again after
// each change of the text. A missing field or a field without that child is passed over.
void BuiltInLook::ShowPlaceholder(engine::InputField* field, const std::string& text) {
    engine::GameObject* placeholder = field != nullptr ? field->gameObject().FindChild("Placeholder") : nullptr;
    if (placeholder != nullptr) {
        placeholder->SetActive(text.empty());
    }
}

// The parchment image is made first and stays as the fallback. Only when the background sprite
// loads is it set, sliced so its borders keep their size on any panel, and the colour turned to
// white, since the parchment colour would otherwise tint the art.
engine::GameObject& BuiltInLook::Panel(engine::GameObject& parent, const std::string& name,
                                       engine::Vector2 position, engine::Vector2 size) {
    engine::Image* panel = Image(parent, name, position, size, kParchment, true);
    if (auto sprite =
            MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/window_background", ".png")) {
        panel->SetSprite(sprite);
        panel->SetType(engine::Image::Type::Sliced);
        panel->SetColor({1, 1, 1, 1});
    }
    return panel->gameObject();
}

// Inside this class the plain name Image means this function, so the component type has to be
// written engine::Image. The same holds for Button. Raycast is off unless asked for, so decoration
// does not block taps.
engine::Image* BuiltInLook::Image(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 position, engine::Vector2 size, engine::Color colour,
                                  bool raycast) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

engine::Image* BuiltInLook::Image(engine::GameObject& parent, const std::string& name, engine::Vector2 anchor,
                                  engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size,
                                  engine::Color colour, bool raycast) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, anchor, pivot, position, size);
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetRaycastTarget(raycast);
    return image;
}

// The caption is created after the face and so draws over it. It is not among the state graphic's
// targets, so it stays white while the face is tinted. A 300 by 100 button gets a caption of 280
// by 88.
engine::Button* BuiltInLook::CaptionedButton(engine::GameObject& parent, const std::string& name,
                                             engine::Vector2 position, engine::Vector2 size,
                                             engine::Color colour, int fontSize) {
    engine::Button* button = TintedButton(parent, name, position, size, colour).button;
    AddText(button->gameObject(), "Caption", {0.f, 0.f}, {size.x - 20.f, size.y - 12.f}, fontSize,
            engine::Color{1, 1, 1, 1});
    return button;
}

// Stands on the plain Button, so it has no state graphic to tint it. With the default margin a 300
// by 100 button gets a caption of 280 by 84. A null `caption` is allowed when the caller will not
// change the text later.
engine::Button* BuiltInLook::LabelledButton(engine::GameObject& parent, const std::string& name,
                                            engine::Vector2 position, engine::Vector2 size,
                                            engine::Color colour, engine::Ref<engine::Text>* caption,
                                            int fontSize, engine::Vector2 margin) {
    engine::Button* button = Button(parent, name, position, size, colour);
    engine::Text* text = AddText(button->gameObject(), "Caption", {0.f, 0.f},
                                 {size.x - margin.x, size.y - margin.y}, fontSize, engine::Color{1, 1, 1, 1});
    if (caption != nullptr) {
        *caption = text;
    }
    return button;
}

// The icon sits 14 above the centre to leave room for the count below. With side 100 and font size
// 30 the cell is 120 by 134; with centred pivots the icon spans -36 to 64 in height, the line is
// 42 high and centred at -50 - 10.5 = -60.5, so its top at -39.5 just clears the icon.
ItemCountElementUIBehaviour* BuiltInLook::ItemCountCell(engine::GameObject& parent, const std::string& name,
                                                        engine::Vector2 position, float side, int fontSize,
                                                        float countExtra) {
    engine::GameObject* object = parent.CreateChild(name);
    Place(*object, position, {side + 20.f, side + 34.f});
    auto* cell = object->AddComponent<ItemCountElementUIBehaviour>();
    cell->itemImage = Image(*object, "Icon", {0.f, 14.f}, {side, side}, engine::Color{1, 1, 1, 1});
    // A line and a half of the font: a text that cannot hold its line draws nothing.
    const float line = static_cast<float>(fontSize) * 1.4f;
    cell->countText = AddText(*object, "Count", {0.f, -side * 0.5f - line * 0.25f}, {side + countExtra, line},
                              fontSize, kInk);
    return cell;
}

// Links the state graphic to no control: unlike in TintedButton and HoldableIcon, the caller has
// to set `selectable` and the control's target graphic. Without the optional colours, pressed
// looks like selected and disabled like normal; highlighted is the same as normal in every case.
TargetUIBehaviour* BuiltInLook::ColourStates(engine::GameObject& object, engine::Graphic& graphic,
                                             engine::Color normal, engine::Color selected,
                                             std::optional<engine::Color> disabled,
                                             std::optional<engine::Color> pressed) {
    auto* target = object.AddComponent<TargetUIBehaviour>();
    TargetUIBehaviour::Target look;
    look.hasColor = true;
    look.graphic = &graphic;
    look.normalEffect.color = normal;
    look.selectedEffect.color = selected;
    look.highlightedEffect.color = normal;
    look.pressedEffect.color = pressed.value_or(selected);
    look.disabledEffect.color = disabled.value_or(normal);
    // The loop goes over pointers so that it changes the members of `look` itself. It has to run
    // before the push_back, which stores a copy; later changes to `look` would not reach the
    // target.
    for (TargetUIBehaviour::Effect* effect :
         {&look.normalEffect, &look.selectedEffect, &look.highlightedEffect, &look.pressedEffect,
          &look.disabledEffect}) {
        effect->mute = false;
    }
    target->targets.push_back(look);
    return target;
}

// The overlay takes its size from the icon once, at this call, so the icon has to be sized first
// and fixed in size rather than stretched, where the size delta is not the size. No targets are
// added, so no graphic changes with the state.
TargetUIBehaviour* BuiltInLook::HoldableIcon(engine::Image& icon) {
    engine::GameObject* object = icon.gameObject().CreateChild("Hold");
    BuiltInLook::Place(*object, {0.0f, 0.0f}, icon.rectTransform().sizeDelta());
    auto* state = object->AddComponent<TargetUIBehaviour>();
    auto* button = object->AddComponent<engine::Button>();
    // The link goes both ways, as in TintedButton: the button drives the state graphic, and the
    // state graphic knows its control.
    button->SetTargetGraphic(state);
    state->selectable = button;
    return state;
}

engine::CanvasParticleSystem* BuiltInLook::Sparks(engine::GameObject& parent, engine::Color start) {
    engine::GameObject* object = parent.CreateChild("Particles");
    Place(*object, {0.f, 0.f}, {1.f, 1.f});
    auto* sparks = object->AddComponent<engine::CanvasParticleSystem>();
    sparks->SetSizes(0.14f, 0.03f);
    // The end colour is derived from the start so that sparks redden as they fade: {1, 0.8, 0.4}
    // ends at {1, 0.68, 0.2} with alpha 0.
    sparks->SetColors(start, {start.r, start.g * 0.85f, start.b * 0.5f, 0.f});
    sparks->SetSpread(360.f);
    sparks->SetSpeedJitter(0.6f);
    sparks->SetStartVelocity({0.f, 0.9f});
    sparks->SetStartLifetime(0.9f);
    // At this rate and a lifetime of 0.9 about 24 * 0.9, or 22, sparks live at once, which stays
    // under the cap of 40. Raising the rate or the lifetime much needs a higher cap, or emission
    // will stall.
    sparks->SetEmissionRate(24.f);
    sparks->SetMaxParticles(40);
    sparks->SetLoop(true);
    sparks->SetPlayOnAwake(true);
    return sparks;
}

// Falls back to the reference height both when there is no UI manager and when its canvas is not
// set.
float BuiltInLook::CanvasHeight() {
    const UIManager* ui = UIManager::Singleton();
    const engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    return canvas != nullptr ? canvas->rect().height : kCanvasReferenceHeight;
}

// Image and button share one object, so a tap that hits the image reaches the button.
engine::Button* BuiltInLook::Button(engine::GameObject& parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size, engine::Color colour) {
    engine::Image* image = Image(parent, name, position, size, colour, true);
    return image->gameObject().AddComponent<engine::Button>();
}

BuiltInLook::StateButton BuiltInLook::TintedButton(engine::GameObject& parent, const std::string& name,
                                                   engine::Vector2 position, engine::Vector2 size,
                                                   engine::Color colour) {
    engine::GameObject* object = parent.CreateChild(name);
    Place(*object, position, size);
    StateButton made;
    made.target = object->AddComponent<TargetUIBehaviour>();
    made.button = object->AddComponent<engine::Button>();
    made.button->SetTargetGraphic(made.target);
    made.target->selectable = made.button;
    // The face keeps raycasts off, leaving taps to the parent object that holds the control. Its
    // size is fixed here, so resizing the button later does not resize the face.
    made.face = Image(*object, "Face", {0.f, 0.f}, size, colour);
    TargetUIBehaviour::Target look;
    look.hasColor = true;
    look.graphic = made.face;
    // Only the pressed and disabled colours are set; the other three effects keep their defaults.
    // The button's own colour lies on the face image, so these two are the same for a button of
    // any colour.
    look.pressedEffect.color = kPressedTint;
    look.disabledEffect.color = kDisabledTint;
    for (TargetUIBehaviour::Effect* effect :
         {&look.normalEffect, &look.selectedEffect, &look.highlightedEffect, &look.pressedEffect,
          &look.disabledEffect}) {
        effect->mute = false;
    }
    made.target->targets.push_back(look);
    return made;
}

MainManagerSprites::SpritePtr BuiltInLook::SceneIcon(const std::string& name, bool nullAllowed) {
    // On an island the farm's icon bundles are closed: the island's own
    // pictures come first there.
    if (Adventures::AdventureMainManager::IsInScene()) {
        // On an island, `nullAllowed` ends the search here even on a miss, and the farm's lookup
        // is not asked. Without it a miss falls through to that lookup.
        if (MainManagerSprites::SpritePtr own = Adventures::AdventureBundleManager::GetIcon(name, "Icons");
            own || nullAllowed) {
            return own;
        }
    }
    // Where nothing has it, the farm's lookup names the miss.
    return MainManagerSprites::LoadSpriteIcon(name, nullAllowed);
}

// A false result changes nothing on the image, so the call can be repeated until the icon is
// there.
bool BuiltInLook::SetIcon(engine::Image* image, const std::string& name) {
    if (image == nullptr || name.empty()) {
        return false;
    }
    // The name is not compared, so this cannot swap one picture for another: to change an icon,
    // clear the image's sprite first or set the new one directly.
    if (MainManagerSprites::IsRealSprite(image->sprite())) {
        return true;
    }
    MainManagerSprites::SpritePtr sprite = SceneIcon(name);
    // A pointer that is not null is not enough: the sprite must also pass as real, or the image
    // would count as filled by something that is not the icon.
    if (!MainManagerSprites::IsRealSprite(sprite)) {
        return false;
    }
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    engine::Color colour = image->color();
    // White shows the picture in its own colours, while the alpha is kept so a faded image stays
    // faded: {0.9, 0.8, 0.7, 0.5} becomes {1, 1, 1, 0.5}.
    image->SetColor({1.0f, 1.0f, 1.0f, colour.a});
    return true;
}

void BuiltInLook::SetText(engine::Text* text, std::string_view value) {
    if (text == nullptr) {
        return;
    }
    if (TextUtil::Singleton() != nullptr) {
        TextUtil::SetText(text, value);
    } else {
        text->SetText(std::string(value));
    }
}

// Only sets the list up: no row is built here, and the content starts at the size of the view.
// `rows` is kept by the list, so whatever it captures has to live as long as the list does.
ScrollRectUIBehaviour& BuiltInLook::ScrollList(engine::GameObject& parent, const std::string& name,
                                               engine::Vector2 position, engine::Vector2 view, bool horizontal,
                                               engine::Vector2Int shown,
                                               std::function<engine::GameObject*(engine::GameObject&)> rows) {
    engine::GameObject* listObject = parent.CreateChild(name);
    Place(*listObject, position, view);
    // Alpha is zero, so the image is there to be hit by drags and not to be seen.
    listObject->AddComponent<engine::Image>()->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    listObject->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = listObject->CreateChild("Content");
    Place(*content, {0.0f, 0.0f}, view);
    auto* list = listObject->AddComponent<ScrollRectUIBehaviour>();
    list->fill = horizontal ? ScrollRectUIBehaviour::Fill::Horizontal : ScrollRectUIBehaviour::Fill::Vertical;
    list->elementsCount = shown;
    list->contentRectTransform = engine::RectTransform::Of(*content);
    list->scrollRectTransform = engine::RectTransform::Of(*listObject);
    // The zero keeps the list from moving across its scrolling direction; it has to agree with
    // `fill`.
    list->sensitivity = horizontal ? engine::Vector2{1.0f, 0.0f} : engine::Vector2{0.0f, 1.0f};
    list->inertia = 0.1f;
    list->elasticityTime = 0.2f;
    list->elementPrefab = std::move(rows);
    return *list;
}

// The offset is counted from the panel's centre, so `size` has to be the panel's own size. For
// 1000 by 700 and an inset of 40 the button's centre is at {460, 310}; being 96 wide it reaches
// 508, 8 past the edge, and an inset of 48 would make it flush.
void BuiltInLook::CornerClose(BaseUIBehaviour& window, engine::GameObject& panel, engine::Vector2 size,
                              float inset) {
    engine::Button* close =
        Button(panel, "CloseButton", {size.x * 0.5f - inset, size.y * 0.5f - inset}, {96.0f, 96.0f}, kBadge);
    // The result is not needed: without the icon the badge-coloured square still works as the
    // button.
    SetIcon(Image(close->gameObject(), "Icon", {0.0f, 0.0f}, {76.0f, 76.0f}, {1.0f, 1.0f, 1.0f, 1.0f}),
            "ui_close");
    // The former button is switched off, not destroyed, and before the reference is overwritten,
    // as it could not be reached through the window afterwards.
    if (engine::Button* old = window.backButton.Get()) {
        old->gameObject().SetActive(false);
    }
    window.backButton = close;
}

// Call it once per window, as each call creates another "Popup" child. A window lacking the
// button, the curtain or the base component is accepted, and that step is skipped.
engine::GameObject& BuiltInLook::PopupIn(engine::GameObject& window) {
    for (const std::string_view part : {UIWindowTable::kWindowBackButton, UIWindowTable::kWindowBackCurtain}) {
        if (engine::GameObject* child = window.FindChild(part)) {
            child->SetActive(false);
        }
    }
    // Hiding the two objects is not enough: the component would still hold references to them and
    // could go on using them.
    if (BaseUIBehaviour* base = window.GetComponent<BaseUIBehaviour>()) {
        base->backButton = nullptr;
        base->backCurtain = nullptr;
    }
    engine::GameObject* body = window.FindChild(UIWindowTable::kWindowBody);
    // The leading star applies to the pointer CreateChild returns, not to the choice of parent in
    // the brackets.
    return *(body != nullptr ? *body : window).CreateChild("Popup");
}

// Adds a new outline at each call, so call it once per label.
void BuiltInLook::DarkRim(engine::Text& text) {
    auto* rim = text.gameObject().AddComponent<engine::Outline>();
    rim->SetEffectColor({0.10f, 0.14f, 0.22f, 1.0f});
    rim->SetEffectDistance({2.0f, -2.0f});
}
