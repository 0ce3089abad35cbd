#pragma once

#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CoopEventTaskElementUIBehaviour;
class MessageDialogOrderUIBehaviour;
class ScrollRectUIBehaviour;
class TargetUIBehaviour;

// The co-op event window's task board: the co-op's tasks in a fixed order,
// one of them selected with its details beside the list, the counters of
// tasks left, the daily hint, and the actions that take, cancel, remove and
// speed up tasks. The event model rebuilds and re-selects it after every
// change it applies; the cells read the selection and the lists from here.
class CoopEventTaskListPanelUIBehaviour : public engine::Component {
public:
    using TaskPtr = std::shared_ptr<CoopEventBehaviour::EventTask>;

    // Tasks removed by the player (or, as the model applied it, by another
    // member) less than 30 seconds ago: shown after the list in the cell's
    // loading look. One list for the whole program; the model and the
    // event's state reset clear it.
    static inline std::vector<TaskPtr> removedTasks;
    // How long a removed task stays in the list's tail, in seconds.
    static constexpr int kRemovedShowSeconds = 30;
    // Frames between a touch of the daily hint and the bubble's return.
    static constexpr int kDailyHintRestartFrames = 5;

    // The board's removals in flight belong to the client that sent them:
    // a new game state starts without them.
    static void ResetStaticParams();
    // The rubies fall short: the event window steps aside for the bank,
    // the curtain kept up for it.
    static void CloseEventWindowForTheBank();

    // --- the window's entry points -------------------------------------------
    // Once, when the event window initialises.
    void Initialize();
    // Each time the tab is selected or must be redrawn: the waits cleared,
    // the shown record taken, the list rebuilt and a task selected.
    void Set();
    // Rebuilds the list; the flags keep the scroll list from scrolling back
    // to its start or to its end for this one rebuild.
    void UpdateTaskList(bool dontScrollToStartOnReset, bool dontScrollToEndOnReset);
    // The player's running task, else the first of the list.
    void FindMyOrFirstTask();
    // The selected task (or null); setting it redraws the info panel.
    const TaskPtr& SelectedElement() const { return m_CurrentTask; }
    void SelectedElement(const TaskPtr& task);
    // Redraws the selection unless isCheck asks it only for `task` and that
    // is not the selected one.
    void UpdateSelectedTask(bool isCheck, const TaskPtr& task);
    // The model holds a new record of the shown event.
    void OnUpdateEventData();
    // The cell showing `element` carries the selection mark.
    bool IsTaskSelected(const CoopEventTaskElementUIBehaviour* element) const;
    bool IsTaskSelected(const TaskPtr& task) const;
    // The list's order: negative puts t1 first. A strict weak ordering,
    // `now` the clock in whole seconds.
    static int CompareTasks(const TaskPtr& t1, const TaskPtr& t2, int now);
    // The player's member record and co-op (null when unknown).
    std::shared_ptr<CoopHouseBehaviour::User> CurrentCoopUser() const;
    std::shared_ptr<CoopHouseBehaviour::CoopData> m_CoopData() const;
    // The player's cancel wait runs.
    bool IsWaitCancelTimer() const;
    // The daily hint target's show action: the bubble steps aside for the
    // touch and comes back a few frames later.
    void NeighborGiftImagePointerDown();

    // --- actions ----------------------------------------------------------------
    void TakeTaskButtonClick();
    // The order dialog's confirmation of a take.
    void AcceptTakeCurrentTask();
    void RemoveOrCancelTaskButtonClick();
    void SpeedupCancelTimeButtonClick();
    void BuyNewTaskButtonClick();
    bool NeedBlockBuyNewTask() const;
    void ShowAcceptanceWindow(const std::string& questionText, std::function<void()> callback, const TaskPtr& task,
                              bool important);
    void OnAcceptToCancelTask();
    void OnAcceptToRemoveTask();
    void OnAcceptToSpeedupCancelTimeTask();
    void OnAcceptBuyNewTask();
    // Replies and failures; a null answer is a resent copy the server had
    // already executed, or (for a failure) no answer at all.
    void OnTakeTask(const engine::JSONNode& jsonNode);
    void OnTakeTaskError(const engine::JSONNode& jsonNode);
    void OnCancelTask(const engine::JSONNode& jsonNode, const TaskPtr& canceledTask);
    void OnCancelTaskError(const engine::JSONNode& jsonNode, const TaskPtr& canceledTask);
    void OnRemoveTask(const engine::JSONNode& jsonNode, const TaskPtr& removedTask);
    void OnRemoveTaskError(const engine::JSONNode& jsonNode, const TaskPtr& removedTask);
    void OnSpeedupCancelTime(const engine::JSONNode& jsonNode);
    void OnSpeedupCancelTimeError(const engine::JSONNode& jsonNode);
    void OnBuyNewTask(const engine::JSONNode& jsonNode);
    void OnBuyNewTaskError(const engine::JSONNode& jsonNode);
    void ShowTakeTaskError();
    // What a confirmed end of the cancel wait costs now: 0 when the wait is
    // over or no price is set; the last price for a wait past the list.
    int SpeedupCancelPrice(double now) const;
    // The price the button offers now: none outside the price list.
    std::optional<int> CancelWaitPriceStep(double now) const;

