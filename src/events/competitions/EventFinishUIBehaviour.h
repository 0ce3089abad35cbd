#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/events/competitions/EventFinishWindowHooks.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SkeletonGraphic;
class Text;
}  // namespace engine
class CompetitionData;

// The older finish window of an event (UIManager::eventFinishUI): a title,
// a description, the event's character and an OK button, laid out by a
// record the event reads from its own JSON. A request waits frame by frame
// for a quiet farm; showing it for a competition claims the competition's
// final reward. No event of the farm files requests to it yet.
class EventFinishUIBehaviour : public EventFinishWindowHooks {
public:
    // The place and size of one element (EventFinishWindowConfig.h).
    class UIElementConfig;
    // The window's look for one request (EventFinishWindowConfig.h).
    class WindowConfig;

    EventFinishUIBehaviour();
    ~EventFinishUIBehaviour() override;

    // The window part of the registry's window, or null.
    static EventFinishUIBehaviour* Current();

    // Files a request and returns at once; it shows when the farm is quiet.
    // The competition, when given, has its final reward claimed on showing.
    void AddWindowToQueue(const WindowConfig& windowConfig, std::shared_ptr<CompetitionData> competitionData);
    // The request's step, for the caller to run.
    engine::Routine StartShowWindow(const WindowConfig& windowConfig, std::shared_ptr<CompetitionData> competitionData);
    // Lays the window out for the record and claims the competition's reward.
    void Set(const WindowConfig& windowConfig, const std::shared_ptr<CompetitionData>& competitionData);

    void Show();
    // The OK and back buttons: the record's callback, then the hide.
    void Hide();

    std::unique_ptr<WindowConfig> m_Data;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Text> okButtonText;
    engine::Ref<engine::Image> characterMask;
    engine::Ref<engine::RectTransform> descriptionPanel;
    std::function<void()> OnOkAction;

protected:
    bool IsLaidOut() const override;
    void LayOut(BaseUIBehaviour& window) override;
    engine::Button* BodyCloseButton() const override;
    void OnCloseClick() override { Hide(); }
    void OnShowAction() override;
    void OnHideCallback() override;

private:
    engine::Routine Request(std::shared_ptr<const WindowConfig> windowConfig,
                            std::shared_ptr<CompetitionData> competition);
    // A request has been laid out and its window is up or still waits in
    // its queue: the next one waits, so no record replaces the one on
    // screen. A show that was dropped holds nothing.
    bool HoldsARequest();

    bool m_RequestShown = false;
};

#include "src/events/competitions/EventFinishWindowConfig.h"
