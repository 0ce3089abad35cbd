#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The window that celebrates the player's completed event task
// (UIManager::coopEventTaskCompleteUI): the task's picture (one, or three
// for a task of several goals) and its points. Half a second after it opens
// a point flies to the event window's points counter; when it lands the
// task's points count as shown and the race, the event panel, the task board
// and the HUD task icon follow. It closes itself three seconds after opening.
class CoopEventTaskCompleteUIBehaviour : public engine::Component,
                                         public BaseUIBehaviour::IPreInitialize,
                                         public BaseUIBehaviour::IInitialize {
public:
    static constexpr float kHideDelay = 3.0f;
    static constexpr float kFlightDelay = 0.5f;
    static constexpr const char* kPointIcon = "ui_icon_coop_event_point";

    // Fills the registry's window with the task and opens it; nothing
    // without a task or a window.
    static void Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task);
    static CoopEventTaskCompleteUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& baseUI) override;
    void Initialize(BaseUIBehaviour& baseUI) override;
    void SetTask(const std::shared_ptr<CoopEventBehaviour::EventTask>& task);
    // The point's flight from the window to the event window's counter.
    void StartAnimate();

    engine::Ref<engine::Image> taskImage;
    engine::Ref<engine::Image> taskTriple1Image, taskTriple2Image, taskTriple3Image;
    engine::Ref<engine::Image> pointsImage;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> pointsText;
    std::shared_ptr<CoopEventBehaviour::EventTask> currentTask;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook();
    void OnStartShow();
    static void OnPointLanded(const std::shared_ptr<CoopEventBehaviour::EventTask>& task);

    engine::Subscription m_ShowAction;
};
