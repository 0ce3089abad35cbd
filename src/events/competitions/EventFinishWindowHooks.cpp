/*
 * Connects a window's buttons and its show and hide events to the finish body's virtual methods,
 * and runs the timed change from picture to figure. The derived body sets needStartCoroutine
 * before the show and calls StartCharacterHandOver from its show hook.
 */
#include "src/events/competitions/EventFinishWindowHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "src/events/competitions/EventCharacterPortrait.h"
#include "src/ui/BuiltInLook.h"

namespace {

constexpr float kAfterShowSeconds = 0.4f;

}  // namespace

EventFinishWindowHooks::~EventFinishWindowHooks() = default;

void EventFinishWindowHooks::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!IsLaidOut()) {
        LayOut(window);
    }
}

void EventFinishWindowHooks::Initialize(BaseUIBehaviour& window) {
    // Run again here so that the body exists before BodyCloseButton is asked for; the IsLaidOut
    // test keeps it from being built twice.
    PreInitialize(window);
    // Handles from an earlier Initialize are dropped first, so they do not pile up.
    m_Subscriptions.clear();
    const engine::Ref<EventFinishWindowHooks> self(this);
    // The handlers hold a Ref and not a bare this, so a click arriving after the component is gone
    // does nothing.
    const auto close = [self] {
        if (EventFinishWindowHooks* finish = self.Get()) {
            finish->OnCloseClick();
        }
    };
    if (engine::Button* back = window.backButton.Get()) {
        back->onClick().Clear();
        m_Subscriptions.push_back(back->onClick().Subscribe(close));
    }
    if (engine::Button* own = BodyCloseButton()) {
        m_Subscriptions.push_back(own->onClick().Subscribe(close));
    }
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (EventFinishWindowHooks* finish = self.Get()) {
            finish->OnShowAction();
        }
    }));
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (EventFinishWindowHooks* finish = self.Get()) {
            finish->OnHideCallback();
        }
    }));
    OnHooksWired();
}

void EventFinishWindowHooks::StartCharacterHandOver() {
    // Stopping comes before the early return: a timer left from an earlier record must not reveal
    // a figure when the new one has none.
    StopCharacterHandOver();
    if (!needStartCoroutine) {
        return;
    }
    BuiltInLook::SetShown(characterImage.Get(), true);
    BuiltInLook::SetShown(skeletonGraphic.Get(), false);
    m_AfterShow = StartRoutine(AfterShow());
}

void EventFinishWindowHooks::StopCharacterHandOver() { StopRoutine(m_AfterShow); }

engine::Routine EventFinishWindowHooks::AfterShow() {
    co_await engine::WaitForSeconds(kAfterShowSeconds);
    EventCharacterPortrait::RevealFigure(characterImage.Get(), skeletonGraphic.Get());
}
