#include <memory>
#include <string>

#include "engine/assets/AnimationClip.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/ui/BuiltInLook.h"

namespace {

// Over every window, under the error window that stands over everything.
constexpr int kPointerSortingOrder = 20;
constexpr const char* kLayerName = "TutorialArrowLayer";
constexpr const char* kPointerName = "TutorialArrow";
constexpr float kArrowSide = 96.0f;
constexpr float kHandSide = 110.0f;
// The hand picture's fingertip, as a fraction of the picture from its
// bottom-left corner: the point that stands at the pointer's place.
constexpr engine::Vector2 kFingertip{0.5f, 0.03f};

// A bounce away from the target and back along the pointer's own axis (the
// pictures point down their local y), repeated once a `length`.
std::shared_ptr<const engine::AnimationClip> Bounce(const std::string& name, float length, float height) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->length = length;
    clip->isLooping = true;
    const float half = length * 0.5f;
    const engine::AnimationCurve away{{0.0f, 0.0f, 0.0f, 0.0f}, {half, height, 0.0f, 0.0f}, {length, 0.0f, 0.0f, 0.0f}};
    clip->curves.push_back(engine::AnimationClip::Curve{"", engine::AnimationClip::Property::LocalPositionY, away});
    return clip;
}

// The picture itself comes with the start content, which the HUD is built
// before: the pointer puts it on when it first shows.
engine::Image* PointerPicture(engine::GameObject& pointer, const std::string& name, engine::Vector2 pivot, float side) {
    engine::Image* image = BuiltInLook::Image(pointer, name, {0.5f, 0.5f}, pivot, {0.0f, 0.0f}, {side, side},
                                              engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, false);
    image->gameObject().SetActive(false);
    return image;
}

}  // namespace

TutorialArrowUIBehaviour* TutorialArrowUIBehaviour::Build(engine::GameObject& hud) {
    if (engine::GameObject* layer = hud.FindChild(kLayerName)) {
        if (engine::GameObject* pointer = layer->FindChild(kPointerName)) {
            if (auto* built = pointer->GetComponent<TutorialArrowUIBehaviour>()) {
                return built;
            }
        }
    }
    // A layer of the HUD's size with a canvas of its own, so the pointer
    // draws over the windows that open after the HUD.
    engine::GameObject& layer = *hud.CreateChild(kLayerName);
    engine::RectTransform& layerRect = *engine::RectTransform::Of(layer);
    layerRect.SetAnchorMin({0.0f, 0.0f});
    layerRect.SetAnchorMax({1.0f, 1.0f});
    layerRect.SetPivot({0.5f, 0.5f});
    layerRect.SetSizeDelta({0.0f, 0.0f});
    layerRect.SetAnchoredPosition({0.0f, 0.0f});
    engine::Canvas* canvas = layer.AddComponent<engine::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kPointerSortingOrder);

    engine::GameObject& pointer = *layer.CreateChild(kPointerName);
    BuiltInLook::Place(pointer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* arrow = pointer.AddComponent<TutorialArrowUIBehaviour>();
    arrow->arrowImage = PointerPicture(pointer, "Arrow", {0.5f, 0.5f}, kArrowSide);
    arrow->handImage = PointerPicture(pointer, "Hand", kFingertip, kHandSide);
    arrow->handSpecialImage = PointerPicture(pointer, "HandSpecial", kFingertip, kHandSide);
    auto* arrowBounce = arrow->arrowImage->gameObject().AddComponent<engine::Animation>();
    arrowBounce->AddClip(ARROW_CLIP, Bounce(ARROW_CLIP, 0.8f, 24.0f), engine::Animation::WrapMode::Loop);
    auto* handTap = arrow->handImage->gameObject().AddComponent<engine::Animation>();
    handTap->AddClip(HAND_CLIP, Bounce(HAND_CLIP, 1.0f, 20.0f), engine::Animation::WrapMode::Loop);
    arrow->m_ArrowAnimation = arrowBounce;
    arrow->m_HandAnimation = handTap;
    pointer.SetActive(false);
    return arrow;
}
