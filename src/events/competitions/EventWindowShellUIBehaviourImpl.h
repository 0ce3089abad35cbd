/*
 * Loads an event window's main body and help panel into the window, then passes the window's
 * shows, hides and results on to them. Initialize hooks the window's show and hide actions, its
 * back button and the back key, and starts the load through InitPrefabs. A show runs StartShow,
 * which awaits InitPrefabs again, so a body that failed earlier gets another try before the bodies
 * are started. Closing by the shell or by the registry ends in HideBody, where m_BodyShown keeps
 * the main body from being hidden twice. m_ShowHideCount ties the two paths together: it tells a
 * show that waited for a load whether it is still the current one.
 */
#pragma once

// The shell's operations, included by the three shells' sources, each of
// which instantiates the template for its own family once.
#include <exception>
#include <memory>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/core/MainManager.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/events/competitions/EventWindowShellUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"

namespace event_window_shell {

// How long a load may keep the shell waiting. A loader that stopped on an
// error never completes; past this the shell stops waiting for it, so that
// the next show can try again instead of waiting behind it for ever.
inline constexpr double kLoadBoundSeconds = 60.0;

}  // namespace event_window_shell

// The family's pointer to member picks this window's field in UIManager, and the shell is then
// looked up on the window's own object. A missing manager or window, or an object without the
// shell component, gives null.
template <typename Self, typename Main, typename Hint>
Self* EventWindowShellUIBehaviour<Self, Main, Hint>::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? (ui->*(Family().window)).Get() : nullptr;
    return window != nullptr ? window->gameObject().template GetComponent<Self>() : nullptr;
}

template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
}

// Runs again from ReInitializeWindow once the bodies are in, so each step here has to stand being
// repeated. The handlers hold a Ref and look the shell up when they fire, so one that outlives the
// shell does nothing.
template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    const engine::Ref<Self> self(static_cast<Self*>(this));
    // A new token drops the old one: one show handler however often the
    // window initialises.
    m_ShowAction = window.ShowAction.Subscribe([self] {
        if (Self* shell = self.Get()) {
            ++shell->m_ShowHideCount;
            shell->OnStartShow();
        }
    });
    // The registry hides windows on its own too (a re-sync closes them all);
    // the body's tick must leave with the window however it went.
    m_HideAction = window.HideAction.Subscribe([self] {
        if (Self* shell = self.Get()) {
            shell->HideBody();
        }
    });
    // Remembering the button keeps a repeated Initialize from clearing and subscribing again. A
    // different button is taken over afresh.
    if (engine::Button* back = window.backButton.Get(); back != nullptr && m_BackButton.Get() != back) {
        m_BackButton = back;
        // The window's own back handler would hide it also while it moves,
        // and without the results' hand-over.
        back->onClick().Clear();
        m_BackClick = back->onClick().Subscribe([self] {
            if (Self* shell = self.Get()) {
                shell->CloseWindow();
            }
        });
    }
    if (engine::GameObject* hint = panelHint.Get()) {
        m_HintBackKeyLayer = BackKey::Layer(*hint, [self] {
            Self* shell = self.Get();
            if (shell == nullptr) {
                return false;
            }
            // As the window's own back: not while it moves.
            if (const BaseUIBehaviour* w = shell->baseUI.Get(); w == nullptr || w->isInteractable()) {
                shell->HideHintPanel();
            }
            // False is kept for a shell that is gone. While the window moves the panel stays open,
            // yet the answer is still true.
            return true;
        });
    }
    (void)InitPrefabs();
}

