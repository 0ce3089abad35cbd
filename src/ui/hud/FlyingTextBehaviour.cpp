/*
 * Runs a short text from set-up to its end. The shorter Set overloads fill in default colours,
 * offset or place and end in the virtual one, which stores the values, enters the object's id in
 * MainManager::flyings and asks for OnUpdateTextSize two frames later. That step places the text
 * and starts the move and the fade, after which OnEndMove destroys it. Create comes before Set, as
 * it finds the parts Set writes to. Both ways out, the end of the rise and an early destruction,
 * go through Unregister, which gives the id back once.
 */
#include "src/ui/hud/FlyingTextBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/services/TextUtil.h"
#include "src/services/Tween.h"
#include "src/services/TweenLine.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudHelpers.h"
#include "src/ui/hud/HudLayoutTemplate.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// False without a HUD or its upper layer; the null test keeps a text with no parent from matching
// a missing layer. Only a direct child of the layer counts.
bool UnderUpperLayer(const engine::GameObject& text) {
    const HudUIBehaviour* hud = HudHelpers::Hud();
    const engine::GameObject* above = hud != nullptr ? hud->parentAbove.Get() : nullptr;
    return above != nullptr && text.parent() == above;
}

}  // namespace

void FlyingTextBehaviour::Set(const std::string& text, engine::GameObject& gameObject, int fontSize_, float time_,
                              SpritePtr sprite) {
    Set(text, gameObject, Vector2{0.0f, 0.0f}, fontSize_, time_, std::move(sprite));
}

void FlyingTextBehaviour::Set(const std::string& text, engine::GameObject& gameObject, Vector2 offset, int fontSize_,
                              float time_, SpritePtr sprite) {
    Set(text, gameObject, offset, defaultTextColor(), defaultOutlineColor(), defaultOutlineEffectDistance(), 0.0f,
        fontSize_, time_, std::move(sprite));
}

void FlyingTextBehaviour::Set(const std::string& text, engine::GameObject& gameObject, Vector2 offset,
                              engine::Color textColor, engine::Color outlineColor, Vector2 outlineDistance,
                              float startDelay_, int fontSize_, float time_, SpritePtr sprite) {
    // The place is read once, now; the text does not follow the object afterwards.
    const Vector3 at = engine::Transform::Of(gameObject)->position();
    Set(text, gameObject, Vector2{at.x, at.y}, offset, textColor, outlineColor, outlineDistance, startDelay_,
        fontSize_, time_, std::move(sprite));
}

void FlyingTextBehaviour::Set(const std::string& text, engine::GameObject& gameObject, engine::Color textColor,
                              engine::Color outlineColor, Vector2 outlineDistance, float startDelay_, int fontSize_,
                              float time_, SpritePtr sprite) {
    Set(text, gameObject, Vector2{0.0f, 0.0f}, textColor, outlineColor, outlineDistance, startDelay_, fontSize_, time_,
        std::move(sprite));
}

void FlyingTextBehaviour::Set(const std::string& text, engine::GameObject& gameObject, Vector2 position,
                              Vector2 offset, engine::Color textColor, engine::Color outlineColor,
                              Vector2 outlineDistance, float startDelay_, int fontSize_, float time_,
                              SpritePtr sprite) {
    // A time of 0.01 or less keeps the present one, 1.5 by default.
    if (time_ > 0.01f) {
        time = time_;
    }
    // Must come before m_InstanceID changes, because Unregister looks for the old id.
    Unregister();
    m_InstanceID = gameObject.InstanceId();
    if (MainManager* main = MainManager::Singleton()) {
        main->flyings.push_back(m_InstanceID);
        m_Registered = true;
    }
    fontSize = fontSize_;
    if (engine::Text* label = textUI.Get()) {
        // 43 is the maximum written in the template, so only larger sizes have to raise it.
        if (fontSize > 43) {
            label->SetResizeTextMaxSize(fontSize);
        }
        label->SetFontSize(fontSize);
        TextUtil::SetText(label, text);
        label->SetColor(textColor);
        if (engine::Outline* outline = textOutline.Get()) {
            outline->SetEffectColor(outlineColor);
            outline->SetEffectDistance(outlineDistance);
        }
        Tween::AlphaText(label, 0.0f);
    }
    startPosition = position + offset;
    startDelay = startDelay_;
    if (engine::Image* image = imageUI.Get()) {
        // Tested before the move below empties sprite.
        image->gameObject().SetActive(sprite != nullptr);
        image->SetSprite(std::move(sprite));
    }
    // this-> is needed, as the parameter of the same name is the object the text rises from.
    engine::Transform::Of(this->gameObject())->SetPosition(Vector3{-10000000.0f, -10000000.0f, 0.0f});
    // The text may be gone in two frames; the callback then gets null and does nothing.
    const engine::Ref<FlyingTextBehaviour> self(this);
    StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (FlyingTextBehaviour* flying = self.Get()) {
                flying->OnUpdateTextSize();
            }
        },
        2));
}

