#include "src/coop/event/CoopEventTaskListPanelLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventTaskElementLook.h"
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"
#include "src/coop/event/CoopEventTaskListPanelUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/MessageDialogOrderUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using coop_event::kAreaY;
using coop_event::kClear;
using engine::Vector2;
using TaskBoardLook = CoopEventTaskListPanelLook;
using engine::kWhite;
constexpr engine::Color kMemberCard{0.84f, 0.88f, 0.92f, 1.0f};
constexpr engine::Color kRemove{0.84f, 0.36f, 0.26f, 1.0f};
constexpr engine::Color kSkip{0.95f, 0.62f, 0.18f, 1.0f};
constexpr engine::Color kBubble{0.30f, 0.22f, 0.14f, 0.92f};
constexpr engine::Color kCurtain{0.0f, 0.0f, 0.0f, 0.45f};
constexpr float kListX = -400.0f;
constexpr float kCardX = 390.0f;
constexpr Vector2 kTaskBlock{720.0f, 470.0f};
constexpr Vector2 kButtonBlock{720.0f, 110.0f};
constexpr Vector2 kDialog{900.0f, 600.0f};

engine::RectTransform* Block(engine::GameObject& parent, const std::string& name, Vector2 size) {
    engine::GameObject* object = parent.CreateChild(name);
    return BuiltInLook::Place(*object, {0.0f, 0.0f}, size);
}

// A picture with a touch target over it: holding it opens the tooltip.
TargetUIBehaviour* Target(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    engine::Image* area = BuiltInLook::Image(parent, name, position, size, kClear, true);
    TargetUIBehaviour* target = BuiltInLook::HoldableIcon(*area);
    return target;
}

// A small panel of an icon and a value (the time, the points, the captain's
// points) that is itself the touch target, so it shows and hides whole.
TargetUIBehaviour* ValueMark(engine::GameObject& parent, const std::string& name, Vector2 position, const char* icon,
                        engine::Ref<engine::Text>& value) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, {220.0f, 80.0f});
    auto* target = object->AddComponent<TargetUIBehaviour>();
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(target);
    target->selectable = button;
    engine::Image* picture = BuiltInLook::Image(*object, "Icon", {-78.0f, 0.0f}, {60.0f, 60.0f}, kWhite);
    BuiltInLook::SetIcon(picture, icon);
    value = BuiltInLook::AddText(*object, "Value", {30.0f, 0.0f}, {150.0f, 56.0f}, 34, BuiltInLook::kInk);
    return target;
}

void BuildSingleGoal(engine::GameObject& block, CoopEventTaskListPanelUIBehaviour& board) {
    engine::RectTransform* single = Block(block, "SubtaskSingle", {720.0f, 250.0f});
    single->SetAnchoredPosition({0.0f, 50.0f});
    engine::GameObject& panel = single->gameObject();
    board.subtaskSinglePanel = &panel;
    board.myTaskImage = BuiltInLook::Image(panel, "Picture", {-220.0f, 20.0f}, {170.0f, 170.0f}, kWhite);
    board.myTaskSingleTargetUI = Target(panel, "Target", {-220.0f, 20.0f}, {170.0f, 170.0f});
    board.myTaskProgressText =
        BuiltInLook::AddText(panel, "Progress", {-220.0f, -95.0f}, {220.0f, 56.0f}, 38, BuiltInLook::kTitleInk);
    board.myTaskDescText = BuiltInLook::AddText(panel, "Description", {110.0f, 20.0f}, {420.0f, 140.0f}, 38,
                                                BuiltInLook::kInk);
    board.myTaskDescText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
}