template <typename Self, typename Main, typename Hint>
engine::Task<void> EventWindowShellUIBehaviour<Self, Main, Hint>::InitPrefabs() {
    const engine::Ref<Self> self(static_cast<Self*>(this));
    // Callers that arrive during a load wait here for its end. If that load left a body missing, a
    // waiter goes on and tries itself. No await lies between this test and setting the flag, so of
    // several waiters resumed in one frame the first takes the load and the others wait again.
    while (self && self->isPrefabsInitInProgress) {
        co_await engine::EndOfFrame();
    }
    if (!self || self->isPrefabsInited) {
        co_return;
    }
    self->isPrefabsInitInProgress = true;
    const EventWindowFamily<Main>& family = Family();
    // One bound for the whole load: a loader that never answers is not
    // waited for twice. It sums the frames' time, so an answer that moves
    // the server clock neither ends the wait early nor stretches it.
    double waited = 0;
    bool outOfTime = false;
    // Each missing body in turn: the main body, then the help panel.
    for (int part = 0; part < 2 && !outOfTime; ++part) {
        const bool main = part == 0;
        // A body from an earlier attempt stays, so a retry loads just the missing one.
        if (main ? static_cast<bool>(self->mainPrefabWindow) : static_cast<bool>(self->hintPrefabPanel)) {
            continue;
        }
        const std::string name = main ? family.mainTemplate : family.hintTemplate;
        auto load = MainManager::LoadPrefabAsync(name, {}, family.bundle);
        // The time waited carries over from the main body to the help panel: if the first load
        // took 45 seconds, the second has 15 left. The wait also ends when the shell is destroyed,
        // which is why self is tested before anything else is touched.
        while (self && !load.IsDone() && waited < event_window_shell::kLoadBoundSeconds) {
            waited += engine::Time::deltaTime();
            co_await engine::EndOfFrame();
        }
        if (!self) {
            co_return;
        }
        if (!load.IsDone()) {
            // Ends the outer loop too, so after the main body runs out of time the help panel is
            // not asked for in this attempt.
            outOfTime = true;
            engine::Log::Error("event window \"", self->gameObject().name(), "\": the load of \"", name,
                               "\" did not end; the next show tries again");
            continue;
        }
        const std::shared_ptr<const engine::ObjectTemplate> prefab = *load.Result();
        if (!prefab) {
            engine::Log::Warning("event window \"", self->gameObject().name(), "\": no body template \"", name,
                                 "\" in \"", family.bundle, "\"");
            continue;
        }
        // Without a container from the layout the copy is made directly under the shell's own
        // object.
        engine::RectTransform* container =
            (main ? self->mainWindowPanelContainer : self->hintPanelContainer).Get();
        try {
            const engine::ObjectTemplateBuilder::Result built = engine::ObjectTemplateBuilder::Build(
                *prefab, container != nullptr ? &container->gameObject() : &self->gameObject());
            if (built.malformed || built.root == nullptr) {
                engine::Log::Error("event window \"", self->gameObject().name(), "\": \"", name, "\" is no template");
                continue;
            }
            if (main) {
                // The component may sit on the copy's root or deeper. The family decides whether
                // inactive children of the main copy count; for the help panel they do.
                Main* body = built.root->template GetComponent<Main>();
                if (body == nullptr) {
                    body = built.root->template GetComponentInChildren<Main>(family.findInactive);
                }
                if (body == nullptr) {
                    // A copy without the expected component is removed, or each retry would leave
                    // one more under the container.
                    engine::Object::Destroy(built.root);
                    continue;
                }
                // Stored before Initialize, so a callback the body makes during its own start
                // already finds it in the shell.
                self->mainPrefabWindow = body;
                const engine::Ref<Self> shell = self;
                body->Initialize(
                    [shell] {
                        if (Self* s = shell.Get()) s->ShowHintPanel();
                    },
                    [shell] {
                        if (Self* s = shell.Get()) s->CloseWindow();
                    },
                    [shell] {
                        if (Self* s = shell.Get()) s->ShowCompleteWindow();
                    });
                // Read again through the Ref, because the body's Initialize may have destroyed it.
                if (Main* alive = self->mainPrefabWindow.Get()) {
                    alive->*(family.container) = self->windowPanel;
                }
            } else {
                Hint* body = built.root->template GetComponent<Hint>();
                if (body == nullptr) {
                    body = built.root->template GetComponentInChildren<Hint>(true);
                }
                if (body == nullptr) {
                    engine::Object::Destroy(built.root);
                    continue;
                }
                self->hintPrefabPanel = body;
                const engine::Ref<Self> shell = self;
                body->Initialize([shell] {
                    if (Self* s = shell.Get()) s->HideHintPanel();
                });
            }
        } catch (const std::exception& e) {
            engine::Log::Error("event window \"", self->gameObject().name(), "\": the body \"", name,
                               "\" failed to start: ", e.what());
        } catch (...) {
            engine::Log::Error("event window \"", self->gameObject().name(), "\": the body \"", name,
                               "\" failed to start");
        }
    }
    if (!self) {
        co_return;
    }
    self->isPrefabsInitInProgress = false;
    // True only with both bodies in place. With one missing it stays false, and the next
    // InitPrefabs goes through the loop again. It has to be set before ReInitializeWindow, whose
    // call to Initialize starts InitPrefabs once more and relies on this flag to return at once.
    self->isPrefabsInited = self->mainPrefabWindow && self->hintPrefabPanel;
    if (self->isPrefabsInited) {
        self->ReInitializeWindow();
    }
}

template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::ReInitializeWindow() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    // A window that has not had its first initialisation gets the whole of it now, with the bodies
    // already under it. Otherwise only the parts the bodies can have changed are gone over.
    if (!window->isInited()) {
        window->Initialize();
        return;
    }
    // Inactive lists are included, since the help area is normally closed at this point.
    for (ScrollRectUIBehaviour* list : window->gameObject().template GetComponentsInChildren<ScrollRectUIBehaviour>(true)) {
        if (list->isInited()) {
            list->ReInitialize();
        } else {
            list->Initialize();
        }
    }
    window->UpdateVisuals();
    Initialize(*window);
}

