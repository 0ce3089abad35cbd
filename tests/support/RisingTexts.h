#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "src/ui/hud/FlyingTextBehaviour.h"

namespace testsupport {

// The rising texts on screen now (made and not yet ended), oldest first.
inline std::vector<FlyingTextBehaviour*> RisingTexts() {
    std::vector<FlyingTextBehaviour*> texts = engine::SceneManager::FindObjectsOfType<FlyingTextBehaviour>(true);
    std::sort(texts.begin(), texts.end(), [](const FlyingTextBehaviour* a, const FlyingTextBehaviour* b) {
        return a->InstanceId() < b->InstanceId();
    });
    return texts;
}

// The newest rising text, none when no text is up.
inline FlyingTextBehaviour* NewestRisingText() {
    const std::vector<FlyingTextBehaviour*> texts = RisingTexts();
    return texts.empty() ? nullptr : texts.back();
}

// What a rising text says, as shown.
inline std::string TextOf(const FlyingTextBehaviour& text) {
    const engine::Text* label = text.textUI.Get();
    return label != nullptr ? label->text() : std::string();
}

inline engine::Vector2 OutlineDistanceOf(const FlyingTextBehaviour& text) {
    const engine::Outline* outline = text.textOutline.Get();
    return outline != nullptr ? outline->effectDistance() : engine::Vector2{};
}

// The text rises from this object.
inline bool RisesFrom(const FlyingTextBehaviour& text, const engine::GameObject& pivot) {
    return text.m_InstanceID == pivot.InstanceId();
}

// Where the text stands now on the screen, in pixels from the lower left
// (the canvas's world units); far off screen until it is placed, two frames
// after it was made.
inline engine::Vector2 ScreenPlaceOf(const FlyingTextBehaviour& text) {
    const engine::Vector3 at = engine::Transform::Of(const_cast<FlyingTextBehaviour&>(text).gameObject())->position();
    return {at.x, at.y};
}

}  // namespace testsupport
