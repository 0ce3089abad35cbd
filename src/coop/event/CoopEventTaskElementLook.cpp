/*
 * Builds a task board cell entirely in code. Build creates and places the object, and BuildOn,
 * which also works on an existing object, adds the cell component, frame, card, tap handling and
 * five looks stacked in the same place. Each look is a child panel that starts hidden, and its
 * controls are stored in the fields of CoopEventTaskElementUIBehaviour, which is left to choose
 * the look and fill in the values. No task is read here: fixed captions and icons are set while
 * building, but points, times, names and prices stay unset.
 */
#include "src/coop/event/CoopEventTaskElementLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/coop/event/CoopEventTaskElementUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using engine::Vector2;
using TaskCellLook = CoopEventTaskElementLook;
using Cell = CoopEventTaskElementUIBehaviour;
using engine::kWhite;
// The frame's two colours, for the normal and the selected cell; both go to ColourStates in
// BuildOn.
constexpr engine::Color kFrame{0.72f, 0.56f, 0.36f, 1.0f};
constexpr engine::Color kFrameSelected{1.0f, 0.86f, 0.0f, 1.0f};
constexpr engine::Color kOwnWash{0.62f, 0.84f, 0.50f, 1.0f};
constexpr engine::Color kMemberWash{0.66f, 0.78f, 0.92f, 1.0f};
constexpr engine::Color kWaitWash{0.80f, 0.76f, 0.70f, 1.0f};
// The only wash with an alpha below 1, so a little of the card shows through.
constexpr engine::Color kRemovedWash{0.55f, 0.52f, 0.50f, 0.92f};
constexpr engine::Color kBadge{0.80f, 0.45f, 0.08f, 1.0f};
constexpr engine::Color kApprove{0.95f, 0.55f, 0.15f, 1.0f};

// Heights measured from the cell's centre, upwards positive, and shared by several looks: changing
// one moves the pictures or the bottom line in each look that uses it.
constexpr float kPictureY = 28.0f;
constexpr float kLineY = -78.0f;

// A look's panel over the card, hidden until the cell shows it; `wash`
// tints the card for the looks that are not a free task.
engine::GameObject* LookPanel(engine::GameObject& root, const std::string& name, const engine::Color* wash) {
    engine::GameObject* panel = root.CreateChild(name);
    BuiltInLook::Place(*panel, {0.0f, 0.0f}, TaskCellLook::kCellSize);
    if (wash != nullptr) {
        // The 16 units less than the cell leave 8 on each side, the same inset as the card, so the
        // frame and its selection colour stay visible around the wash.
        BuiltInLook::Image(*panel, "Wash", {0.0f, 0.0f},
                           {TaskCellLook::kCellSize.x - 16.0f, TaskCellLook::kCellSize.y - 16.0f}, *wash);
    }
    // All looks cover the same area, so each starts switched off; otherwise a new cell would show
    // five at once.
    panel->SetActive(false);
    return panel;
}

// The goal pictures: one large, or three in a row.
void Pictures(engine::GameObject& panel, engine::Ref<engine::Image>& single, engine::Ref<engine::Image>& triple1,
              engine::Ref<engine::Image>& triple2, engine::Ref<engine::Image>& triple3) {
    // The large picture and the middle small one share a centre, so only one of the two sets
    // should be shown at a time. The small ones are 86 wide and stand 92 apart, which leaves gaps
    // of 6 and a row from -135 to 135.
    single = BuiltInLook::Image(panel, "Goal", {0.0f, kPictureY}, {130.0f, 130.0f}, kWhite);
    triple1 = BuiltInLook::Image(panel, "Goal1", {-92.0f, kPictureY}, {86.0f, 86.0f}, kWhite);
    triple2 = BuiltInLook::Image(panel, "Goal2", {0.0f, kPictureY}, {86.0f, 86.0f}, kWhite);
    triple3 = BuiltInLook::Image(panel, "Goal3", {92.0f, kPictureY}, {86.0f, 86.0f}, kWhite);
}

