/*
 * Runs the window that thanks the player for a rating: a picture, a button and a close cross, both
 * controls doing nothing but hide it. The look is built in code by whichever of PreInitialize and
 * Initialize first finds no thanks button, and the event handlers are attached once. The picture
 * is held only between showing and hiding.
 */
#include "src/settings/ThanksForRateUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/settings/SettingsWindowShared.h"

namespace {

using Look = SettingsWindowLook;

constexpr engine::Vector2 kThanksPanelSize{1040.0f, 700.0f};

}  // namespace

void ThanksForRateUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The thanks button marks that a look exists, so a second pass does not build another panel.
    if (!thanksButton) {
        BuildLook(window);
    }
}

void ThanksForRateUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& panel = Look::Panel(Look::Body(window), "Panel", {0.0f, 0.0f}, kThanksPanelSize);
    mainImage = Look::Picture(panel, "MainImage", {0.0f, 80.0f}, {kThanksPanelSize.x - 140.0f, 400.0f});
    // The centre is at y = -350 + 105 = -245, so the button's top at -190 stays clear of the
    // picture, which ends at -120.
    thanksButton = Look::PictureButton(panel, "ThanksButton", {0.0f, -kThanksPanelSize.y * 0.5f + 105.0f},
                                       {640.0f, 110.0f}, Look::kGreen, thanksButtonText, 44);
    m_CloseButton = Look::CloseCross(panel, kThanksPanelSize);
    Look::MakeBackButton(window, *m_CloseButton);
    window.UpdateVisuals();
}

void ThanksForRateUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!thanksButton) {
        BuildLook(window);
    }
    // Set ahead of the wired check, so a repeated Initialize renews the text without subscribing a
    // second time.
    Look::SetText(thanksButtonText.Get(),
                  LocalizationManager::GetText("NOTIFICATION_WINDOW_RATE_THE_GAME_WINDOW_RATE_TEXT"));
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    // The handlers hold this Ref and test it at each call, so they do nothing once the component
    // is gone.
    const engine::Ref<ThanksForRateUIBehaviour> self(this);
    for (engine::Button* control : {m_CloseButton.Get(), thanksButton.Get()}) {
        // The cross exists only when BuildLook made it; with a thanks button set beforehand it can
        // be null.
        if (control != nullptr) {
            m_Subscriptions.push_back(control->onClick().Subscribe([self] {
                if (ThanksForRateUIBehaviour* w = self.Get()) {
                    w->Hide();
                }
            }));
        }
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (ThanksForRateUIBehaviour* w = self.Get()) {
            // Looked up again at each showing, so a text changed since the last one is picked up.
            Look::SetText(w->thanksButtonText.Get(),
                          LocalizationManager::GetText("NOTIFICATION_WINDOW_RATE_THE_GAME_WINDOW_RATE_TEXT"));
            if (engine::Image* image = w->mainImage.Get()) {
                image->SetSprite(
                    MainManager::LoadSpriteWindowBackground(SettingsWindowShared::kRateUsPicture));
            }
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (ThanksForRateUIBehaviour* w = self.Get()) {
            if (engine::Image* image = w->mainImage.Get()) {
                // Lets go of the large picture while the window is hidden; the next showing loads
                // it again.
                image->SetSprite(nullptr);
            }
        }
    }));
}

void ThanksForRateUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
