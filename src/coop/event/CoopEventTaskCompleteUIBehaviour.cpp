/*
 * Celebrates a finished event task and then lets its points count. The static Set passes the task
 * to the registry's window, where SetTask stores it, fills the controls and shows the window; the
 * window's ShowAction then starts two independent timers, one for the point's flight and one for
 * the hide. Both the landing of the point and the case with nowhere to fly end in OnPointLanded,
 * which marks the task and refreshes whatever displays it. The delayed steps reach the window
 * through a handle they test first, and the landing needs only the task, so it does not depend on
 * this window still being there.
 */
#include "src/coop/event/CoopEventTaskCompleteUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventData.h"
#include "src/coop/event/CoopEventDerbyPanelUIBehaviour.h"
#include "src/coop/event/CoopEventTask.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Vector2;
using engine::kWhite;
constexpr Vector2 kCompletePanelSize{760.0f, 560.0f};

// The sprite is looked up only for a picture that is shown, so a caller may pass an empty name for
// a hidden one.
void ShowGoal(engine::Image* image, bool shown, const std::string& sprite) {
    BuiltInLook::SetShown(image, shown);
    if (shown) {
        CoopEventTaskIconUIBehaviour::ShowGoalIcon(image, sprite);
    }
}

}  // namespace

// Null when there is no UIManager, when its entry is empty, or when the window's object lacks this
// component; Set then drops the task silently.
CoopEventTaskCompleteUIBehaviour* CoopEventTaskCompleteUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->coopEventTaskCompleteUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<CoopEventTaskCompleteUIBehaviour>() : nullptr;
}

void CoopEventTaskCompleteUIBehaviour::Set(const std::shared_ptr<CoopEventBehaviour::EventTask>& task) {
    if (CoopEventTaskCompleteUIBehaviour* window = Current()) {
        window->SetTask(task);
    }
}

void CoopEventTaskCompleteUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    BuildLook();
}

void CoopEventTaskCompleteUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    BuildLook();
    const engine::Ref<CoopEventTaskCompleteUIBehaviour> self(this);
    // The timers hang on the window's own show event, not on SetTask, so they also start when
    // something else shows the window.
    m_ShowAction = window.ShowAction.Subscribe([self] {
        if (CoopEventTaskCompleteUIBehaviour* w = self.Get()) w->OnStartShow();
    });
}

void CoopEventTaskCompleteUIBehaviour::BuildLook() {
    // pointsText is the last control created, so once it is set the whole look exists. This makes
    // repeated calls harmless: PreInitialize, Initialize and SetTask each call this without
    // knowing which came first.
    if (pointsText) {
        return;
    }
    engine::GameObject* body = gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& root = body != nullptr ? *body : gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(root, "Panel", {0.0f, 0.0f}, kCompletePanelSize);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 200.0f}, {680.0f, 90.0f}, 44, BuiltInLook::kTitleInk);
    // The single picture and the middle one of the three share the same centre. SetTask shows the
    // first for exactly one goal and the others for more than one, so they never appear together.
    taskImage = BuiltInLook::Image(panel, "TaskImage", {0.0f, 20.0f}, {200.0f, 200.0f}, kWhite);
    taskTriple1Image = BuiltInLook::Image(panel, "TaskTriple1", {-200.0f, 20.0f}, {160.0f, 160.0f}, kWhite);
    taskTriple2Image = BuiltInLook::Image(panel, "TaskTriple2", {0.0f, 20.0f}, {160.0f, 160.0f}, kWhite);
    taskTriple3Image = BuiltInLook::Image(panel, "TaskTriple3", {200.0f, 20.0f}, {160.0f, 160.0f}, kWhite);
    pointsImage = BuiltInLook::Image(panel, "PointsImage", {-90.0f, -180.0f}, {96.0f, 96.0f}, kWhite);
    BuiltInLook::SetIcon(pointsImage.Get(), kPointIcon);
    pointsText = BuiltInLook::AddText(panel, "Points", {60.0f, -180.0f}, {260.0f, 80.0f}, 56, BuiltInLook::kTitleInk);
}

