/*
 * Builds and drives a window that shows one picture, a description and an OK button. Set fills it
 * and asks UIManager to show it under its object's name; PreInitialize creates the parts in code,
 * and Initialize writes the fixed texts and subscribes to the buttons and the window's show
 * events. The show event stamps a time that IsBackTapGuarded compares with the clock, so
 * HideByClickBackButton can drop an early tap, while Hide closes without that check.
 */
#include "src/outmap/storybook/StorybookCompleteUIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/services/LocalizationManager.h"
#include "src/outmap/storybook/StorybookLook.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/WindowPart.h"

namespace {

// Half the height, 380, is the distance from the panel's centre to its edge, so the OK button,
// placed at -top + 60, sits at y = -320.
constexpr engine::Vector2 kSbCompletePanel{1000.0f, 760.0f};

}  // namespace

StorybookCompleteUIBehaviour* StorybookCompleteUIBehaviour::Current() {
    return WindowPart<StorybookCompleteUIBehaviour>(&UIManager::storybookCompleteUI);
}

// A filled descriptionText marks the parts as present, so a second call, such as the one
// Initialize makes, builds nothing twice.
void StorybookCompleteUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!descriptionText) {
        BuildLook(window);
    }
}

void StorybookCompleteUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject& frame = StorybookLook::RibbonPanel(window, "Panel", kSbCompletePanel, titleText, 50);
    const float top = kSbCompletePanel.y * 0.5f;
    engine::Image* glow = BuiltInLook::Image(frame, "Glow", {0.0f, 70.0f}, {420.0f, 420.0f}, StorybookLook::kWhite);
    BuiltInLook::SetIcon(glow, "storybook_complete_glow");
    unlockedImage = BuiltInLook::Image(frame, "UnlockedImage", {0.0f, 70.0f}, {300.0f, 300.0f}, StorybookLook::kWhite);
    descriptionText =
        BuiltInLook::AddText(frame, "Description", {0.0f, -200.0f}, {880.0f, 110.0f}, 38, BuiltInLook::kInk);
    okButton = BuiltInLook::LabelledButton(frame, "OkButton", {0.0f, -top + 60.0f}, {320.0f, 96.0f},
                                           BuiltInLook::kGreen, &okButtonText, 40);
    // It, the OK, the back key and a tap beside the window all close it
    // behind one guard.
    BuiltInLook::CornerClose(window, frame, kSbCompletePanel, 30.0f);
    window.UpdateVisuals();
}

// m_Wired keeps a repeated call from subscribing again, which would run each handler twice per
// tap.
void StorybookCompleteUIBehaviour::Initialize(BaseUIBehaviour& window) {
    PreInitialize(window);
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText("STORYBOOK_COMPLETE_WINDOW_TITLE"));
    BuiltInLook::SetText(okButtonText.Get(), LocalizationManager::GetText("STORYBOOK_COMPLETE_WINDOW_BUTTON_OK"));
    // The handlers look the component up through this reference on each event and do nothing when
    // it yields null.
    const engine::Ref<StorybookCompleteUIBehaviour> self(this);
    for (engine::Button* button : {window.backButton.Get(), okButton.Get()}) {
        if (button == nullptr) {
            continue;
        }
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (StorybookCompleteUIBehaviour* w = self.Get()) {
                w->HideByClickBackButton();
            }
        }));
    }
    // Each show has to renew the stamp; otherwise a reopened window would be measured from its
    // earlier opening and the guard would already have lapsed.
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (StorybookCompleteUIBehaviour* w = self.Get()) {
            w->isShowAnimationStarted = true;
            w->endShowAnimationTime = TimeManager::currentTime();
        }
    }));
    m_Subscriptions.push_back(window.ShowCallback.Subscribe([self] {
        if (StorybookCompleteUIBehaviour* w = self.Get()) {
            w->isShowAnimationStarted = false;
        }
    }));
}

// Initialization comes before the writes because descriptionText and unlockedImage may not be
// filled until then, and a null picture is skipped silently.
void StorybookCompleteUIBehaviour::Set(const std::string& name_id, const std::string& description) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    window->CheckIsInitialized();
    BuiltInLook::SetText(descriptionText.Get(), description);
    if (engine::Image* picture = unlockedImage.Get()) {
        picture->SetSprite(MainManager::LoadSpriteIcon(name_id));
        picture->SetPreserveAspect(true);
    }
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(window->gameObject().name());
    }
}

// With the default wait of 0.5, a window shown at 100.0 ignores a tap at 100.3 and accepts one at
// 100.5, unless a transition is still running. Clearing hasDelayBetweenShowAndHide turns off both
// checks.
bool StorybookCompleteUIBehaviour::IsBackTapGuarded() const {
    if (!hasDelayBetweenShowAndHide) {
        return false;
    }
    const BaseUIBehaviour* window = baseUI.Get();
    if (window != nullptr && window->isInTransition()) {
        return true;
    }
    // Counted from the show's start whether or not its grow has ended: a
    // double tap on what opened the window does not close it unseen.
    return TimeManager::currentTime() - endShowAnimationTime < static_cast<double>(waitBetweenShowAndHideTime);
}

void StorybookCompleteUIBehaviour::HideByClickBackButton() {
    if (IsBackTapGuarded()) {
        return;
    }
    Hide();
}

// Callers in code use this to close at once, since the tap guard is applied only in
// HideByClickBackButton. An inactive window is left alone.
void StorybookCompleteUIBehaviour::Hide() {
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive()) {
        window->Hide();
    }
    isShowAnimationStarted = false;
}
