/*
 * Fills and shows the league-change window, then hands the player on to the co-op event window.
 * Set prepares the window, writes its texts and emblem, records the race on the player and shows
 * the window by its object's name; either button then leads to Hide. The parts may come from the
 * scene or be built in code, which PreInitialize settles before Initialize wires the buttons.
 */
#include "src/coop/event/CoopChangeLeagueUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopChangeLeagueWindowLook.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopWindowScale.h"
#include "src/core/MainManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/core/UserInfo.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

CoopChangeLeagueUIBehaviour* CoopChangeLeagueUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->coopChangeLeagueUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CoopChangeLeagueUIBehaviour>() : nullptr;
}

void CoopChangeLeagueUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // The emblem image stands for the whole layout: once it is set, nothing is built, so a second
    // call does not create the parts twice.
    if (!leagueImage) {
        CoopChangeLeagueWindowLook::Build(window, *this);
        window.UpdateVisuals();
    }
}

void CoopChangeLeagueUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Has to come first, since the OK button looked up below may only be created there.
    PreInitialize(window);
    if (engine::Button* ok = okButton.Get()) {
        m_OkButtonText = ok->gameObject().GetComponentInChildren<engine::Text>(true);
    }
    CoopWindowScale::Apply(windowPanel.Get());
    // The caption and the scale are refreshed on each call, but the clicks are subscribed once;
    // otherwise one tap would run Hide several times.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    const engine::Ref<CoopChangeLeagueUIBehaviour> self(this);
    const auto hide = [self] {
        if (CoopChangeLeagueUIBehaviour* change = self.Get()) {
            change->Hide();
        }
    };
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe(hide));
    }
    // OK reads as "understood": it leaves the window the way back does.
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(ok->onClick().Subscribe(hide));
    }
}

void CoopChangeLeagueUIBehaviour::Set(const std::string& eid, const CoopHouseBehaviour::CoopLeague::Ptr& league,
                                      CoopHouseBehaviour::CoopLeagueChangeType /*type*/) {
    BaseUIBehaviour* window = baseUI ? baseUI.Get() : GetComponent<BaseUIBehaviour>();
    // Done before any text is written: the references below can be empty until the window is
    // initialised, and an empty one is silently skipped.
    if (window != nullptr) {
        window->CheckIsInitialized();
    }
    // Without a league the title is left empty and the emblem keeps its present sprite; a league
    // of index 3 loads "coop_league_3".
    const std::string title = league != nullptr ? league->title : std::string();
    if (engine::Text* description = descriptionText.Get()) {
        BuiltInLook::SetText(description, LocalizationManager::GetText("COOP_EVENT_LEAGUE_CHANGE_WINDOW_DESCRIPTION", title));
    }
    if (engine::Text* caption = m_OkButtonText.Get()) {
        BuiltInLook::SetText(caption, LocalizationManager::GetText("COOP_CHANGE_LEAGUE_WINDOW_OK_BUTTON"));
    }
    // The emblem changes with every race, so it replaces what the image shows.
    if (engine::Image* image = leagueImage.Get(); image != nullptr && league != nullptr) {
        image->SetSprite(MainManagerSprites::LoadSpriteIcon("coop_league_" + std::to_string(league->index)));
        image->SetPreserveAspect(true);
    }
    if (const auto& info = MainManager::myUserInfo) {
        // Stored before SendUser so that the record being sent already names this race.
        info->coop_league_change_last_eid = eid;
        WWWManager::Singleton().SendUser();
    }
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
}

void CoopChangeLeagueUIBehaviour::Hide() {
    // Set ahead of both window calls, so the opening of the event window and the closing of this
    // one run with the flag up.
    MainManager::block_curtain_hide = true;
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(CoopEventUIBehaviour::kWindowName);
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