// The points the task brings: the event's point mark and the number.
engine::Text* Points(engine::GameObject& panel, float x) {
    // x is the reference point of the pair: the mark is centred 40 to its left and the number 22
    // to its right. With x = -80 they stand at -120 and -58, with x = 0 at -40 and 22.
    engine::Image* mark = BuiltInLook::Image(panel, "PointIcon", {x - 40.0f, kLineY}, {46.0f, 46.0f}, kWhite);
    BuiltInLook::SetIcon(mark, "ui_icon_coop_event_point");
    return BuiltInLook::AddText(panel, "Points", {x + 22.0f, kLineY}, {76.0f, 46.0f}, 34, BuiltInLook::kTitleInk);
}

void FreeLook(engine::GameObject& root, Cell& cell) {
    engine::GameObject* panel = LookPanel(root, "ActiveTaskPanel", nullptr);
    cell.activeTaskPanel = panel;
    Pictures(*panel, cell.activeTaskImage, cell.activeTaskTriple1Image, cell.activeTaskTriple2Image,
             cell.activeTaskTriple3Image);
    cell.activeTaskPointText = Points(*panel, 0.0f);
}

void OwnLook(engine::GameObject& root, Cell& cell) {
    engine::GameObject* panel = LookPanel(root, "MyTaskPanel", &kOwnWash);
    cell.myTaskPanel = panel;
    Pictures(*panel, cell.myTaskImage, cell.myTaskTriple1Image, cell.myTaskTriple2Image, cell.myTaskTriple3Image);
    // Moved left by 80 to make room on the same line for the clock and the remaining time, which
    // the free look does not have.
    cell.myTaskPointText = Points(*panel, -80.0f);
    engine::Image* clock = BuiltInLook::Image(*panel, "Clock", {-6.0f, kLineY}, {40.0f, 40.0f}, kWhite);
    BuiltInLook::SetIcon(clock, "ui_clock");
    cell.myTaskTimeText =
        BuiltInLook::AddText(*panel, "Time", {78.0f, kLineY}, {126.0f, 46.0f}, 30, BuiltInLook::kInk);
}

void MemberLook(engine::GameObject& root, Cell& cell) {
    engine::GameObject* panel = LookPanel(root, "TheirTaskPanel", &kMemberWash);
    cell.theirTaskPanel = panel;
    engine::GameObject* avatar = panel->CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.0f, kPictureY}, {116.0f, 116.0f});
    // A RawImage, unlike the goal pictures, which are Image controls showing icons; it gets no
    // texture here.
    cell.theirTaskImage = avatar->AddComponent<engine::RawImage>();
    cell.theirTaskUserNameText =
        BuiltInLook::AddText(*panel, "Name", {0.0f, kLineY}, {270.0f, 46.0f}, 32, BuiltInLook::kTitleInk);
    engine::Image* badge = BuiltInLook::Image(*panel, "Level", {96.0f, kPictureY + 46.0f}, {58.0f, 58.0f}, kBadge);
    // A child of the badge and not of the panel, so the number stays centred when the badge is
    // moved.
    cell.theirTaskUserLevelText = BuiltInLook::AddText(badge->gameObject(), "Value", {0.0f, 0.0f}, {52.0f, 44.0f}, 30,
                                                       kWhite);
}

