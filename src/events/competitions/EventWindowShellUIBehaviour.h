#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "src/events/competitions/CompetitionData.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// What one event window does differently from the others: where its bodies
// come from, which main body field takes the window's area, where the body
// component sits on a new copy, and what the main body hears when the help
// area opens and closes and when the results come in.
template <typename Main>
struct EventWindowFamily {
    engine::Ref<BaseUIBehaviour> UIManager::*window;
    const char* bundle;
    const char* mainTemplate;
    const char* hintTemplate;
    engine::Ref<engine::RectTransform> Main::*container;
    // The body component is looked for on inactive objects of the copy too.
    bool findInactive;
    void (*hintOpened)(Main&);
    void (*hintClosed)(Main&);
    void (*refreshResults)(Main&);
};

// The shell of an event window: it sits beside the window component and
// loads the window's two bodies (the event's own screen and its help panel)
// from the event's bundle the first time the window initialises, keeps them
// for the window's life and hands them the window's show and hide. A body
// that does not load leaves its part empty and the next show tries again.
//
// `Self` is the concrete shell; it names its differences in a static
// `kFamily` of EventWindowFamily<Main>.
template <typename Self, typename Main, typename Hint>
class EventWindowShellUIBehaviour : public engine::Component,
                                    public BaseUIBehaviour::IInitialize,
                                    public BaseUIBehaviour::IPreInitialize {
public:
    using MainBody = Main;
    using HintBody = Hint;

    // The registry's shell, or null (no window registry, or a scene
    // without this window).
    static Self* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // Completes once the load has run (at once when both bodies are there).
    engine::Task<void> InitPrefabs();
    void OnStartShow();
    void CloseWindow();
    void ShowCompleteWindow();
    void Hide();
    void ShowHintPanel();
    void HideHintPanel();
    // The final results are ready: an open window shows them in place, a
    // closed one is queued to open.
    void ShowResults();
    // The show button's attention animation; a window whose main body has
    // none does nothing.
    void AnimateShowButton();

    // Set by the window's layout.
    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<engine::RectTransform> mainWindowPanelContainer;
    engine::Ref<engine::RectTransform> hintPanelContainer;
    engine::Ref<engine::GameObject> panelHint;

    engine::Ref<Main> mainPrefabWindow;
    engine::Ref<Hint> hintPrefabPanel;
    engine::Ref<BaseUIBehaviour> baseUI;
    bool isPrefabsInited = false;
    bool isPrefabsInitInProgress = false;

private:
    static const EventWindowFamily<Main>& Family() { return Self::kFamily; }
    // The window takes in what the bodies brought: their lists, toggles and
    // graphics, as a first initialisation would.
    void ReInitializeWindow();
    engine::Routine StartShow();
    CompetitionData* Data() const;
    // The body's hide, once for each show it had, whichever hid the window:
    // the shell's own close or the registry.
    void HideBody();

    engine::Subscription m_ShowAction;
    engine::Subscription m_HideAction;
    bool m_BodyShown = false;
    // Counts shows and hides: a show whose bodies are still loading starts
    // them only if the window neither hid nor showed again meanwhile.
    unsigned m_ShowHideCount = 0;
    engine::Subscription m_BackClick;
    engine::Ref<engine::Button> m_BackButton;
    // The open help panel is what the back key closes first, before the
    // window it lies in.
    BackKey::Layer m_HintBackKeyLayer;
};
