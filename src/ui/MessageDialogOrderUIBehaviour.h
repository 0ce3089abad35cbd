#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class BaseUIBehaviour;
class CoopEventTaskElementUIBehaviour;
class CoopEventTaskListPanelUIBehaviour;

// The small dialog inside the co-op event window that shows one board task
// and a take button, over a blocking panel. Its owner, the task list panel,
// initialises it and hands it the task.
class MessageDialogOrderUIBehaviour : public engine::Component {
public:
    static constexpr int kDescriptionFontSize = 44;

    // --- scene references ----------------------------------------------------
    engine::Ref<BaseUIBehaviour> baseUI;
    // Blocks the window behind the dialog while it shows.
    engine::Ref<engine::GameObject> overPanel;
    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> backButton2;
    engine::Ref<CoopEventTaskListPanelUIBehaviour> coopPanel;
    // The task row shown in the dialog.
    engine::Ref<CoopEventTaskElementUIBehaviour> taskUI;

    // --- run-time ---------------------------------------------------------------
    engine::Ref<engine::Text> m_OkButtonText;
    std::function<void()> OnOk;

    void Initialize();
    void Set(const std::string& header, const std::string& description, const std::string& okText,
             std::function<void()> OnOk);
    // The task to take: its texts, the owner panel's take as the ok action,
    // the row bound to it, and the dialog's object switched on.
    void SetTaskData(std::shared_ptr<CoopEventBehaviour::EventTask> task);
    void Hide();

private:
    std::vector<engine::Subscription> m_Subscriptions;
};
