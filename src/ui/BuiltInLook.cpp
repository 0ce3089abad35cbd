#include "src/ui/BuiltInLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

engine::RectTransform* BuiltInLook::Place(engine::GameObject& object, engine::Vector2 position,
                                          engine::Vector2 size) {
    return Place(object, {0.5f, 0.5f}, position, size);
}

engine::RectTransform* BuiltInLook::Place(engine::GameObject& object, engine::Vector2 anchor,
                                          engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform* rect = engine::RectTransform::Of(object);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::RectTransform* BuiltInLook::Place(engine::GameObject& object, engine::Vector2 anchor,
                                          engine::Vector2 pivot, engine::Vector2 position,
                                          engine::Vector2 size) {
    engine::RectTransform::Of(object)->SetPivot(pivot);
    return Place(object, anchor, position, size);
}

engine::Text* BuiltInLook::AddText(engine::GameObject& parent, std::string_view name,
                                   engine::Vector2 position, engine::Vector2 size, int fontSize,
                                   engine::Color colour) {
    engine::GameObject* object = parent.CreateChild(std::string(name));
    Place(*object, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetResizeTextMaxSize(fontSize);
    text->SetResizeTextMinSize(fontSize / 2);
    text->SetColor(colour);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

void BuiltInLook::SetShown(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject().SetActive(shown);
    }
}
