#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/events/competitions/ChestMilestoneStrip.h"
#include "src/events/competitions/EventWindowMainBodyUIBehaviour.h"
#include "src/services/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class JSONNode;
class RectTransform;
class Text;
}  // namespace engine

class BalloonSellerEventTask;
class BalloonSellerEventTaskPack;
class BalloonSellerTaskEventElementUIBehaviour;
class CompetitionLeaderboardScrollRectUIBehaviour;
class CountUIBehaviour;
class ItemCountElementUIBehaviour;
class ItemProgressElementUIBehaviour;
class TargetUIBehaviour;

// The balloon seller task event's own screen, made from the template
// "MariusTaskEventWindowMainPrefab" of the bundle "event_marius" by the
// window's shell: the pack's tasks with the selected one's goods and its
// collect button, the event's and the pack's timers, the leaderboard tab, the
// points counter towards the current chest with the chest strip's button.
//
// A claimed task's points are credited at once and fly to the counter while
// the claim travels; when a pack has run out or is all claimed and the tasks
// tab is in view, the screen asks for a new pack, paying out what was
// finished and not claimed on the way.
//
// The screen's parts come from its template and are found by name when the
// shell sets it up; the template's "balloonSellerTaskEvent" block sets its
// durations, speeds and the order of a refresh's reward flights.
class BalloonSellerTaskEventWindowMainPrefabUIBehaviour : public EventWindowMainBodyUIBehaviour,
                                                          public ChestMilestoneStrip::IOwner {
public:
    using Data = BalloonSellerBehaviour::BalloonSellerCompetitionData;

    // Names of the template's parts.
    static constexpr const char* kMainWindowPanelName = "MainWindowPanel";
    static constexpr const char* kEventTimePanelName = "EventTimePanel";
    static constexpr const char* kEventTimerDescName = "EventTimerDesc";
    static constexpr const char* kEventTimerTimeName = "EventTimerTime";
    static constexpr const char* kBottomPanelName = "BottomPanel";
    static constexpr const char* kPointsCounterName = "PointsCounter";
    static constexpr const char* kPointsIconName = "CounterPointsIcon";
    static constexpr const char* kCompleteEventButtonName = "CompleteEventButton";
    static constexpr const char* kTabTasksName = "TabTasks";
    static constexpr const char* kTabLeaderboardName = "TabLeaderboard";
    static constexpr const char* kPanelTasksName = "PanelTasks";
    static constexpr const char* kDescriptionName = "Description";
    static constexpr const char* kTaskRowName = "TaskRow";  // + 0, 1, 2
    static constexpr const char* kTaskTimerName = "TaskTimer";
    static constexpr const char* kTaskInfoPanelName = "TaskInfoPanel";
    static constexpr const char* kSubtaskName = "Subtask";  // + 0, 1, 2
    static constexpr const char* kTaskDescName = "TaskDesc";
    static constexpr const char* kTaskRewardName = "TaskReward";
    static constexpr const char* kTaskRewardCollectButtonName = "TaskRewardCollectButton";
    static constexpr const char* kPanelLeaderboardName = "PanelLeaderboard";
    static constexpr const char* kLeaderboardListName = "LeaderboardList";
    static constexpr const char* kPanelLeaderboardBlockName = "PanelLeaderboardBlock";
    static constexpr const char* kLeaderboardBlockTextName = "LeaderboardBlockText";
    static constexpr const char* kLoadingPanelName = "LoadingPanel";
    static constexpr const char* kLoadingTextName = "LoadingText";
    static constexpr const char* kAnimatedTaskRewardPanelName = "AnimatedTaskRewardPanel";
    static constexpr const char* kAnimatedTaskRewardName = "AnimatedTaskReward";
    static constexpr const char* kAnimatedTaskRewardStartName = "AnimatedTaskRewardStart";
    static constexpr const char* kAnimatedTaskRewardEndName = "AnimatedTaskRewardEnd";
    static constexpr const char* kAnimatedTaskRewardRefreshName = "AnimatedTaskRewardRefresh";  // + 0, 1, ...
    static constexpr const char* kPanelLoadingTasksName = "PanelLoadingTasks";
    static constexpr const char* kLoadingTaskImageName = "LoadingTaskImage";
    static constexpr const char* kLoadingTaskTextName = "LoadingTaskText";
    // The template block of the screen's values.
    static constexpr const char* kValuesBlock = "balloonSellerTaskEvent";

    BalloonSellerTaskEventWindowMainPrefabUIBehaviour();

    // Once, by the shell: the parts, the buttons, the rows, the strip, the texts.
    void Initialize(std::function<void()> showHintPanelAction, std::function<void()> hideWindowAction,
                    std::function<void()> showCompleteWindowAction);
    // Every show, by the shell: takes the seller's record for this show.
    void OnStartShow();
    void Hide();
    void OnWindowContainerHide() { ResetUICoroutines(); }
    void OnWindowContainerShow() { ResetUIElementAnimations(); }
    // Stops the screen's running routines (the help area opens over it).
    void ResetUICoroutines();
    // Puts the screen's animations back (the help area closed).
    void ResetUIElementAnimations();
    void PerSecondUpdate();
    void TabDescriptionClick() { SelectTab(true); }
    void TabLeaderboardClick() { SelectTab(false); }
    void SelectTab(bool isFirstTabActive);
    void UpdateUIElements(bool fromStartShow);
    void UpdateWindowAfterCheckMilestones();
    void UpdateProgress();
    void AnimateProgressBySpeed(float speed);
    void UpdateTaskPanel();
    void UpdateTaskElements();
    void UpdateTaskList();
    void SelectTask(const BalloonSellerEventTask* task);
    bool IsTaskSelected(const BalloonSellerEventTask* task) const;
    void FindMyOrFirstTask();
    void TaskRewardCollectButtonClick();

    // The pack refresh.
    void TryTaskListRefresh();
    bool IsPanelTaskVisible() const;
    void TaskListRefresh();
    void ResetTaskRefreshCoroutine();
    // The server answered the task pack's refresh, or the refresh failed.
    void TaskListUpdated();
    // The refresh was refused: the holdings are read back from the server,
    // then as TaskListUpdated.
    void TaskListRefused();
    void StartAnimateProgressAfterTaskRefresh();

    // The chest strip's owner.
    std::shared_ptr<CompetitionData> GetChestStripData() const override;
    std::shared_ptr<CompetitionChestMilestoneData> GetCurrentChestMilestone() const override;
    engine::RectTransform* GetChestStripWindowContainer() const override;
    void OnChestElementsUpdated() override;
    void OnChestsPanelClosed(bool byClick) override;
    void OnMilestoneRewardEnd(const CompetitionChestMilestoneData& milestone) override;
    void CloseChestsPanel();

    const std::shared_ptr<Data>& data() const { return m_Data; }
    // The task at a place of the list the screen shows, or none.
    BalloonSellerEventTask* TaskAt(int index) const;
    int TaskCount() const;
    // The selected task, or none. It is a task of the pack it was chosen
    // in, which may no longer be the pack the list shows.
    BalloonSellerEventTask* CurrentTask() const;
    const BalloonSellerEventTaskPack* shownPack() const { return taskPack.get(); }

    // The template's "balloonSellerTaskEvent" block onto the screen's values.
    static void ReadTemplateValues(engine::GameObject& object, const engine::JSONNode& block,
                                   engine::ObjectTemplateBuilder::Problems& problems);

    std::shared_ptr<Data> m_Data;
    // The window's area, handed over by the shell.
    engine::Ref<engine::RectTransform> windowContainer;
    engine::Ref<engine::GameObject> mainWindowPanel;
    engine::Ref<engine::Button> closeWindowButton;
    engine::Ref<engine::GameObject> eventTimePanel;
    engine::Ref<engine::Text> eventTimerDescText;
    engine::Ref<engine::Text> eventTimerTimeText;
    engine::Ref<engine::GameObject> bottomPanel;
    engine::Ref<CountUIBehaviour> pointsCountUI;
    engine::Ref<engine::Button> completeEventButton;
    engine::Ref<engine::Button> tabTasks;
    engine::Ref<TargetUIBehaviour> tabTasksTargetUI;
    engine::Ref<engine::GameObject> panelTasks;
    engine::Ref<engine::Text> descriptionText;
    std::vector<engine::Ref<BalloonSellerTaskEventElementUIBehaviour>> taskElements;
    engine::Ref<engine::Text> taskTimerText;
    engine::Ref<engine::GameObject> taskInfoPanel;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> subtaskElements;
    engine::Ref<engine::Text> taskDescText;
    engine::Ref<ItemCountElementUIBehaviour> taskRewardItemUI;
    engine::Ref<engine::Button> taskRewardCollectButton;
    engine::Ref<engine::Button> tabLeaderboard;
    engine::Ref<TargetUIBehaviour> tabLeaderboardTargetUI;
    engine::Ref<engine::GameObject> panelLeaderboard;
    engine::Ref<CompetitionLeaderboardScrollRectUIBehaviour> leaderboardScrollRect;
    engine::Ref<engine::GameObject> panelLeaderboardBlock;
    engine::Ref<engine::Text> leaderboardBlockText;
    engine::Ref<engine::GameObject> loadingPanel;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::GameObject> animatedTaskRewardPanel;
    engine::Ref<ItemCountElementUIBehaviour> animatedTaskRewardElement;
    engine::Ref<engine::RectTransform> animatedTaskRewardElementStartPosition;
    engine::Ref<engine::RectTransform> animatedTaskRewardElementEndPosition;
    engine::Ref<engine::GameObject> panelLoadingTasks;
    engine::Ref<engine::Image> loadingTaskImage;
    engine::Ref<engine::Text> loadingTaskText;
    std::vector<int> taskRewardOrderList;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> animatedTaskRewardRefreshElements;
    engine::Ref<ChestMilestoneStrip> chestStrip;

    float animatedTaskRewardDurationStep1 = 1.0f;
    float animatedTaskRewardProgressSpeed = 0.1f;
    float animatedTaskRewardDurationDelay = 0.1f;
    float animatedTaskRefreshProgressSpeed = 0.5f;
    Tween::Easing bonusFlyAnimationEasying;
    float particleMultiplier = 1.0f;

    bool isShowingWindow = false;
    bool isWaitTaskRefreshCoroutine = false;
    bool isWaitTaskRefreshResponse = false;
    bool isRefreshTasksShowEventFired = false;
    bool isEventOverEventFired = false;
    double taskRefreshResponseStartTime = 0.0;
    engine::RoutineHandle taskRefreshCoroutine;
    // The screen hears the one-second tick.
    bool isSubscribedPerSecond() const { return JoinedPerSecond(); }

private:
    void BindParts();
    // The highlights of both tabs, the tasks tab's Selected when tasksActive.
    void SetTabHighlights(bool tasksActive);
    // Credits a task's reward once and marks the task claimed; false when
    // the task was claimed already.
    bool CreditTask(BalloonSellerEventTask& task);
    engine::Routine AfterShow();
    engine::Routine TaskRewardAnimation(int taskIndex);
    // What follows every claim: the redraw, the next selection, and a refresh
    // once the pack is done.
    void FinishClaim();
    engine::Routine TaskRefreshAnimation();
    engine::Routine TaskRewardOnRefreshAnimation(int taskIndex, int orderIndex);
    // A flight of `element` from `start` to the landing point, along a
    // quadratic curve bent through `control`, growing to its full size.
    engine::Routine Fly(engine::Ref<ItemCountElementUIBehaviour> element, engine::Vector3 start,
                        engine::Vector3 control, float startScale);
    float FlightStartScale(const engine::RectTransform* start) const;

    std::shared_ptr<BalloonSellerEventTaskPack> taskPack;
    // The selection is the task itself: its pack and its place there. While
    // a refresh shows a new pack the old task stays selected, so no new row
    // reads as chosen until the refresh picks one.
    std::shared_ptr<BalloonSellerEventTaskPack> m_CurrentTaskPack;
    int m_CurrentTask = -1;
    // Points credited whose flight has not landed: the counter shows them
    // only as it counts them up.
    int m_PointsInFlight = 0;
    // The part of them that the refresh's flights carry.
    int m_RefreshFlightPoints = 0;
    // The player's points as the counter is to show them now.
    int CounterPoints() const;
    void HideFlyingRewards();
    bool m_Bound = false;
};