// The competition belongs to the main body, so there is none until that body has loaded.
template <typename Self, typename Main, typename Hint>
CompetitionData* EventWindowShellUIBehaviour<Self, Main, Hint>::Data() const {
    const Main* body = mainPrefabWindow.Get();
    return body != nullptr ? body->m_Data.get() : nullptr;
}

template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::OnStartShow() {
    StartRoutine(StartShow());
}

// Remembers the show's number before waiting and starts the bodies only if it still holds. For
// example, show sets the count to 1, a hide during the load makes it 2 and a new show 3: the first
// routine finds 3 instead of 1 and leaves, and the second starts the bodies once.
template <typename Self, typename Main, typename Hint>
engine::Routine EventWindowShellUIBehaviour<Self, Main, Hint>::StartShow() {
    const unsigned show = m_ShowHideCount;
    const engine::Ref<Self> self(static_cast<Self*>(this));
    auto load = InitPrefabs();
    co_await load;
    if (!self || m_ShowHideCount != show) {
        co_return;
    }
    // A window closed from its help panel opens on its main screen, and the
    // body starts its routines and its counting there, not on a hidden panel.
    if (engine::GameObject* hint = panelHint.Get()) {
        hint->SetActive(false);
    }
    if (engine::RectTransform* panel = windowPanel.Get()) {
        panel->gameObject().SetActive(true);
    }
    if (Main* body = mainPrefabWindow.Get()) {
        // Set before the call, so that a hide raised from within OnStartShow still reaches the
        // body.
        m_BodyShown = true;
        body->OnStartShow();
    }
    if (Hint* hint = hintPrefabPanel.Get()) {
        (void)hint->OnStartShow();
    }
}

// Tests the transition before looking at the results, because the test in Hide would come after
// ShowCompleteWindow had already acted on the data. With results loaded, Hide runs twice, and the
// second HideBody finds m_BodyShown already false.
template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::CloseWindow() {
    if (baseUI && baseUI->isInTransition()) {
        return;
    }
    if (CompetitionData* data = Data(); data != nullptr && data->IsLoadedResults()) {
        ShowCompleteWindow();
    }
    Hide();
}

template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::ShowCompleteWindow() {
    if (CompetitionData* data = Data()) {
        data->ShowCompleteWindow();
        // The curtain stays up while this window goes and the results come.
        MainManager::block_curtain_hide = true;
    }
    Hide();
}

template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::Hide() {
    if (baseUI && baseUI->isInTransition()) {
        return;
    }
    // Comes before the window's own hide. If that raises HideAction, HideBody runs again and only
    // moves the count on.
    HideBody();
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}

template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::HideBody() {
    // Counted even when no body was shown, since this is what cancels a show still waiting for its
    // load.
    ++m_ShowHideCount;
    if (!m_BodyShown) {
        return;
    }
    m_BodyShown = false;
    if (Main* body = mainPrefabWindow.Get()) {
        (void)body->Hide();
    }
}

// The body is told while its panel is still active, and only then do the two areas change places.
// HideHintPanel mirrors this by activating the main panel before telling the body.
template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::ShowHintPanel() {
    if (Main* body = mainPrefabWindow.Get(); body != nullptr && Family().hintOpened != nullptr) {
        Family().hintOpened(*body);
    }
    if (engine::GameObject* hint = panelHint.Get()) {
        hint->SetActive(true);
    }
    if (engine::RectTransform* panel = windowPanel.Get()) {
        panel->gameObject().SetActive(false);
    }
}

template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::HideHintPanel() {
    if (engine::GameObject* hint = panelHint.Get()) {
        hint->SetActive(false);
    }
    if (engine::RectTransform* panel = windowPanel.Get()) {
        panel->gameObject().SetActive(true);
    }
    if (Main* body = mainPrefabWindow.Get(); body != nullptr && Family().hintClosed != nullptr) {
        Family().hintClosed(*body);
    }
}

// An open window without its main body takes the second path as well, and the registry is asked to
// show it by its object's name. The family's refreshResults is called without a null test, unlike
// the two help callbacks, so a family has to set it.
template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::ShowResults() {
    Main* body = mainPrefabWindow.Get();
    if (baseUI && baseUI->isActive() && body != nullptr) {
        Family().refreshResults(*body);
        return;
    }
    if (UIManager* ui = UIManager::Singleton()) {
        ui->Show(gameObject().name());
    }
}

template <typename Self, typename Main, typename Hint>
void EventWindowShellUIBehaviour<Self, Main, Hint>::AnimateShowButton()
{
    // Decided at compile time: for a main body type without this field the function is empty, so
    // such a type needs no dummy member.
    if constexpr (requires(Main& body) { body.showButtonAnimation; }) {
        Main* body = mainPrefabWindow.Get();
        if (engine::Animation* animation = body != nullptr ? body->showButtonAnimation.Get() : nullptr) {
            animation->Play();
        }
    }
}
