#pragma once

namespace engine {

// The interface controls by the names templates give them ("RectTransform",
// "Canvas", "Image", "RawImage", "Text", "Outline", "Button", "Slider",
// "EventSystem", "VerticalLayoutGroup", "ContentSizeFitter", "ScrollRect",
// "RectMask2D"), and the readers
// of their authored values (UITemplateProperties). Registered once when the
// client starts; again is harmless.
class UIComponentTypes {
public:
    static void Register();
};

}  // namespace engine
