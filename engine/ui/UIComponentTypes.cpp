/*
 * Ties component names used in templates to the C++ types they create, so that a template can ask
 * for a control by string. RectTransform goes in through a factory function of its own, the other
 * controls through the typed registration. The call ends by handing over to UITemplateProperties,
 * which registers the readers that fill such components from a template's blocks. The names are
 * plain string keys: renaming a class must leave its string alone, or existing templates no longer
 * find it.
 */
#include "engine/ui/UIComponentTypes.h"

#include <typeindex>

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITemplateProperties.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void UIComponentTypes::Register() {
    // A rect transform takes the place of the object's transform rather than
    // sitting beside it.
    ComponentTypes::RegisterFactory(
        "RectTransform", std::type_index(typeid(RectTransform)),
        +[](GameObject& object) -> Component* { return RectTransform::Of(object); });
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<RawImage>("RawImage");
    ComponentTypes::Register<Text>("Text");
    ComponentTypes::Register<Outline>("Outline");
    ComponentTypes::Register<Button>("Button");
    ComponentTypes::Register<Slider>("Slider");
    ComponentTypes::Register<InputField>("InputField");
    ComponentTypes::Register<RichInputField>("RichInputField");
    ComponentTypes::Register<EventSystem>("EventSystem");
    ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentTypes::Register<ScrollRect>("ScrollRect");
    ComponentTypes::Register<RectMask2D>("RectMask2D");
    ComponentTypes::Register<CanvasParticleSystem>("CanvasParticleSystem");
    // Kept in the same call so that a start-up which registers the types also gets the readers of
    // their values.
    UITemplateProperties::Register();
}

}  // namespace engine
