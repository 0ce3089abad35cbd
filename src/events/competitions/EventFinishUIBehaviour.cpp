/*
 * A request runs as a routine that looks again each frame until the farm is quiet and no earlier
 * record holds the window. Set then lays the record out and claims the reward, and only after that
 * is UIManager asked to show the window. m_RequestShown is the lock between requests: it is taken
 * when the show is accepted and freed by OnHideCallback, or by HoldsARequest once the window is
 * neither active nor queued. The show hook starts the timed change from picture to figure, if Set
 * prepared one. Closing runs the record's callback, stops that change, releases the character and
 * hides the window.
 */
#include "src/events/competitions/EventFinishUIBehaviour.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/CompetitionHelpers.h"
#include "src/events/competitions/EventCharacterPortrait.h"
#include "src/events/competitions/EventFinishWindowLook.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/objects/FarmPopUpReadiness.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIQueEntity.h"

namespace {

using competitions::HasPicture;
using competitions::RectOf;

// The window waits in its queue, or the queue has chosen it to show next.
bool IsQueued(const BaseUIBehaviour& window) {
    const UIManager* ui = UIManager::Singleton();
    const std::string& name = window.gameObject().name();
    const UIQueEntity* queue = ui != nullptr ? ui->GetUIQue(UIManager::GetTypeName(name)) : nullptr;
    // With no manager, or no queue for this window's type, nothing can be waiting; HoldsARequest
    // then goes by the window's active state alone.
    if (queue == nullptr) {
        return false;
    }
    // The window chosen to show is compared by object, the waiting entries by name, so both places
    // have to be searched.
    if (queue->showingBaseUI.Get() == &window) {
        return true;
    }
    return std::any_of(queue->openQue.begin(), queue->openQue.end(),
                       [&name](const UIManager::Elem& waiting) { return waiting.name_id == name; });
}

}  // namespace

// Constructor and destructor are defined here, where WindowConfig is a complete type: m_Data is a
// unique_ptr to it, and deleting through that pointer needs the full definition.
EventFinishUIBehaviour::EventFinishUIBehaviour() = default;
EventFinishUIBehaviour::~EventFinishUIBehaviour() = default;

// The registry holds the window part; the finish body is another component on the same object and
// is looked up there.
EventFinishUIBehaviour* EventFinishUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->eventFinishUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<EventFinishUIBehaviour>() : nullptr;
}

// --- window hooks -----------------------------------------------------------------------------------------

bool EventFinishUIBehaviour::IsLaidOut() const { return static_cast<bool>(titleText); }

// PreInitialize calls this only while titleText is empty. Build fills titleText, so initialising
// again keeps the parts already made.
void EventFinishUIBehaviour::LayOut(BaseUIBehaviour& window) { EventFinishWindowLook::Build(window, *this); }

engine::Button* EventFinishUIBehaviour::BodyCloseButton() const { return okButton.Get(); }

void EventFinishUIBehaviour::Show() {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
}

// Does nothing visible unless Set left needStartCoroutine true, so Set has to run before the
// window shows.
void EventFinishUIBehaviour::OnShowAction() { StartCharacterHandOver(); }

void EventFinishUIBehaviour::Hide() {
    BaseUIBehaviour* window = baseUI.Get();
    // One close, one callback: a second press while the window is already
    // going (or gone) is not another close.
    if (window != nullptr && (!window->isActive() || window->isHiding())) {
        return;
    }
    if (OnOkAction) {
        // The callback may file the next request; it runs on its own copy.
        const std::function<void()> callback = OnOkAction;
        // The window is still active here. If its record came through Request, the lock is still
        // held too, so a request filed by the callback waits for this close to finish.
        callback();
    }
    // The hand-over stops before the character is released; otherwise its timer could run out
    // during the hide and reveal a figure that has already let go of its character.
    StopCharacterHandOver();
    EventCharacterPortrait::ReleaseNow(characterImage.Get(), skeletonGraphic.Get());
    if (window != nullptr) {
        window->Hide();
    }
}

void EventFinishUIBehaviour::OnHideCallback() {
    if (engine::Image* picture = characterImage.Get(); HasPicture(picture)) {
        picture->SetSprite(nullptr);
    }
    // Frees the lock: a waiting Request can pass HoldsARequest on its next turn.
    m_RequestShown = false;
}

// --- requests ---------------------------------------------------------------------------------------------

void EventFinishUIBehaviour::AddWindowToQueue(const WindowConfig& windowConfig,
                                              std::shared_ptr<CompetitionData> competitionData) {
    // The request waits on the application's root object: the window's own
    // object is off until it shows.
    engine::Routine step = StartShowWindow(windowConfig, std::move(competitionData));
    if (MainManager* root = MainManager::Singleton()) {
        root->StartRoutine(std::move(step));
    } else {
        StartRoutine(std::move(step));
    }
}

// A plain function, not a coroutine, so the record is copied during the call itself and the
// caller's reference is not needed once the routine is waiting.
engine::Routine EventFinishUIBehaviour::StartShowWindow(const WindowConfig& windowConfig,
                                                        std::shared_ptr<CompetitionData> competitionData) {
    // The request keeps its own copy of the record: the caller may change
    // its callback before this one shows.
    return Request(std::make_shared<const WindowConfig>(windowConfig), std::move(competitionData));
}

// More than a question: it also clears a lock that no hide will free. Without that, one dropped
// show would keep all later requests waiting.
bool EventFinishUIBehaviour::HoldsARequest() {
    if (!m_RequestShown) {
        return false;
    }
    const BaseUIBehaviour* window = baseUI.Get();
    // Active covers a window on screen; queued covers one that UIManager accepted but has not
    // opened yet.
    if (window != nullptr && (window->isActive() || IsQueued(*window))) {
        return true;
    }
    // Its request left the queue unshown (the queue was emptied) or the
    // window was switched off without its hide: no hide will come to free it.
    m_RequestShown = false;
    return false;
}

