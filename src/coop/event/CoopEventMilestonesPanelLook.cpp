/*
 * Builds the object tree of the milestones tab in code and hands the finished parts to the
 * behaviours that drive them. Build makes the tab component first, because the column factory
 * given to the scroll list needs its pointer; the list then gets its columns from Column, which
 * fills each with slots through BuildSlot, and a slot stacks its state visuals through Visual.
 * Nothing here reads event data: visuals and the shuffle button start hidden, and the behaviours
 * switch them on later. Build has to run before the tab's Initialize, which uses the button
 * references stored here.
 */
#include "src/coop/event/CoopEventMilestonesPanelLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/coop/event/CoopEventHelpers.h"
#include "src/coop/event/CoopEventMilestoneElementUIBehaviour.h"
#include "src/coop/event/CoopEventMilestoneRewardElementUIBehaviour.h"
#include "src/coop/event/CoopEventMilestonesPanelUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using coop_event::kAreaY;
using coop_event::kClear;
using engine::Vector2;
using MilestonesLook = CoopEventMilestonesPanelLook;
using engine::kWhite;
// The face colours tell the slot states apart; they go to Visual as the plate's tint, while
// kColumnPaper tints the sheet behind the slots.
constexpr engine::Color kLocked{0.55f, 0.52f, 0.48f, 1.0f};
constexpr engine::Color kOpen{0.86f, 0.80f, 0.66f, 1.0f};
constexpr engine::Color kActive{0.98f, 0.80f, 0.30f, 1.0f};
constexpr engine::Color kTaken{0.52f, 0.78f, 0.42f, 1.0f};
constexpr engine::Color kWait{0.62f, 0.74f, 0.86f, 1.0f};
constexpr engine::Color kColumnPaper{0.93f, 0.84f, 0.66f, 1.0f};

// One visual of a slot: its face, and the item's picture and amount when
// the state shows the item.
engine::GameObject* Visual(engine::GameObject& slot, const std::string& name, engine::Color face,
                           engine::Ref<engine::Image>* picture, engine::Ref<engine::Text>* count) {
    // The plate is as large as the slot and sits at its centre, so the visuals of one slot lie
    // exactly on top of each other and only one should be active at a time.
    engine::Image* plate = BuiltInLook::Image(slot, name, {0.0f, 0.0f}, MilestonesLook::kSlot, face);
    // Picture and count are optional outputs: the locked visual passes null for both, so it shows
    // no item at all.
    if (picture != nullptr) {
        *picture = BuiltInLook::Image(plate->gameObject(), "Item", {-50.0f, 0.0f}, {96.0f, 96.0f}, kWhite);
    }
    if (count != nullptr) {
        *count = BuiltInLook::AddText(plate->gameObject(), "Count", {58.0f, 0.0f}, {110.0f, 60.0f}, 38,
                                      BuiltInLook::kInk);
    }
    // A visual starts switched off, so a freshly built slot shows nothing until a state is applied
    // to it.
    plate->gameObject().SetActive(false);
    return &plate->gameObject();
}

// Slots are stacked downwards by index: the centres come out at y 110, -40 and -190 for i = 0, 1
// and 2. With a slot height of 130 the step of 150 leaves a gap of 20, and the lowest edge, -190 -
// 65 = -255, still lies inside the column's half height of 270. A fourth slot would need a taller
// column or a smaller step.
void BuildSlot(engine::GameObject& column, int i) {
    engine::Image* root =
        BuiltInLook::Image(column, "Slot" + std::to_string(i),
                           {0.0f, 110.0f - 150.0f * static_cast<float>(i)}, MilestonesLook::kSlot, kClear);
    engine::GameObject& object = root->gameObject();
    auto* slot = object.AddComponent<CoopEventMilestoneRewardElementUIBehaviour>();
    engine::GameObject* locked = Visual(object, "Locked", kLocked, nullptr, nullptr);
    engine::Image* lock = BuiltInLook::Image(*locked, "Lock", {0.0f, 0.0f}, {72.0f, 72.0f}, kWhite);
    BuiltInLook::SetIcon(lock, "ui_coop_event_milestone_lock");
    slot->lockedPanel = locked;
    slot->unlockedPanel = Visual(object, "Unlocked", kOpen, &slot->unlockedItemImage, &slot->unlockedCountText);
    slot->activePanel = Visual(object, "Active", kActive, &slot->activeItemImage, &slot->activeCountText);
    // The mark is a child of the active panel, so activePanel has to be assigned first. It has its
    // own switch, markGameObject, and starts off, which lets the active visual show with or
    // without it.
    engine::Image* mark = BuiltInLook::Image(*slot->activePanel, "Mark", {98.0f, 45.0f}, {36.0f, 36.0f},
                                             BuiltInLook::kGreen);
    mark->gameObject().SetActive(false);
    slot->markGameObject = &mark->gameObject();
    slot->collectedPanel =
        Visual(object, "Collected", kTaken, &slot->collectedItemImage, &slot->collectedCountText);
    // Unlike the mark, the tick is never switched off on its own; it appears and disappears with
    // the collected panel.
    engine::Image* tick = BuiltInLook::Image(*slot->collectedPanel, "Taken", {98.0f, 45.0f}, {40.0f, 40.0f}, kWhite);
    BuiltInLook::SetIcon(tick, "ui_coop_event_milestone_taken");
    slot->waitPanel = Visual(object, "Wait", kWait, &slot->waitItemImage, &slot->waitCountText);
    // The touch target lies over every visual: a tap picks, a hold explains.
    TargetUIBehaviour* hold = BuiltInLook::HoldableIcon(*root);
    slot->itemTargetUIBehaviour = hold;
    // The button is looked up on the touch target's own object, so tap and hold share one area.
    slot->itemButton = hold->gameObject().GetComponent<engine::Button>();
}

