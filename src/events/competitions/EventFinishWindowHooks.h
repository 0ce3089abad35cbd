#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class SkeletonGraphic;
}  // namespace engine

// What the two finish windows (an event's and a competition's) do alike:
// the body is laid out when the window first initialises, the window's back
// button and the body's own close control both go through the body's close
// (the window's own back handler would hide it without the body's closing
// steps), the window's show and hide reach the body, and a character set up
// with its animated figure shows its still picture until the window is up,
// the figure taking over 0.4 s on.
class EventFinishWindowHooks : public engine::Component,
                               public BaseUIBehaviour::IInitialize,
                               public BaseUIBehaviour::IPreInitialize {
public:
    ~EventFinishWindowHooks() override;

    void PreInitialize(BaseUIBehaviour& window) final;
    void Initialize(BaseUIBehaviour& window) final;
    // Waits 0.4 s, then the animated character takes the picture's place.
    engine::Routine AfterShow();

    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    engine::Ref<BaseUIBehaviour> baseUI;
    // The animated character is set up and takes the picture's place once
    // the window is up.
    bool needStartCoroutine = false;
    // A request waits to be shown. One flag for all requests: any that ends
    // clears it, every one still waiting sets it again on its next frame.
    // Other features read it to hold their own pop-ups back meanwhile.
    bool isWindowNeedCheck = false;

protected:
    // Whether the body's parts are made yet, and the step that makes them.
    virtual bool IsLaidOut() const = 0;
    virtual void LayOut(BaseUIBehaviour& window) = 0;
    // The body's own close control, or null.
    virtual engine::Button* BodyCloseButton() const = 0;
    virtual void OnCloseClick() = 0;
    virtual void OnShowAction() = 0;
    virtual void OnHideCallback() = 0;
    // Runs once the hooks are on the window.
    virtual void OnHooksWired() {}

    // The show begins: a hand-over still running from an earlier show stops;
    // with a figure set up the picture shows and the figure takes over later.
    void StartCharacterHandOver();
    void StopCharacterHandOver();

private:
    std::vector<engine::Subscription> m_Subscriptions;
    engine::RoutineHandle m_AfterShow;
};
