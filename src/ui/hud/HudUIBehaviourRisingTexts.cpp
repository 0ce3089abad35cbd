// Rising texts: short messages over what the player touched, one per object,
// made from the HUD's template on the layer above the windows.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/FlyingTextBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2;

// Falls back to 1 when there is no UIManager or no canvas, so an offset multiplied by the result
// keeps its unscaled size instead of shrinking to zero.
float CanvasScale() {
    UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    return canvas != nullptr ? canvas->scaleFactor() : 1.0f;
}

// An empty name means a text without a picture: it gives a null sprite and never reaches the
// loader.
FlyingTextBehaviour::SpritePtr SpriteNamed(const std::string& name) {
    return name.empty() ? nullptr : MainManagerSprites::LoadSpriteIcon(name, true);
}

constexpr Vector2 kOutlineDistanceColor{3.0f, -3.0f};
// Multiplied by CanvasScale() where it is used: at scale 2 the offset is 130, with no canvas it
// stays 65.
constexpr float kOffsetAbove = 65.0f;

}  // namespace

// Builds the layer on first need and returns the same one while the parentAbove handle still
// resolves; once it comes back empty, the next call builds a new layer.
engine::RectTransform& HudUIBehaviour::ParentAbove() {
    if (engine::GameObject* above = parentAbove.Get()) {
        return *engine::RectTransform::Of(*above);
    }
    // Over every window: the last child of the screen canvas when there is one.
    UIManager* ui = UIManager::Singleton();
    const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
    // Without a canvas the layer hangs under the HUD's own object, so there is still a parent to
    // return by reference.
    engine::GameObject& owner = canvas != nullptr ? canvas->gameObject() : gameObject();
    engine::GameObject* layer = owner.CreateChild("HudAbove");
    engine::RectTransform& rect = *engine::RectTransform::Of(*layer);
    // Anchors on opposite corners with a zero size delta stretch the layer over its whole parent,
    // whatever size that has.
    rect.SetAnchorMin(Vector2{0.0f, 0.0f});
    rect.SetAnchorMax(Vector2{1.0f, 1.0f});
    rect.SetSizeDelta(Vector2{0.0f, 0.0f});
    rect.SetAnchoredPosition(Vector2{0.0f, 0.0f});
    // Without this store the next call would miss the early return and create another layer.
    parentAbove = layer;
    return rect;
}

// Gives null for a null pivot or one whose instance id is already in MainManager's flyings, so
// callers must check the result. The list is only read here, and without a MainManager the
// duplicate check is skipped.
FlyingTextBehaviour* HudUIBehaviour::NewFlyingText(engine::GameObject* pivot, engine::RectTransform* parent) {
    if (pivot == nullptr) {
        return nullptr;
    }
    if (const MainManager* main = MainManager::Singleton()) {
        const auto& ids = main->flyings;
        if (std::find(ids.begin(), ids.end(), pivot->InstanceId()) != ids.end()) {
            return nullptr;
        }
    }
    // ParentAbove() runs only when no parent was passed, so a caller with its own parent does not
    // cause the layer to be created.
    engine::GameObject& under = parent != nullptr ? parent->gameObject() : ParentAbove().gameObject();
    return FlyingTextBehaviour::Create(under);
}

// The shorter overloads and the offset and colour variants end here. A null return means that
// nothing was created.
FlyingTextBehaviour* HudUIBehaviour::InstateFlying(const std::string& text, engine::GameObject* pivot,
                                                  Vector2 offset, engine::Color textColor, engine::Color outlineColor,
                                                  Vector2 outlineDistance, int fontSize, float time, float startDelay,
                                                  const std::string& sprite) {
    FlyingTextBehaviour* flying = NewFlyingText(pivot, nullptr);
    if (flying != nullptr) {
        // A non-null text implies a non-null pivot, since NewFlyingText checked it. Mind the
        // order: Set takes startDelay before fontSize and time, while this method takes it after
        // them, and swapped numbers would still compile through implicit conversion.
        flying->Set(text, *pivot, offset, textColor, outlineColor, outlineDistance, startDelay, fontSize, time,
                    SpriteNamed(sprite));
    }
    return flying;
}

FlyingTextBehaviour* HudUIBehaviour::InstateFlyingWithOffset(const std::string& text, engine::GameObject* pivot,
                                                            int fontSize, float time) {
    return InstateFlying(text, pivot, Vector2{0.0f, kOffsetAbove * CanvasScale()}, fontSize, time, std::string());
}

FlyingTextBehaviour* HudUIBehaviour::InstateFlying(const std::string& text, engine::GameObject* pivot, Vector2 offset,
                                                  int fontSize, float time, const std::string& sprite) {
    return InstateFlying(text, pivot, offset, FlyingTextBehaviour::defaultTextColor(),
                         FlyingTextBehaviour::defaultOutlineColor(), FlyingTextBehaviour::defaultOutlineEffectDistance(),
                         fontSize, time, 0.0f, sprite);
}

FlyingTextBehaviour* HudUIBehaviour::InstateFlying(const std::string& text, engine::GameObject* pivot, int fontSize,
                                                  float time, const std::string& sprite) {
    return InstateFlying(text, pivot, Vector2{0.0f, 0.0f}, fontSize, time, sprite);
}

FlyingTextBehaviour* HudUIBehaviour::InstateFlyingWithColor(const std::string& text, engine::GameObject* pivot,
                                                           engine::Color textColor, engine::Color outlineColor,
                                                           int fontSize, float time) {
    // Passes its own outline distance, not the default one that the plain overloads use.
    return InstateFlying(text, pivot, Vector2{0.0f, 0.0f}, textColor, outlineColor, kOutlineDistanceColor, fontSize,
                         time, 0.0f, std::string());
}

// Calls NewFlyingText itself because InstateFlying can pass on neither a parent nor a start
// position.
FlyingTextBehaviour* HudUIBehaviour::InstateFlyingWithOffsetAndOutline(
    const std::string& text, engine::GameObject* pivot, Vector2 startPosition, engine::Color textColor,
    engine::Color outlineColor, Vector2 outlineDistance, int fontSize, float time,
    engine::RectTransform* parentTransform) {
    const Vector2 offset{0.0f, kOffsetAbove * CanvasScale()};
    FlyingTextBehaviour* flying = NewFlyingText(pivot, parentTransform);
    if (flying != nullptr) {
        // Cleared before Set, so the flag is already false while Set runs.
        flying->ui = false;
        flying->Set(text, *pivot, startPosition, offset, textColor, outlineColor, outlineDistance, 0.0f, fontSize,
                    time, nullptr);
    }
    return flying;
}