engine::Routine EventFinishUIBehaviour::Request(std::shared_ptr<const WindowConfig> windowConfig,
                                                std::shared_ptr<CompetitionData> competition) {
    // The routine may run on the application's root object and outlive this component, so the
    // component is fetched anew after each wait and the routine ends when it is gone.
    const engine::Ref<EventFinishUIBehaviour> self(this);
    isWindowNeedCheck = true;
    while (true) {
        EventFinishUIBehaviour* finish = self.Get();
        if (finish == nullptr) {
            co_return;
        }
        // One record at a time: a request that became ready in the same
        // frame as another, or while another's window is up, waits for it.
        if (!FarmPopUpReadiness::IsFarmQuiet() || finish->HoldsARequest()) {
            // During the tutorial a request is dropped, not postponed: it ends without Set, so no
            // reward is claimed and the record's callback does not run.
            if (SeasonEventManager::isStartTutorial) {
                finish->isWindowNeedCheck = false;
                co_return;
            }
            finish->isWindowNeedCheck = true;
            co_await engine::NextFrame();
            continue;
        }
        if (!SeasonEventManager::isStartTutorial) {
            // No co_await lies between the HoldsARequest check and the lock below. Of two requests
            // ready in the same frame, the first takes the lock and the second finds the window
            // active or queued. Set comes before Show because the show hook reads
            // needStartCoroutine.
            finish->Set(*windowConfig, competition);
            UIManager* ui = UIManager::Singleton();
            finish->m_RequestShown = ui != nullptr && ui->Show(finish->gameObject().name());
        }
        finish->isWindowNeedCheck = false;
        co_return;
    }
}

// --- lay-out and claim ------------------------------------------------------------------------------------

void EventFinishUIBehaviour::Set(const WindowConfig& windowConfig,
                                 const std::shared_ptr<CompetitionData>& competitionData) {
    // A request is laid out before the window's first show, yet the parts written below exist only
    // once LayOut has run, so initialising is asked for first.
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    needStartCoroutine = false;
    // The window keeps its own copy. The config reference and the placement pointer below point
    // into it and hold until the next Set replaces it.
    m_Data = std::make_unique<WindowConfig>(windowConfig);
    OnOkAction = m_Data->callback;
    const WindowConfig& config = *m_Data;
    BuiltInLook::SetText(titleText.Get(), LocalizationManager::GetText(config.titleLocale));
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText(config.descLocale));
    BuiltInLook::SetText(okButtonText.Get(), LocalizationManager::GetText(config.okButtonLocale));

    MainManagerSprites::SpritePtr sprite;
    std::shared_ptr<const engine::SkeletonData> skeleton;
    const TutorialUIBehaviour::CharacterPosition* placement = nullptr;
    // A record made from no JSON moves no element and names no character: the elements stay where
    // they were and the picture is emptied.
    if (config.isInited) {
        if (config.titleText) config.titleText->Apply(RectOf(titleText.Get()), true);
        if (config.descriptionPanel) config.descriptionPanel->Apply(descriptionPanel.Get(), true);
        if (config.descriptionText) config.descriptionText->Apply(RectOf(descriptionText.Get()), true);
        if (config.characterMask) config.characterMask->Apply(RectOf(characterMask.Get()), true);
        if (config.okButton) {
            engine::Button* ok = okButton.Get();
            // The button's target graphic is moved when there is one, else the button itself. The
            // casts give both branches of the conditional one type.
            engine::Component* face = ok != nullptr && ok->targetGraphic() != nullptr
                                          ? static_cast<engine::Component*>(ok->targetGraphic())
                                          : static_cast<engine::Component*>(ok);
            config.okButton->Apply(RectOf(face), false);
        }
        if (config.characterPosition) {
            placement = &*config.characterPosition;
            sprite = MainManagerSprites::LoadSpriteCharacter(placement->sname);
            // Anything that is not a real sprite becomes null, because Show puts the picture up
            // exactly when it holds one.
            if (!MainManagerSprites::IsRealSprite(sprite)) {
                sprite = nullptr;
            }
            skeleton = MainManagerAssetLoaders::LoadSkeletonDataAsset(
                EventCharacterPortrait::FigureName(*placement), placement->character_type, false);
        }
    }

    engine::Image* picture = characterImage.Get();
    EventCharacterPortrait::PlacePicture(picture, placement);
    if (picture != nullptr) {
        // The sprite goes in before Show decides what is visible. A null sprite also clears the
        // picture left by an earlier record.
        picture->SetSprite(sprite);
    }
    EventCharacterPortrait::Look look;
    look.reveal = EventCharacterPortrait::Reveal::PictureFirst;
    // PlacePicture has already placed the picture above.
    look.placePicture = false;
    // True only when a figure was set up; otherwise the hand-over does not start and the still
    // picture, if any, stays for the whole show.
    needStartCoroutine = EventCharacterPortrait::Show(picture, skeletonGraphic.Get(), skeleton, placement, look);

    // The claim: from here the competition counts its final reward as
    // collected, and the server is asked for it.
    if (competitionData) {
        // Every Set with a competition makes this claim, so Set is not a way to merely refresh the
        // layout. The flag goes up before the call and does not wait for an answer.
        competitionData->isCompetitionRewardCollected = true;
        WWWManager::Singleton().CompetitionEvent_CompetitionReward(competitionData);
    }
}
