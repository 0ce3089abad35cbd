// The tutorial engine's steps around the HUD's tutorial window: showing a
// text with a character, hiding it, and the waits a routine yields to until
// the player has read it.
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "src/adventure/travel/AdventureLocalizationManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialSteps.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using tutorial_steps::TutorialWindow;

// A window that is gone counts as inactive, so the wait loops below end instead of waiting on it
// forever.
bool IsWindowActive(const engine::Ref<TutorialUIBehaviour>& window) {
    const TutorialUIBehaviour* w = window.Get();
    return w != nullptr && w->baseUI && w->baseUI->isActive();
}

bool IsWindowHiding(const engine::Ref<TutorialUIBehaviour>& window) {
    const TutorialUIBehaviour* w = window.Get();
    return w != nullptr && w->baseUI && w->baseUI->isHiding();
}

// The back button's taps, switched on for the wait of a step and off after;
// the back key goes on from the text as a tap on it does.
void SetBackButtonTakesTaps(const engine::Ref<TutorialUIBehaviour>& window, bool value) {
    const TutorialUIBehaviour* w = window.Get();
    // A missing window, base UI or back button gives null here, and the whole switch is skipped.
    // Past this check w and its base UI are known to exist.
    const engine::Button* back = w != nullptr && w->baseUI ? w->baseUI->backButton.Get() : nullptr;
    if (back == nullptr) {
        return;
    }
    w->baseUI->SetClosableUnderTutorial(value);
    for (engine::Graphic* graphic : back->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        graphic->SetRaycastTarget(value);
    }
}

// Shows the window at once, or through the window queue by its name.
void ShowWindow(TutorialUIBehaviour& window, bool uiManager) {
    // When the queue is asked for but there is no UI manager or base UI, control falls through to
    // the direct Show, so the text still appears.
    if (uiManager) {
        UIManager* ui = UIManager::Singleton();
        if (ui != nullptr && window.baseUI) {
            ui->Show(window.baseUI->gameObject().name());
            return;
        }
    }
    window.Show();
}

}  // namespace

void TutorialManager::ShowTutorialUI(const std::string& key, const std::string& character, int uiType,
                                     std::function<void()> HideCallback, bool curtain, bool uiManager,
                                     bool isTopPosition, bool isMiddlePosition, float descriptionPositionYOffset,
                                     bool showOutline, bool /*onRightSide*/) {
    // The key travels along with the text it was resolved to, so the window receives both.
    ShowTutorialUIBase(LocalizationManager::GetText(key), key, character, uiType, std::move(HideCallback), curtain,
                       uiManager, isTopPosition, isMiddlePosition, descriptionPositionYOffset, showOutline, false);
}

void TutorialManager::ShowTutorialUIBase(const std::string& text, const std::string& key,
                                         const std::string& character, int uiType,
                                         std::function<void()> HideCallback, bool curtain, bool uiManager,
                                         bool isTopPosition, bool isMiddlePosition, float descriptionPositionYOffset,
                                         bool showOutline, bool /*onRightSide*/) {
    TutorialUIBehaviour* window = TutorialWindow();
    if (window == nullptr) {
        // No farm window to read: what waits for the close goes on.
        if (HideCallback) {
            // Routines may depend on this callback to continue, so it runs even though nothing was
            // shown. The test before it matters because calling an empty std::function throws.
            HideCallback();
        }
        return;
    }
    // The window is filled before it is shown. The callback is moved into it, so HideCallback must
    // not be used after this call.
    window->Set(uiType, text, key, {}, {}, std::move(HideCallback), curtain, character, character, 44, isTopPosition,
                isMiddlePosition, descriptionPositionYOffset, showOutline);
    ShowWindow(*window, uiManager);
}

// Sets only the text and the character; the other fields keep the defaults of WindowData, and no
// hide callback is supplied here.
void TutorialManager::ShowTutorialUISimple(const std::string& key, const std::string& character) {
    TutorialUIBehaviour::WindowData data;
    data.description = LocalizationManager::GetText(key);
    data.descriptionLocaleKey = key;
    data.character = character;
    data.characterSpriteName = character;
    ShowTutorialUIData(data);
}

// Same contract as ShowTutorialUIBase, with the settings packed in one struct: without a window
// the hide callback runs immediately.
void TutorialManager::ShowTutorialUIData(const TutorialUIBehaviour::WindowData& data) {
    TutorialUIBehaviour* window = TutorialWindow();
    if (window == nullptr) {
        if (data.HideCallback) {
            data.HideCallback();
        }
        return;
    }
    window->SetData(data);
    ShowWindow(*window, data.uiManager);
}

void TutorialManager::ShowTutorialUIAdventureNextButtonAndUIType(const std::string& key,
                                                                const std::string& character, int /*uiType*/,
                                                                const std::string& nextButtonKey) {
    TutorialUIBehaviour::WindowData data;
    // The description comes from the adventure texts, while the button's label below comes from
    // the general ones, so the two keys belong to different tables.
    data.description = Adventures::AdventureLocalizationManager::GetLocalization(key);
    data.descriptionLocaleKey = key;
    data.character = character;
    data.characterSpriteName = character;
    data.nextButtonString = LocalizationManager::GetText(nextButtonKey, true, false);
    ShowTutorialUIData(data);
}

void TutorialManager::HideTutorialUI() {
    // Comes before the window checks, so the arrow goes away even when no tutorial window exists
    // or is open.
    HideArrow();
    TutorialUIBehaviour* window = TutorialWindow();
    if (window != nullptr && window->gameObject().activeInHierarchy() && window->baseUI &&
        window->baseUI->isActive()) {
        window->Hide();
    }
}

engine::Routine TutorialManager::HideAndWaitTutorialUIHide() {
    HideTutorialUI();
    const engine::Ref<TutorialUIBehaviour> window(TutorialWindow());
    // Waits until the window is no longer active, not merely until it starts hiding. With no
    // window the routine ends at once.
    while (IsWindowActive(window)) {
        co_await engine::NextFrame();
    }
}

engine::Routine TutorialManager::WaitTutorialUI() {
    // Taken once, so the wait follows this window alone. It must already be active here, otherwise
    // both loops fall through at once.
    const engine::Ref<TutorialUIBehaviour> window(TutorialWindow());
    SetBackButtonTakesTaps(window, true);
    // Ends as soon as hiding begins, so the back button stops taking taps while the window is
    // still on its way out.
    while (IsWindowActive(window) && !IsWindowHiding(window)) {
        co_await engine::NextFrame();
    }
    SetBackButtonTakesTaps(window, false);
    // The second wait covers the rest of the hiding, so the caller's next step does not start
    // under a closing window.
    while (IsWindowActive(window)) {
        co_await engine::NextFrame();
    }
}

// Unlike WaitTutorialUI, it has a single loop that ignores the hiding state, so the back button
// keeps taking taps until the window is inactive.
engine::Routine TutorialManager::WaitTutorialUIVisitorHack() {
    const engine::Ref<TutorialUIBehaviour> window(TutorialWindow());
    SetBackButtonTakesTaps(window, true);
    while (IsWindowActive(window)) {
        co_await engine::NextFrame();
    }
    SetBackButtonTakesTaps(window, false);
}
