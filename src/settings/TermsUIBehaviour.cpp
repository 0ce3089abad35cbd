#include "src/settings/TermsUIBehaviour.h"

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/core/UserInfo.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/settings/SettingsWindowLook.h"
#include "src/settings/SettingsWindowShared.h"
#include "src/ui/UIManager.h"

namespace {

using Look = SettingsWindowLook;

constexpr engine::Vector2 kTermsPanelSize{1240.0f, 780.0f};
// The texts' column, right of the greeting character.
constexpr float kColumnX = 150.0f;
constexpr float kColumnWidth = 840.0f;

}  // namespace

void TermsUIBehaviour::Show() {
    UIManager* ui = UIManager::Singleton();
    if (ui == nullptr || !ui->termsUI) {
        engine::Log::Warning("TermsUIBehaviour: no terms window to show");
        return;
    }
    ui->Show(ui->termsUI->gameObject().name());
}

bool TermsUIBehaviour::isActive() {
    const UIManager* ui = UIManager::Singleton();
    return ui != nullptr && ui->termsUI && ui->termsUI->isActive();
}

void TermsUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!button) {
        BuildLook(window);
    }
}

void TermsUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& panel = Look::Panel(Look::Body(window), "Panel", {0.0f, 0.0f}, kTermsPanelSize);
    if (auto farmer = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Characters/mary", ".png")) {
        Look::Picture(panel, "Character", {-kTermsPanelSize.x * 0.5f + 190.0f, -40.0f}, {240.0f, 320.0f})
            ->SetSprite(farmer);
    }
    headerText = Look::AddText(panel, "Header", {0.0f, kTermsPanelSize.y * 0.5f - 90.0f},
                               {kTermsPanelSize.x - 160.0f, 100.0f}, 64, Look::kTitleInk);
    descriptionText = Look::AddText(panel, "Description", {kColumnX, 120.0f}, {kColumnWidth, 250.0f}, 40, Look::kInk);
    termsButton = Look::LinkButton(panel, "TermsButton", {kColumnX - 215.0f, -75.0f}, {400.0f, 84.0f}, termsText);
    policyButton = Look::LinkButton(panel, "PolicyButton", {kColumnX + 215.0f, -75.0f}, {400.0f, 84.0f}, policyText);
    button = Look::PictureButton(panel, "OkButton", {kColumnX, -kTermsPanelSize.y * 0.5f + 110.0f},
                                 {420.0f, 116.0f}, Look::kGreen, buttonText, 48);
    Look::MakeBackButton(window, *button);
    // The curtain around the panel takes taps without answering them: the
    // terms are accepted by a deliberate press, never by a tap beside the
    // window. The curtain still keeps those taps from the farm below.
    window.backCurtain.Reset();
    // It takes the preloader's place at the end of the start-up: there at
    // once, with nothing to grow out of.
    window.showEffect.duration = 0.0f;
    window.UpdateVisuals();
}

void TermsUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!button) {
        BuildLook(window);
    }
    ApplyTexts();
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<TermsUIBehaviour> self(this);
    if (engine::Button* ok = button.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe([self] {
            if (TermsUIBehaviour* terms = self.Get()) {
                terms->Close();
            }
        }));
    }
    if (engine::Button* link = termsButton.Get()) {
        m_Subscriptions.push_back(link->onClick().Subscribe(
            [] { engine::UrlOpener::Open(SettingsWindowShared::GameSettings().terms_link); }));
    }
    if (engine::Button* link = policyButton.Get()) {
        m_Subscriptions.push_back(link->onClick().Subscribe(
            [] { engine::UrlOpener::Open(SettingsWindowShared::GameSettings().privacy_policy_link); }));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (TermsUIBehaviour* terms = self.Get()) {
            terms->m_Closed = false;
            terms->ApplyTexts();
        }
    }));
}

void TermsUIBehaviour::ApplyTexts() {
    Look::SetText(headerText.Get(), LocalizationManager::GetText("TERMS_UI_HEADER_TEXT"));
    Look::SetText(descriptionText.Get(), LocalizationManager::GetText("TERMS_UI_DESCRIPTION_TEXT"));
    Look::SetText(termsText.Get(), LocalizationManager::GetText("TERMS_UI_TERMS_TEXT"));
    Look::SetText(policyText.Get(), LocalizationManager::GetText("TERMS_UI_POLICY_TEXT"));
    Look::SetText(buttonText.Get(), LocalizationManager::GetText("TERMS_UI_OK_BUTTON"));
}

void TermsUIBehaviour::Close() {
    BaseUIBehaviour* window = baseUI.Get();
    if (m_Closed || window == nullptr || !window->isActive()) {
        return;
    }
    m_Closed = true;
    window->Hide();
    if (const auto& info = MainManager::myUserInfo) {
        info->accept_terms = true;
    }
    WWWManager::Singleton().SendUser();
    // The start-up ends here on a first run; a farm already up is not
    // started a second time.
    MainManager* main = MainManager::Singleton();
    if (main != nullptr && !MainManager::m_Initialized) {
        main->OnEndInitialize();
        // The tutorials handed in while the farm loaded waited for the
        // player to accept: now they may start.
        TutorialManager::TryStartTutorialsOnStart();
    }
}