void CoopEventTaskCompleteUIBehaviour::SetTask(const std::shared_ptr<CoopEventBehaviour::EventTask>& task) {
    // Stored before the null test: a null task clears the kept one, but neither refills the window
    // nor opens it.
    currentTask = task;
    if (!task) {
        return;
    }
    BuildLook();
    const auto& goals = task->subtaskList;
    const std::size_t count = goals.size();
    // The count is tested before goals[0] is read, because a task may have no goals; then all four
    // pictures stay hidden and only the texts are filled.
    ShowGoal(taskImage.Get(), count == 1, count == 1 ? goals[0].spriteName : std::string());
    // Two goals show the triple view with its third picture hidden; more
    // than three show the first three.
    engine::Image* triples[] = {taskTriple1Image.Get(), taskTriple2Image.Get(), taskTriple3Image.Get()};
    for (std::size_t i = 0; i < 3; ++i) {
        ShowGoal(triples[i], count > 1 && i < count, count > 1 && i < count ? goals[i].spriteName : std::string());
    }
    BuiltInLook::SetText(descriptionText.Get(), LocalizationManager::GetText("COOP_EVENT_COMPLETE_TASK_WINDOW_DESCRIPTION"));
    BuiltInLook::SetText(pointsText.Get(),
                         LocalizationManager::GetText("COOP_EVENT_COMPLETE_TASK_WINDOW_POINTS_TEXT", task->rewardPoints));
    // The fallback serves a call that comes before PreInitialize has set baseUI. Showing comes
    // last, after the pictures and texts are in place.
    if (BaseUIBehaviour* window = baseUI ? baseUI.Get() : GetComponent<BaseUIBehaviour>()) {
        window->Show();
    }
}

void CoopEventTaskCompleteUIBehaviour::OnStartShow() {
    // On the application's root object: the hide and the flight still come
    // when the event window closes meanwhile.
    MainManager* main = MainManager::Singleton();
    if (main == nullptr) {
        return;
    }
    const engine::Ref<CoopEventTaskCompleteUIBehaviour> self(this);
    main->StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (CoopEventTaskCompleteUIBehaviour* w = self.Get(); w != nullptr && w->baseUI) w->baseUI->Hide();
        },
        kHideDelay));
    // Scheduled second but due first: the point leaves at 0.5 seconds, 2.5 seconds before the
    // hide.
    main->StartRoutine(MainManager::DelayedInvoke(
        [self] {
            if (CoopEventTaskCompleteUIBehaviour* w = self.Get()) w->StartAnimate();
        },
        kFlightDelay));
}

void CoopEventTaskCompleteUIBehaviour::StartAnimate() {
    UIManager* ui = UIManager::Singleton();
    HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr;
    CoopEventUIBehaviour* event = CoopEventUIBehaviour::Current();
    engine::RectTransform* from = pointsImage ? &pointsImage->rectTransform() : nullptr;
    engine::RectTransform* to = event != nullptr && event->pointsImage ? &event->pointsImage->rectTransform() : nullptr;
    // A copy of the pointer, so that a task set while the point is in flight cannot take the place
    // of the one being celebrated.
    const std::shared_ptr<CoopEventBehaviour::EventTask> task = currentTask;
    if (hud == nullptr || from == nullptr || to == nullptr) {
        // Nowhere to fly: the points count as shown all the same.
        OnPointLanded(task);
        return;
    }
    hud->InstateMovingBase(kPointIcon, from, to, true, false, true, [task] { OnPointLanded(task); }, {1.0f, 1.0f},
                           true, 1.0f);
}

void CoopEventTaskCompleteUIBehaviour::OnPointLanded(const std::shared_ptr<CoopEventBehaviour::EventTask>& task) {
    // The mark is set before the refreshes below, so they already find the task counted;
    // CoopEventTaskComplexIconUIBehaviour, for one, no longer shows a task that carries it.
    if (task) {
        task->isAnimatedAddPoints = true;
    }
    if (CoopEventUIBehaviour* event = CoopEventUIBehaviour::Current()) {
        if (CoopEventDerbyPanelUIBehaviour* race = event->derbyPanel.Get();
            race != nullptr && race->gameObject().activeInHierarchy()) {
            race->CheckAnimate();
        }
        event->UpdateEventPanel();
        if (CoopEventTaskListPanelUIBehaviour* board = event->taskListPanel.Get()) {
            board->Set();
        }
    }
    // Outside the event window's block on purpose: the record checks its current task even when
    // that window is not there.
    if (const auto& record = CoopEventBehaviour::data) {
        record->CheckCurrentTask();
    }
}
