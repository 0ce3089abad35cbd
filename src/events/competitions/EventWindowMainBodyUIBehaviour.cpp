/*
 * Gives the event windows' main bodies their common steps: binding named parts, passing taps to
 * the shell's actions, joining the clock's second and fitting the window to the canvas. Initialize
 * comes before the other steps, because it stores the actions and finds the parts they use. The
 * close and help handlers hold a Ref to the body and do nothing once it is gone.
 */
#include "src/events/competitions/EventWindowMainBodyUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

namespace {

// Canvases taller than this show the window at full size.
constexpr float kFullSizeCanvasHeight = 1040.0f;
constexpr float kShortCanvasScale = 0.85f;

}  // namespace

void EventWindowMainBodyUIBehaviour::Initialize(std::function<void()> showHintPanelAction,
                                                std::function<void()> hideWindowAction,
                                                std::function<void()> showCompleteWindowAction) {
    // This empties the list that BindClick fills, so a body must bind its own buttons after this
    // call, or it loses those subscriptions.
    m_Clicks.clear();
    ShowHintPanelAction = std::move(showHintPanelAction);
    HideWindowAction = std::move(hideWindowAction);
    ShowCompleteWindowAction = std::move(showCompleteWindowAction);
    engine::GameObject& root = gameObject();
    if (!titleText) {
        titleText = EventWindowParts::Find<engine::Text>(root, kTitleName);
    }
    if (!characterImage) {
        characterImage = EventWindowParts::Find<engine::Image>(root, kCharacterName);
    }
    if (!closeButton) {
        closeButton = EventWindowParts::Find<engine::Button>(root, kCloseButtonName);
    }
    if (!helpButton) {
        helpButton = EventWindowParts::Find<engine::Button>(root, kHelpButtonName);
    }
    const engine::Ref<EventWindowMainBodyUIBehaviour> self(this);
    if (engine::Button* close = closeButton.Get()) {
        // The handler reads HideWindowAction from the body at the tap, so replacing the action
        // later needs no new subscription.
        m_CloseClick = close->onClick().Subscribe([self] {
            if (EventWindowMainBodyUIBehaviour* body = self.Get(); body != nullptr && body->HideWindowAction) {
                body->HideWindowAction();
            }
        });
    }
    if (engine::Button* help = helpButton.Get()) {
        m_HelpClick = help->onClick().Subscribe([self] {
            if (EventWindowMainBodyUIBehaviour* body = self.Get(); body != nullptr && body->ShowHintPanelAction) {
                body->ShowHintPanelAction();
            }
        });
    }
}

void EventWindowMainBodyUIBehaviour::ShowEventLook(const std::string& titleKey, const std::string& character,
                                                   const std::string& bundle) {
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText(titleKey));
    if (characterImage) {
        (void)MainManagerSprites::LoadSpriteBaseAsync(character, "Characters", characterImage, bundle, false);
    }
}

// A null button is skipped without a report, so a template may leave one out. The action is stored
// as given: the overload that takes a body's step wraps it in a check that the body lives, but a
// caller passing its own function must make that check itself.
void EventWindowMainBodyUIBehaviour::BindClick(engine::Button* button, std::function<void()> action) {
    if (button != nullptr) {
        m_Clicks.push_back(button->onClick().Subscribe(std::move(action)));
    }
}

void EventWindowMainBodyUIBehaviour::JoinPerSecond(std::function<void()> action) {
    // While joined, a second call keeps the first action and drops the new one. To change the
    // step, call LeavePerSecond first.
    if (m_PerSecond.IsConnected()) {
        return;
    }
    // Without a clock nothing is joined, so a later call can try again.
    if (TimeManager* clock = TimeManager::Singleton()) {
        m_PerSecond = clock->UpdatePerSecondAction.Subscribe(std::move(action));
    }
}

void EventWindowMainBodyUIBehaviour::GuideToPoints(std::string_view pointsId) {
    if (HideWindowAction) {
        // No member is used after this call. Keep it so, since the action closes the window.
        HideWindowAction();
    }
    MainManager* main = MainManager::Singleton();
    if (main != nullptr && main->visitingSomebody()) {
        main->CancellVisitingPlayer();
        // On a visit the tap ends with the trip home, and the help is not shown.
        return;
    }
    TutorialManager::ShowHelp(std::string(pointsId));
}

float EventWindowMainBodyUIBehaviour::FitToCanvas(engine::RectTransform* area) {
    const UIManager* ui = UIManager::Singleton();
    const engine::RectTransform* canvas = ui != nullptr ? ui->canvasRectTransform.Get() : nullptr;
    const float height = canvas != nullptr ? canvas->rect().height : 0.0f;
    if (area != nullptr) {
        // The test is strict: a height of 1041 gives 1.0, while 1040 gives 0.85. Without a canvas
        // the height stays 0 and the scale is 0.85 too.
        const float scale = canvas != nullptr && height > kFullSizeCanvasHeight ? 1.0f : kShortCanvasScale;
        area->SetLocalScale({scale, scale, scale});
    }
    // A null area skips the scaling but still gets the height back.
    return height;
}