// Factory for one list column, called by the scroll list with the parent to build under. It only
// creates and wires the row; the points and rewards are filled in when the row is bound to a
// milestone.
engine::GameObject* Column(engine::GameObject& parent, CoopEventMilestonesPanelUIBehaviour& tab) {
    engine::GameObject* object = parent.CreateChild("Milestone");
    // Rows stand from the content's top left corner, placed by their centre.
    BuiltInLook::Place(*object, {0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, MilestonesLook::kColumn);
    engine::Image* paper =
        BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, MilestonesLook::kColumn, kColumnPaper, true);
    auto* row = object->AddComponent<CoopEventMilestoneElementUIBehaviour>();
    // The row keeps a plain pointer back to the tab, so the tab has to outlive its columns.
    row->panel = &tab;
    // The column's button sits on the paper, separate from the buttons of the slots in front of
    // it.
    row->elementButton = paper->gameObject().AddComponent<engine::Button>();
    engine::Image* flag = BuiltInLook::Image(*object, "PointIcon", {-70.0f, 220.0f}, {64.0f, 64.0f}, kWhite);
    BuiltInLook::SetIcon(flag, "ui_icon_coop_event_point");
    row->milestonePointText = BuiltInLook::AddText(*object, "Points", {30.0f, 220.0f}, {150.0f, 60.0f}, 42,
                                                   BuiltInLook::kTitleInk);
    for (int i = 0; i < MilestonesLook::kSlots; ++i) {
        BuildSlot(*object, i);
    }
    return object;
}

}  // namespace

CoopEventMilestonesPanelUIBehaviour* CoopEventMilestonesPanelLook::Build(engine::GameObject& panel) {
    auto* tab = panel.AddComponent<CoopEventMilestonesPanelUIBehaviour>();
    // The text spans x from -730 to 370 and the shuffle button below starts at 380, so widening
    // either one makes them overlap.
    tab->descriptionText = AddText(panel, "Description", {-180.0f, kAreaY + 330.0f}, {1100.0f, 110.0f}, 36, kInk);
    tab->descriptionText->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);

    // Five columns in one row is the largest layout; the tab lowers the column count for shorter
    // milestone lists. The view width of 1520 also appears as a literal in the tab's
    // ContentWidthFor, so the two have to change together.
    ScrollRectUIBehaviour& list =
        ScrollList(panel, "Rewards", {0.0f, kAreaY - 40.0f}, kListView, true, {5, 1},
                   [tab](engine::GameObject& parent) { return Column(parent, *tab); });
    tab->rewardsScrollRect = &list;

    StateButton shuffle = TintedButton(panel, "ShuffleButton", {560.0f, kAreaY + 330.0f}, {360.0f, 90.0f}, kGreen);
    tab->shuffleButton = shuffle.button;
    // The caption stays empty until the tab's Initialize sets it, and the price until the tab's
    // Set does.
    tab->shuffleButtonText = AddText(shuffle.button->gameObject(), "Caption", {-50.0f, 0.0f}, {240.0f, 70.0f}, 34,
                                     {1.0f, 1.0f, 1.0f, 1.0f});
    tab->shuffleButtonCountText = AddText(shuffle.button->gameObject(), "Price", {110.0f, 0.0f}, {60.0f, 60.0f}, 36,
                                          {1.0f, 1.0f, 1.0f, 1.0f});
    engine::Image* ruby = Image(shuffle.button->gameObject(), "Ruby", {155.0f, 0.0f}, {40.0f, 40.0f}, kWhite);
    SetIcon(ruby, "ruby");
    auto* approve = shuffle.button->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = shuffle.button;
    // The confirmation plate has the button's full size of 360 by 90 and is added after the
    // caption, price and ruby, so it covers them while it is shown. RubyApproveBehaviour gets it
    // as its approveObject.
    engine::Image* again = Image(shuffle.button->gameObject(), "Approve", {0.0f, 0.0f}, {360.0f, 90.0f},
                                 {0.95f, 0.55f, 0.15f, 1.0f});
    SetText(AddText(again->gameObject(), "Caption", {0.0f, 0.0f}, {330.0f, 70.0f}, 34, {1.0f, 1.0f, 1.0f, 1.0f}),
            LocalizationManager::GetText("COOP_EVENT_WINDOW_MILESTONE_PANEL_SHUFFLE_APPROVE"));
    again->gameObject().SetActive(false);
    approve->approveObject = &again->gameObject();
    tab->rubyApproveBehaviour = approve;
    // Hidden until CheckShuffleButton finds that a shuffle is possible, so the button does not
    // flash up before any event data is known.
    shuffle.button->gameObject().SetActive(false);
    return tab;
}