void BuildThreeGoals(engine::GameObject& block, CoopEventTaskListPanelUIBehaviour& board) {
    engine::RectTransform* triple = Block(block, "SubtaskTriple", {720.0f, 250.0f});
    triple->SetAnchoredPosition({0.0f, 50.0f});
    engine::GameObject& panel = triple->gameObject();
    board.subtaskTriplePanel = &panel;
    engine::Ref<engine::Image>* pictures[] = {&board.myTaskTriple1Image, &board.myTaskTriple2Image,
                                              &board.myTaskTriple3Image};
    engine::Ref<engine::Text>* progress[] = {&board.myTaskTriple1ProgressText, &board.myTaskTriple2ProgressText,
                                             &board.myTaskTriple3ProgressText};
    engine::Ref<engine::Text>* descriptions[] = {&board.myTaskTriple1DescText, &board.myTaskTriple2DescText,
                                                 &board.myTaskTriple3DescText};
    engine::Ref<TargetUIBehaviour>* targets[] = {&board.myTaskTriple1TargetUI, &board.myTaskTriple2TargetUI,
                                                 &board.myTaskTriple3TargetUI};
    for (int i = 0; i < 3; ++i) {
        const float x = -240.0f + 240.0f * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        *pictures[i] = BuiltInLook::Image(panel, "Picture" + n, {x, 45.0f}, {130.0f, 130.0f}, kWhite);
        *targets[i] = Target(panel, "Target" + n, {x, 45.0f}, {130.0f, 130.0f});
        *progress[i] =
            BuiltInLook::AddText(panel, "Progress" + n, {x, -45.0f}, {200.0f, 50.0f}, 34, BuiltInLook::kTitleInk);
        *descriptions[i] =
            BuiltInLook::AddText(panel, "Description" + n, {x, -100.0f}, {220.0f, 56.0f}, 28, BuiltInLook::kInk);
        (*descriptions[i])->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    }
}

void BuildCard(engine::GameObject& tab, CoopEventTaskListPanelUIBehaviour& board) {
    engine::Image* card = BuiltInLook::Image(tab, "TaskInfoPanel", {kCardX, kAreaY - 26.0f}, TaskBoardLook::kCardSize,
                                             BuiltInLook::kPaper, true);
    engine::GameObject& panel = card->gameObject();
    board.taskInfoPanel = &panel;
    engine::Image* other = BuiltInLook::Image(panel, "Background", {0.0f, 0.0f}, TaskBoardLook::kCardSize, kMemberCard);
    board.taskInfoBackground = &other->gameObject();

    engine::RectTransform* task = Block(panel, "TaskParentPanel", kTaskBlock);
    board.taskParentPanel = task;
    board.positionTaskPanel = {Vector2{0.0f, 100.0f}, Vector2{0.0f, 80.0f}};
    engine::GameObject& block = task->gameObject();
    board.myTaskText = BuiltInLook::AddText(block, "Title", {0.0f, 205.0f}, {680.0f, 50.0f}, 36, BuiltInLook::kTitleInk);
    BuildSingleGoal(block, board);
    BuildThreeGoals(block, board);
    board.myTaskTimePanelTargetUI = ValueMark(block, "TimePanel", {-240.0f, -160.0f}, "ui_coop_task_board_time",
                                         board.myTaskTimeText);
    board.myTaskPointsPanelTargetUI = ValueMark(block, "PointsPanel", {0.0f, -160.0f}, "ui_icon_coop_event_point",
                                           board.myTaskPointText);
    board.myTaskCaptainPointsPanelTargetUI = ValueMark(block, "CaptainPointsPanel", {240.0f, -160.0f},
                                                  "ui_coop_task_board_captain", board.myCaptainPointText);

    engine::RectTransform* buttons = Block(panel, "ButtonParentPanel", kButtonBlock);
    board.buttonParentPanel = buttons;
    board.positionButtonsPanel = {Vector2{0.0f, -270.0f}, Vector2{0.0f, -285.0f}};
    engine::GameObject& row = buttons->gameObject();
    board.acceptTaskButton = BuiltInLook::CaptionedButton(row, "TakeButton", {-170.0f, 0.0f}, {320.0f, 96.0f},
                                                          BuiltInLook::kGreen, 38);
    BuiltInLook::StateButton remove = BuiltInLook::TintedButton(row, "RemoveButton", {190.0f, 0.0f}, {120.0f, 96.0f}, kRemove);
    engine::Image* cross = BuiltInLook::Image(remove.button->gameObject(), "Icon", {0.0f, 0.0f}, {64.0f, 64.0f}, kWhite);
    BuiltInLook::SetIcon(cross, "ui_coop_task_board_remove");
    board.removeTaskButton = remove.button;
    board.buyNewTaskButton = BuiltInLook::CaptionedButton(row, "BuyNewTaskButton", {-170.0f, 0.0f}, {320.0f, 96.0f},
                                                          kSkip, 34);
    board.buyNewTaskButton->gameObject().SetActive(false);
}