void WaitingLook(engine::GameObject& root, Cell& cell) {
    engine::GameObject* panel = LookPanel(root, "CanceledTaskPanel", &kWaitWash);
    cell.canceledTaskPanel = panel;
    // Looked up once, while the cell is built. The caption has no field in the cell, so the text
    // stays as it was in the language of that moment.
    BuiltInLook::SetText(BuiltInLook::AddText(*panel, "Caption", {0.0f, 76.0f}, {260.0f, 40.0f}, 28,
                                              BuiltInLook::kInk),
                         LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_WAIT_TEXT"));
    engine::Image* glass = BuiltInLook::Image(*panel, "Hourglass", {-70.0f, 22.0f}, {60.0f, 60.0f}, kWhite);
    BuiltInLook::SetIcon(glass, "ui_coop_event_task_wait");
    cell.canceledTaskTimeText =
        BuiltInLook::AddText(*panel, "Time", {34.0f, 22.0f}, {150.0f, 56.0f}, 40, BuiltInLook::kTitleInk);

    const Vector2 size{230.0f, 72.0f};
    BuiltInLook::StateButton speedup =
        BuiltInLook::TintedButton(*panel, "SpeedupButton", {0.0f, -66.0f}, size, BuiltInLook::kGreen);
    engine::Image* ruby = BuiltInLook::Image(speedup.button->gameObject(), "Ruby", {40.0f, 0.0f}, {44.0f, 44.0f},
                                             kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    cell.canceledTaskCostText =
        BuiltInLook::AddText(speedup.button->gameObject(), "Price", {-24.0f, 0.0f}, {90.0f, 56.0f}, 38, kWhite);
    // The approving component sits on the same object as the button it is given. Its two links,
    // button and approveObject, are both set here, before the cell receives it.
    auto* approve = speedup.button->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = speedup.button;
    // As large as the button and added after the ruby and the price, so that it covers both when
    // shown. It starts hidden and is handed over as approveObject.
    engine::Image* again = BuiltInLook::Image(speedup.button->gameObject(), "Approve", {0.0f, 0.0f}, size, kApprove);
    BuiltInLook::SetText(BuiltInLook::AddText(again->gameObject(), "Caption", {0.0f, 0.0f}, {210.0f, 56.0f}, 28,
                                              kWhite),
                         LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_SPEEDUP_APPROVE"));
    again->gameObject().SetActive(false);
    approve->approveObject = &again->gameObject();
    // The cell keeps the RubyApproveBehaviour and not the plain button, so code that wants the
    // speedup tap has to go through this component.
    cell.rubyApproveSpeedupButton = approve;
}

// Despite the name of its field and panel, this look tells that the task was removed. Its icon and
// caption are fixed, so the cell keeps a handle to the panel alone.
void RemovedLook(engine::GameObject& root, Cell& cell) {
    engine::GameObject* panel = LookPanel(root, "LoadingTaskPanel", &kRemovedWash);
    cell.loadingTaskPanel = panel;
    engine::Image* note = BuiltInLook::Image(*panel, "Removed", {0.0f, 24.0f}, {100.0f, 100.0f}, kWhite);
    BuiltInLook::SetIcon(note, "ui_coop_event_task_removed");
    BuiltInLook::SetText(BuiltInLook::AddText(*panel, "Caption", {0.0f, kLineY}, {260.0f, 46.0f}, 32, kWhite),
                         LocalizationManager::GetText("COOP_EVENT_WINDOW_TASK_LIST_PANEL_NODE_TASK_REMOVED_TEXT"));
}

}  // namespace

// Returns the object, not the component that BuildOn returns; a caller that needs the cell gets it
// from the object.
engine::GameObject* CoopEventTaskElementLook::Build(engine::GameObject& parent) {
    engine::GameObject* root = parent.CreateChild("TaskCell");
    // Rows stand from the content's top left corner, placed by their centre.
    Place(*root, {0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, kCellSize);
    BuildOn(*root);
    return root;
}

CoopEventTaskElementUIBehaviour* CoopEventTaskElementLook::BuildOn(engine::GameObject& root) {
    // Added first because the look builders below write their controls into its fields.
    auto* cell = root.AddComponent<CoopEventTaskElementUIBehaviour>();
    // The frame carries the selection mark; the state graphic over the card
    // takes the taps of the whole cell.
    engine::Image* frame = Image(root, "Frame", {0.0f, 0.0f}, kCellSize, kFrame);
    // Smaller than the frame by 8 on each side; that rim is all that remains visible of the frame
    // and shows the selection.
    Image(root, "Card", {0.0f, 0.0f}, {kCellSize.x - 16.0f, kCellSize.y - 16.0f}, kPaper);
    // The state graphic must exist before the button, since the two refer to each other: it is the
    // button's target graphic, and the button is its selectable. The cell keeps both.
    TargetUIBehaviour* mark = ColourStates(root, *frame, kFrame, kFrameSelected);
    auto* tap = root.AddComponent<engine::Button>();
    tap->SetTargetGraphic(mark);
    mark->selectable = tap;
    cell->targetUI = mark;
    cell->taskButton = tap;
    // The looks follow the frame, the card and the tap graphic, so their panels lie on top,
    // including the waiting look's own speedup button.
    FreeLook(root, *cell);
    OwnLook(root, *cell);
    MemberLook(root, *cell);
    WaitingLook(root, *cell);
    RemovedLook(root, *cell);
    return cell;
}