Vector2 FlyingTextBehaviour::ClampStart(Vector2 start, float W, float H, float s, float SA, float c, bool withIcon,
                                        float length_, int fontSize_) {
    const float h = withIcon ? 50.0f : 0.0f;
    // With H 1080, length 120, font size 40 and s 1, top is 920. Only a start above it is moved; y
    // has no lower limit.
    const float top = H - (length_ + static_cast<float>(fontSize_)) * s;
    if (start.y > top) {
        start.y = top;
    }
    if (SA > 1918.0f) {
        const float right = W - (c - 10.0f - h) * s;
        if (start.x > right) {
            start.x = right;
        }
        // The left limit is applied last, so it wins when the two limits cross. With c 100, an
        // icon and s 1 it is 160.
        const float left = (c + 10.0f + h) * s;
        if (start.x < left) {
            start.x = left;
        }
    } else {
        const float right = (SA - c - 10.0f - h) * s;
        if (start.x > right) {
            start.x = right;
        }
        // With W 1920, SA 1800, c 100, no icon and s 1 this is 960 + (110 - 900) = 170: the 60
        // outside the safe area plus 110.
        const float left = W * 0.5f + (c + 10.0f + h - SA * 0.5f) * s;
        if (start.x < left) {
            start.x = left;
        }
    }
    return start;
}

void FlyingTextBehaviour::OnUpdateTextSize() {
    engine::Text* label = textUI.Get();
    Tween::AlphaText(label, 1.0f);
    engine::Image* image = imageUI.Get();
    const bool withIcon = image != nullptr && image->sprite() != nullptr;
    const bool upper = UnderUpperLayer(gameObject());
    if (upper) {
        UIManager* ui = UIManager::Singleton();
        const engine::Canvas* canvas = ui != nullptr ? ui->canvas.Get() : nullptr;
        const Vector2 screen = canvas != nullptr ? canvas->screenSize() : Vector2{1920.0f, 1080.0f};
        const float s = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
        const float SA = ui != nullptr ? ui->safeAreaWidth : 1920.0f;
        const float ownWidth = engine::RectTransform::Of(gameObject())->rect().width;
        // Half of the box and the message together: widths of 200 and 140 give 170.
        const float c = (ownWidth + (label != nullptr ? label->preferredWidth() : 0.0f)) * 0.5f;
        startPosition = ClampStart(startPosition, screen.x, screen.y, s, SA, c, withIcon, length, fontSize);
    }
    const Vector3 from{startPosition.x, startPosition.y, 0.0f};
    const Vector3 to{startPosition.x, startPosition.y + length, 0.0f};
    if (ui) {
        engine::Transform::Of(gameObject())->SetPosition(from);
    } else {
        engine::Transform::Of(gameObject())->SetLocalPosition(from);
    }
    // On the upper layer the text runs its own rise; elsewhere the window
    // manager does, so a text under a closing window still ends.
    engine::Component* host = this;
    if (!upper) {
        if (UIManager* manager = UIManager::Singleton()) {
            host = manager;
        }
    }
    // The host can outlive the text, so the callback and the tweens get Refs, not plain pointers.
    const engine::Ref<FlyingTextBehaviour> self(this);
    host->StartRoutine(Tween::Move(
        time, engine::Ref<engine::Transform>(engine::Transform::Of(gameObject())), std::make_shared<Tween::Line>(from, to), moveEasying,
        [self] {
            if (FlyingTextBehaviour* flying = self.Get()) {
                flying->OnEndMove();
            }
        },
        0.0f, !ui, {}, startDelay));
    // Same time and delay as the move, so the fade and the rise end together.
    host->StartRoutine(Tween::AlphaText(time, engine::Ref<engine::Text>(label), alphaEasying, {}, 0.0f, startDelay));
    if (withIcon) {
        host->StartRoutine(Tween::Alpha(time, engine::Ref<engine::Graphic>(image), alphaEasying, {}, 0.0f, startDelay));
    }
}

void FlyingTextBehaviour::OnEndMove() {
    Unregister();
    engine::Object::Destroy(&gameObject());
}

void FlyingTextBehaviour::OnDestroy() {
    // A text taken away with its parent never reaches its end; its object
    // must still be free for the next text.
    Unregister();
}

void FlyingTextBehaviour::Unregister() {
    // Keeps a second call, from OnDestroy after OnEndMove, from taking out the entry of a newer
    // text on the same object.
    if (!m_Registered) {
        return;
    }
    m_Registered = false;
    if (MainManager* main = MainManager::Singleton()) {
        auto& ids = main->flyings;
        // Takes out one entry only, as each registered text added one.
        if (auto it = std::find(ids.begin(), ids.end(), m_InstanceID); it != ids.end()) {
            ids.erase(it);
        }
    }
}

FlyingTextBehaviour* FlyingTextBehaviour::Create(engine::GameObject& parent) {
    engine::GameObject* root = HudLayoutTemplate::Build(HudLayoutTemplate::Kind::RisingText, parent);
    auto* flying = root != nullptr ? root->GetComponent<FlyingTextBehaviour>() : nullptr;
    // The component is made from its name in the template; without it there is no text to return.
    if (flying == nullptr) {
        return nullptr;
    }
    flying->textUI = HudLayoutTemplate::Find<engine::Text>(*root, "Text");
    flying->textOutline = HudLayoutTemplate::Find<engine::Outline>(*root, "Text");
    flying->imageUI = HudLayoutTemplate::Find<engine::Image>(*root, "Image");

    flying->moveEasying = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Fades out over the rise.
    flying->alphaEasying = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    return flying;
}
