/*
 * Builds and runs the window that shows the game's description, its terms and privacy links and,
 * when needed, an ad consent button. The widgets are built once, by whichever of PreInitialize and
 * Initialize comes first, and the handlers are connected once, by Initialize. Each show then
 * refreshes the texts and decides whether the consent button is visible. Leaving goes through
 * Back, which brings up the settings window and hides this one.
 */
#include "src/settings/AboutTheGameUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/bank/AdManager.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/services/LocalizationManager.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/settings/SettingsWindowShared.h"
#include "src/ui/UIManager.h"

namespace {

using Look = SettingsWindowLook;

constexpr engine::Vector2 kAboutPanelSize{1160.0f, 720.0f};

}  // namespace

void AboutTheGameUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The terms button doubles as the sign that the look exists, so a set reference prevents a
    // second set of widgets.
    if (!termsButton) {
        BuildLook(window);
    }
}

void AboutTheGameUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& panel = Look::Panel(Look::Body(window), "Panel", {0.0f, 0.0f}, kAboutPanelSize);
    // Offsets are taken from the panel's centre: 720 * 0.5 - 90 puts the title at y = 270, and the
    // consent button below ends up at -360 + 100 = -260.
    title = Look::AddText(panel, "Title", {0.0f, kAboutPanelSize.y * 0.5f - 90.0f},
                          {kAboutPanelSize.x - 200.0f, 100.0f}, 64, Look::kTitleInk);
    descriptionText = Look::AddText(panel, "Description", {0.0f, 110.0f},
                                    {kAboutPanelSize.x - 160.0f, 220.0f}, 40, Look::kInk);
    termsButton = Look::LinkButton(panel, "TermsButton", {-230.0f, -90.0f}, {420.0f, 84.0f}, m_TermsButtonText);
    policyButton = Look::LinkButton(panel, "PolicyButton", {230.0f, -90.0f}, {420.0f, 84.0f}, m_PolicyButtonText);
    consentGDPRButton =
        Look::PictureButton(panel, "ConsentButton", {0.0f, -kAboutPanelSize.y * 0.5f + 100.0f},
                            {520.0f, 110.0f}, Look::kGreen, consentGDPRButtonText, 40);
    // Hidden until OnStartShow has asked AdManager whether it is needed.
    consentGDPRButton->gameObject().SetActive(false);
    m_CloseButton = Look::CloseCross(panel, kAboutPanelSize);
    Look::MakeBackButton(window, *m_CloseButton);
    window.UpdateVisuals();
}

void AboutTheGameUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!termsButton) {
        BuildLook(window);
    }
    // Runs before the wired check, so a repeated Initialize still refreshes the texts but adds no
    // handlers.
    ApplyTexts();
    if (m_Wired) {
        return;
    }
    // Without this flag a second Initialize would subscribe again, and one press would open a link
    // twice.
    m_Wired = true;
    // The handlers hold this reference instead of a bare this, so one that fires after the
    // component is gone finds null and does nothing.
    const engine::Ref<AboutTheGameUIBehaviour> self(this);
    if (engine::Button* close = m_CloseButton.Get()) {
        m_Subscriptions.push_back(close->onClick().Subscribe([self] {
            if (AboutTheGameUIBehaviour* about = self.Get()) {
                about->Back();
            }
        }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (AboutTheGameUIBehaviour* about = self.Get()) {
            about->OnStartShow();
        }
    }));
    if (engine::Button* link = termsButton.Get()) {
        // The address is read at the press, not when the handler is connected, so settings that
        // change later are respected.
        m_Subscriptions.push_back(link->onClick().Subscribe(
            [] { engine::UrlOpener::Open(SettingsWindowShared::GameSettings().terms_link); }));
    }
    if (engine::Button* link = policyButton.Get()) {
        m_Subscriptions.push_back(link->onClick().Subscribe(
            [] { engine::UrlOpener::Open(SettingsWindowShared::GameSettings().privacy_policy_link); }));
    }
    if (engine::Button* consent = consentGDPRButton.Get()) {
        m_Subscriptions.push_back(consent->onClick().Subscribe([self] {
            if (AboutTheGameUIBehaviour* about = self.Get()) {
                about->ConsentAdButtonClick();
            }
        }));
    }
}

void AboutTheGameUIBehaviour::ApplyTexts() {
    Look::SetText(title.Get(), LocalizationManager::GetText("ABOUT_THE_GAME_WINDOW_TITLE"));
    Look::SetText(descriptionText.Get(), LocalizationManager::GetText("ABOUT_THE_GAME_WINDOW_DESCRIPTION"));
    Look::SetText(m_TermsButtonText.Get(), LocalizationManager::GetText("ABOUT_THE_GAME_WINDOW_TERMS_BUTTON"));
    Look::SetText(m_PolicyButtonText.Get(), LocalizationManager::GetText("ABOUT_THE_GAME_WINDOW_PRIVACY_BUTTON"));
    Look::SetText(consentGDPRButtonText.Get(), LocalizationManager::GetText("WINDOW_CONSENT_GDPR_BUTTON"));
}

// Texts and consent state are looked up again at each show, as both may have changed since the
// window was built.
void AboutTheGameUIBehaviour::OnStartShow() {
    ApplyTexts();
    Look::SetShown(consentGDPRButton.Get(), AdManager::NeedShowAdConsentButton());
}

void AboutTheGameUIBehaviour::ConsentAdButtonClick() { AdManager::ShowAdConsent(); }

void AboutTheGameUIBehaviour::Back() {
    BaseUIBehaviour* window = baseUI.Get();
    // A second press while the window goes would queue the settings window twice.
    if (window == nullptr || !window->isActive() || window->isHiding()) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    // Without a UI manager or a settings window nothing is shown in place of this one, but it
    // still hides.
    if (ui != nullptr && ui->settingsUI) {
        ui->Show(ui->settingsUI->gameObject().name());
    }
    // Set before Hide so that the flag is already true for anything Hide runs.
    MainManager::block_curtain_hide = true;
    window->Hide();
}
