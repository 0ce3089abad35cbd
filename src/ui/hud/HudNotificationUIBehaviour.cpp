/*
 * Runs one toast slot on top of the window component of its own object. InitParams binds the
 * window, the picture and text parts and the hide handler; Set then fills the slot, restarts its
 * timer and shows the window. Update plays the step-down move and calls Hide once the time is up,
 * which tells the owner first and then closes the window.
 */
#include "src/ui/hud/HudNotificationUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/TextUtil.h"

void HudNotificationUIBehaviour::InitParams(std::function<void(HudNotificationUIBehaviour&)> callback) {
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        // The window hands this slot its component and then initialises it.
        window->PreInitialize();
        window->CheckIsInitialized();
        // Binds the slot by hand when the window's own start-up did not reach it, so baseUI is set
        // once a window exists.
        if (!baseUI) {
            PreInitialize(*window);
            Initialize(*window);
        }
    }
    OnHideCallback = std::move(callback);
}

void HudNotificationUIBehaviour::PreInitialize(BaseUIBehaviour& window) { baseUI = &window; }

void HudNotificationUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    rectTransform = engine::RectTransform::Of(gameObject());
    if (!image) {
        image = gameObject().GetComponentInChildren<engine::Image>(true);
    }
    if (!rawImage) {
        rawImage = gameObject().GetComponentInChildren<engine::RawImage>(true);
    }
    if (!text) {
        text = gameObject().GetComponentInChildren<engine::Text>(true);
    }
    if (rectTransform) {
        // The resting place is read once here; Set returns the slot to it each time the toast is
        // shown afresh.
        m_defaultAnchoredPosition = rectTransform->anchoredPosition();
    }
}

void HudNotificationUIBehaviour::Set(std::shared_ptr<const engine::Sprite> sprite, const std::string& s,
                                     std::shared_ptr<const engine::Texture> imageTexture) {
    // Both flags are read before the pointers are moved away, as a moved-from shared_ptr is null.
    const bool hasSprite = sprite != nullptr;
    const bool hasTexture = imageTexture != nullptr;
    if (engine::RawImage* raw = rawImage.Get()) {
        raw->SetTexture(std::move(imageTexture));
        raw->gameObject().SetActive(hasTexture);
    }
    if (engine::Image* icon = image.Get()) {
        icon->SetSprite(std::move(sprite));
        icon->gameObject().SetActive(hasSprite);
    }
    m_ShownText = s;
    if (engine::Text* line = text.Get()) {
        TextUtil::SetText(line, s);
    }
    m_Timer = 0.0f;
    BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr && window->isActive() && !window->isHiding()) {
        // A refreshed toast keeps its place.
        return;
    }
    m_Moving = false;
    currentPositionY = m_defaultAnchoredPosition.y;
    if (engine::RectTransform* rect = rectTransform.Get()) {
        rect->SetAnchoredPosition(m_defaultAnchoredPosition);
    }
    if (window != nullptr) {
        window->Show();
    }
}

void HudNotificationUIBehaviour::MoveStepDown(float stepY, float length) {
    // currentPositionY is the target, not the place on screen, so steps add up even in mid-move.
    // From a rest at 125 with steps of 100, a second step taken while the toast passes 60 moves it
    // from 60 to -75.
    currentPositionY -= stepY;
    const engine::RectTransform* rect = rectTransform.Get();
    m_MoveFrom = {m_defaultAnchoredPosition.x, rect != nullptr ? rect->anchoredPosition().y : currentPositionY + stepY};
    m_MoveTo = {m_defaultAnchoredPosition.x, currentPositionY};
    m_MoveTime = 0.0f;
    m_MoveLength = length;
    m_Moving = true;
}

void HudNotificationUIBehaviour::Hide() {
    m_Moving = false;
    if (OnHideCallback) {
        OnHideCallback(*this);
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

void HudNotificationUIBehaviour::Update() {
    const float dt = static_cast<float>(engine::Time::deltaTime());
    if (m_Moving) {
        m_MoveTime += dt;
        // A move of zero length gives t = 1 and ends in this frame, with no division by zero. With
        // a length of 0.15 and 0.05 elapsed, t is a third.
        const float t = m_MoveLength > 0.0f ? std::min(1.0f, m_MoveTime / m_MoveLength) : 1.0f;
        if (engine::RectTransform* rect = rectTransform.Get()) {
            rect->SetAnchoredPosition({m_MoveFrom.x + (m_MoveTo.x - m_MoveFrom.x) * t,
                                       m_MoveFrom.y + (m_MoveTo.y - m_MoveFrom.y) * t});
        }
        m_Moving = t < 1.0f;
    }
    m_Timer += dt;
    const BaseUIBehaviour* window = baseUI.Get();
    // The isHiding test keeps Hide from running again each frame while the window is still
    // closing.
    if (m_Timer > time && window != nullptr && window->isActive() && !window->isHiding()) {
        Hide();
    }
}