    // --- views (the look assigns them) --------------------------------------------
    engine::Ref<ScrollRectUIBehaviour> tasksScrollRect;
    engine::Ref<engine::GameObject> waitListImage;
    engine::Ref<engine::GameObject> listContainer;
    engine::Ref<engine::GameObject> taskInfoPanel, taskInfoBackground, subtaskSinglePanel, subtaskTriplePanel;
    engine::Ref<engine::RectTransform> taskParentPanel, buttonParentPanel;
    // Index 0 for a task that is not the player's own, 1 for his own.
    std::array<engine::Vector2, 2> positionTaskPanel{};
    std::array<engine::Vector2, 2> positionButtonsPanel{};
    engine::Ref<engine::Text> availableTasksText, pickTaskText, cancelTimeText, myTaskText, myTaskTimeText,
        myTaskPointText, myCaptainPointText, myTaskProgressText, myTaskTriple1ProgressText, myTaskTriple2ProgressText,
        myTaskTriple3ProgressText, myTaskDescText, myTaskTriple1DescText, myTaskTriple2DescText, myTaskTriple3DescText;
    engine::Ref<engine::Image> myTaskImage, myTaskTriple1Image, myTaskTriple2Image, myTaskTriple3Image;
    engine::Ref<engine::Button> removeTaskButton, acceptTaskButton, speedupCancelButton, buyNewTaskButton;
    engine::Ref<engine::Text> speedupCancelText;
    engine::Ref<TargetUIBehaviour> myTaskSingleTargetUI, myTaskTriple1TargetUI, myTaskTriple2TargetUI,
        myTaskTriple3TargetUI, myTaskTimePanelTargetUI, myTaskPointsPanelTargetUI, myTaskCaptainPointsPanelTargetUI;
    engine::Ref<engine::GameObject> dailyTaskPanel;
    engine::Ref<engine::Text> availableDailyTasksText;
    engine::Ref<TargetUIBehaviour> dailyTaskHintTargetUI;
    engine::Ref<engine::GameObject> dailyTaskHintPanel;
    engine::Ref<engine::Text> dailyTaskHintText, dailyTaskHintTimeText;
    engine::Ref<MessageDialogOrderUIBehaviour> orderDialog;
    // Every cell under the board, inactive ones included.
    std::vector<engine::Ref<CoopEventTaskElementUIBehaviour>> m_TaskElements;

    // --- state ------------------------------------------------------------------------
    std::shared_ptr<CoopEventBehaviour::Data> currentEvent;
    std::vector<TaskPtr> mainScrollRectTaskList;
    TaskPtr m_CurrentTask;
    TaskPtr m_CurrentTaskSelected;
    TaskPtr m_TaskSelectedForAcceptanceWindow;
    TaskPtr m_TaskForTake;
    TaskPtr lastClickTakeTask;
    double lastClickTakeTaskTime = 0;
    double dailyTaskHintStartTime = 0;
    int dailyTaskHintWaitFrame = 0;
    bool isWaitBuyNewTaskResponse = false;
    bool isWaitRemoveTaskResponse = false;
    bool isWaitSpeedupCancelTaskResponse = false;
    bool isWaitCancelTaskResponse = false;

protected:
    void Update() override;

private:
    // What the selected task is to the player, as the info panel draws it.
    struct Selection {
        bool own = false;
        bool ownOpen = false;  // own, not cancelled, not completed
        bool ownRunning = false;
        bool free = false;
        bool members = false;
        bool takeShown = false;
        bool cancelWaitApplies = false;
        bool mayRemove = false;
        bool waiting = false;
    };
    // A day's take window of a daily event: no task is taken before blockEnd
    // nor after periodEnd. None without a daily event and the player's record.
    struct DailyWindow {
        double blockEnd = 0;
        double periodEnd = 0;
    };
    std::optional<DailyWindow> DailyTakeWindow() const;
    Selection Classify(const TaskPtr& task) const;
    bool IsShownOnBoard(const TaskPtr& task, const CoopHouseBehaviour::CoopData* coop, int now);
    void SortTasks(std::vector<TaskPtr>& tasks) const;
    void DrawDetails(const CoopEventBehaviour::EventTask& task, bool own, const char* progressKey, bool membersTask);
    void MoveSelectionMark();
    void ShowSubtaskHint(int index, TargetUIBehaviour* target);
    void UpdateDailyHint(double now);
    bool HoldsATaskOfTheList() const;
    int OwnLeftTaskCount() const;
    void SendTake(const TaskPtr& task);
    void OfferExtraTask(const TaskPtr& task);

    // The last frame drew the cancel wait.
    bool m_ShowsCancelWait = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
