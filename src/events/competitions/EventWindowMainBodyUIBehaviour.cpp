#include "src/events/competitions/EventWindowMainBodyUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/events/competitions/EventWindowParts.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"

void EventWindowMainBodyUIBehaviour::Initialize(std::function<void()> showHintPanelAction,
                                                std::function<void()> hideWindowAction,
                                                std::function<void()> showCompleteWindowAction) {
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