void BuildList(engine::GameObject& tab, CoopEventTaskListPanelUIBehaviour& board) {
    const Vector2 where{kListX, kAreaY - 35.0f};
    engine::GameObject* container = tab.CreateChild("ListContainer");
    BuiltInLook::Place(*container, where, TaskBoardLook::kListView);
    board.listContainer = container;
    // Two columns of cells, three rows in view.
    board.tasksScrollRect = &BuiltInLook::ScrollList(*container, "Tasks", {0.0f, 0.0f}, TaskBoardLook::kListView, false,
                                                     {2, 3}, CoopEventTaskElementLook::Build);
    engine::Image* empty = BuiltInLook::Image(tab, "WaitList", where, TaskBoardLook::kListView, BuiltInLook::kPaper);
    engine::Image* anchor = BuiltInLook::Image(empty->gameObject(), "Icon", {0.0f, 60.0f}, {160.0f, 160.0f}, kWhite);
    BuiltInLook::SetIcon(anchor, "ui_coop_task_board_empty");
    BuiltInLook::SetText(BuiltInLook::AddText(empty->gameObject(), "Text", {0.0f, -90.0f}, {620.0f, 70.0f}, 38,
                                              BuiltInLook::kTitleInk),
                         LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_EMPTY_TEXT"));
    board.waitListImage = &empty->gameObject();
    empty->gameObject().SetActive(false);
}

void BuildCounters(engine::GameObject& tab, CoopEventTaskListPanelUIBehaviour& board) {
    const Vector2 where{kListX, kAreaY + 340.0f};
    board.availableTasksText = BuiltInLook::AddText(tab, "AvailableTasks", where, {640.0f, 60.0f}, 40,
                                                    BuiltInLook::kTitleInk);
    engine::GameObject* daily = tab.CreateChild("DailyTaskPanel");
    BuiltInLook::Place(*daily, where, {640.0f, 80.0f});
    board.dailyTaskPanel = daily;
    board.availableDailyTasksText = BuiltInLook::AddText(*daily, "Count", {-50.0f, 0.0f}, {440.0f, 60.0f}, 40,
                                                         BuiltInLook::kTitleInk);
    engine::Image* clock = BuiltInLook::Image(*daily, "HintButton", {250.0f, 0.0f}, {72.0f, 72.0f}, kWhite, true);
    BuiltInLook::SetIcon(clock, "ui_coop_task_board_daily");
    TargetUIBehaviour* touch = BuiltInLook::HoldableIcon(*clock);
    touch->hintDelay = 0.0f;
    board.dailyTaskHintTargetUI = touch;
    engine::Image* bubble = BuiltInLook::Image(*daily, "HintPanel", {150.0f, -115.0f}, {400.0f, 130.0f}, kBubble);
    board.dailyTaskHintPanel = &bubble->gameObject();
    board.dailyTaskHintText = BuiltInLook::AddText(bubble->gameObject(), "Text", {0.0f, 28.0f}, {370.0f, 50.0f}, 32,
                                                   kWhite);
    board.dailyTaskHintTimeText = BuiltInLook::AddText(bubble->gameObject(), "Time", {0.0f, -30.0f},
                                                       {370.0f, 50.0f}, 38, kWhite);
    bubble->gameObject().SetActive(false);
    daily->SetActive(false);
}

void BuildCancelWait(engine::GameObject& tab, CoopEventTaskListPanelUIBehaviour& board) {
    board.pickTaskText = BuiltInLook::AddText(tab, "PickTaskText", {kCardX, kAreaY + 150.0f}, {720.0f, 80.0f}, 42,
                                              BuiltInLook::kTitleInk);
    board.cancelTimeText = BuiltInLook::AddText(tab, "CancelTimeText", {kCardX, kAreaY + 40.0f}, {720.0f, 70.0f},
                                                40, BuiltInLook::kInk);
    board.cancelTimeText->gameObject().SetActive(false);
    BuiltInLook::StateButton skip = BuiltInLook::TintedButton(tab, "SpeedupCancelButton", {kCardX, kAreaY - 90.0f},
                                                 {420.0f, 100.0f}, kSkip);
    BuiltInLook::AddText(skip.button->gameObject(), "Caption", {-30.0f, 0.0f}, {320.0f, 76.0f}, 38, kWhite);
    engine::Image* ruby = BuiltInLook::Image(skip.button->gameObject(), "Ruby", {165.0f, 0.0f}, {54.0f, 54.0f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    board.speedupCancelButton = skip.button;
    skip.button->gameObject().SetActive(false);
}

void BuildOrderDialog(engine::GameObject& tab, CoopEventTaskListPanelUIBehaviour& board) {
    engine::Image* curtain = BuiltInLook::Image(tab, "OrderCurtain", {0.0f, kAreaY}, {1600.0f, 800.0f}, kCurtain, true);
    curtain->gameObject().SetActive(false);
    engine::GameObject* object = tab.CreateChild("OrderDialog");
    BuiltInLook::Place(*object, {0.0f, kAreaY}, kDialog);
    auto* dialog = object->AddComponent<MessageDialogOrderUIBehaviour>();
    dialog->baseUI = object->AddComponent<BaseUIBehaviour>();
    dialog->overPanel = &curtain->gameObject();
    BuiltInLook::Image(*object, "Card", {0.0f, 0.0f}, kDialog, BuiltInLook::kParchment, true);
    dialog->headerText =
        BuiltInLook::AddText(*object, "Header", {0.0f, 240.0f}, {780.0f, 70.0f}, 46, BuiltInLook::kTitleInk);
    dialog->descriptionText =
        BuiltInLook::AddText(*object, "Description", {0.0f, 160.0f}, {800.0f, 70.0f}, 44, BuiltInLook::kInk);
    engine::GameObject* cell = object->CreateChild("Task");
    BuiltInLook::Place(*cell, {0.0f, -20.0f}, CoopEventTaskElementLook::kCellSize);
    dialog->taskUI = CoopEventTaskElementLook::BuildOn(*cell);
    dialog->okButton =
        BuiltInLook::CaptionedButton(*object, "OkButton", {0.0f, -220.0f}, {360.0f, 100.0f}, BuiltInLook::kGreen, 40);
    dialog->backButton = BuiltInLook::CaptionedButton(*object, "BackButton", {kDialog.x * 0.5f - 50.0f,
                                                                              kDialog.y * 0.5f - 50.0f},
                                                      {76.0f, 76.0f}, kRemove, 40);
    BuiltInLook::SetText(dialog->backButton->gameObject().GetComponentInChildren<engine::Text>(true), "X");
    dialog->backButton2 = curtain->gameObject().AddComponent<engine::Button>();
    dialog->coopPanel = &board;
    board.orderDialog = dialog;
    object->SetActive(false);
}

}  // namespace

CoopEventTaskListPanelUIBehaviour* CoopEventTaskListPanelLook::Build(engine::GameObject& panel) {
    auto* board = panel.AddComponent<CoopEventTaskListPanelUIBehaviour>();
    BuildList(panel, *board);
    BuildCard(panel, *board);
    BuildCancelWait(panel, *board);
    // Over the list: the daily hint's bubble hangs below its counter.
    BuildCounters(panel, *board);
    BuildOrderDialog(panel, *board);
    return board;
}
