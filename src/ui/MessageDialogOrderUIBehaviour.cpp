/*
 * Shows one co-op task with a button to take it. Initialize connects the buttons once the scene
 * references are set; SetTaskData then fills the texts and the ok action through Set, binds the
 * task row and switches the object on. Ok runs the stored action and hides the dialog, while both
 * back buttons only hide it.
 */
#include "src/ui/MessageDialogOrderUIBehaviour.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogLook.h"
#include "src/ui/WindowBindings.h"

void MessageDialogOrderUIBehaviour::Initialize() {
    // A repeated call starts from an empty list, so the buttons' handlers don't pile up.
    m_Subscriptions.clear();
    const engine::Ref<MessageDialogOrderUIBehaviour> self(this);
    for (engine::Button* back : {backButton.Get(), backButton2.Get()}) {
        if (back != nullptr) {
            m_Subscriptions.push_back(
                WindowBindings::Calls(back->onClick(), self, &MessageDialogOrderUIBehaviour::Hide));
        }
    }
    if (engine::Button* ok = okButton.Get()) {
        m_Subscriptions.push_back(
            WindowBindings::RunsThenHides(ok->onClick(), self, &MessageDialogOrderUIBehaviour::OnOk));
    }
    // Set writes the ok text through this reference, so Initialize has to come first.
    m_OkButtonText = MessageDialogLook::LabelOf(okButton.Get());
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Initialize();
    }
}

void MessageDialogOrderUIBehaviour::Set(const std::string& header, const std::string& description,
                                        const std::string& okText, std::function<void()> OnOk_) {
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Show();
    }
    if (engine::GameObject* over = overPanel.Get()) {
        over->SetActive(true);
    }
    TextUtil::SetText(headerText.Get(), header);
    if (engine::Text* text = descriptionText.Get()) {
        text->SetFontSize(kDescriptionFontSize);
        TextUtil::SetText(text, description);
        // An empty description switches its text object off, and a later one with content switches
        // it on again.
        text->gameObject().SetActive(!description.empty());
    }
    TextUtil::SetText(m_OkButtonText.Get(), okText);
    if (engine::Button* ok = okButton.Get()) {
        // Without an ok text the button is hidden, and the back buttons are the way out.
        ok->gameObject().SetActive(!okText.empty());
    }
    OnOk = std::move(OnOk_);
}

void MessageDialogOrderUIBehaviour::SetTaskData(std::shared_ptr<CoopEventBehaviour::EventTask> task) {
    // The action holds its own reference to the panel and looks it up when ok is pressed, doing
    // nothing if the panel is gone by then.
    const engine::Ref<CoopEventTaskListPanelUIBehaviour> panel = coopPanel;
    Set(LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_WINDOW_HEAD"),
        LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_WINDOW_DESC"),
        LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_TASK_INFO_SUBPANEL_TAKE_BUTTON"), [panel]() {
            if (CoopEventTaskListPanelUIBehaviour* owner = panel.Get()) {
                // No task is passed along: the panel takes what it holds as its current task, so
                // that has to be the same task as the one given to this dialog.
                owner->AcceptTakeCurrentTask();
            }
        });
    if (CoopEventTaskElementUIBehaviour* row = taskUI.Get()) {
        // The task is moved into the row; the dialog itself keeps no reference to it.
        row->SetEventTask(std::move(task));
    }
    gameObject().SetActive(true);
}

void MessageDialogOrderUIBehaviour::Hide() {
    if (engine::GameObject* over = overPanel.Get()) {
        // Unblocks the window behind before the dialog's own hide is started.
        over->SetActive(false);
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
