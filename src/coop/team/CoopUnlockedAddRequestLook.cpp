/*
 * Builds the request tab from code-made controls and stores the ones the tab drives in the tab
 * component's fields. Build lays things out downward from one top coordinate: list tabs and time
 * text, then the scrolling row, then the chosen item's card; the back button is placed from the
 * panel's height instead. ListTab and ItemRow make the repeated pieces, and ItemRow is handed to
 * ScrollList as the maker of its rows. No clicks are wired here; the tab component subscribes to
 * the buttons in its own Initialize.
 */
#include "src/coop/team/CoopUnlockedAddRequestLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopUnlockedAddRequestElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/coop/team/CoopUnlockedWindowLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace {

using engine::Vector2;
using AddRequestLook = CoopUnlockedAddRequestLook;
using engine::kWhite;
constexpr float kIconSide = 120.0f;

// A list tab: its face brightens while its list shows.
engine::Button* ListTab(engine::GameObject& parent, const std::string& name, Vector2 position) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, AddRequestLook::kListTabSize);
    engine::Image* face = BuiltInLook::Image(*object, "Face", {0.0f, 0.0f}, AddRequestLook::kListTabSize, kWhite, true);
    // The colour states become the button's target graphic, and the tab's selectedTab setter casts
    // that graphic back to TargetUIBehaviour to switch it between Normal and Selected. With
    // another kind of graphic the cast would give null and the tab would not brighten.
    TargetUIBehaviour* target = BuiltInLook::ColourStates(*object, *face, CoopUnlockedWindowLook::kTab,
                                                          CoopUnlockedWindowLook::kTabSelected);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(target);
    target->selectable = button;
    BuiltInLook::AddText(*object, "Caption", {0.0f, 0.0f},
                         {AddRequestLook::kListTabSize.x - 20.0f, AddRequestLook::kListTabSize.y - 12.0f}, 32,
                         BuiltInLook::kInk);
    return button;
}

// Makes one row object for the list. When the count cell has an icon, the icon is made holdable
// and the cell is pointed at that target and its button. The size is the pitch and view height
// less a gap: 175 - 12 = 163 wide and 250 - 14 = 236 high.
engine::GameObject* ItemRow(engine::GameObject& holder) {
    const Vector2 size{AddRequestLook::kCellPitch - 12.0f, AddRequestLook::kListView.y - 14.0f};
    engine::GameObject* object = holder.CreateChild("Item");
    BuiltInLook::Place(*object, {0.0f, 1.0f}, {0.0f, 0.0f}, size);
    auto* row = object->AddComponent<CoopUnlockedAddRequestElementUIBehaviour>();
    BuiltInLook::Image(*object, "Paper", {0.0f, 0.0f}, size, BuiltInLook::kPaper);
    ItemCountElementUIBehaviour* cell = BuiltInLook::ItemCountCell(*object, "Cell", {0.0f, 0.0f}, kIconSide, 34);
    cell->muteX = true;
    if (engine::Image* icon = cell->itemImage.Get()) {
        TargetUIBehaviour* hold = BuiltInLook::HoldableIcon(*icon);
        cell->itemTargetUIBehaviour = hold;
        cell->itemButton = hold->gameObject().GetComponent<engine::Button>();
    }
    row->itemCountUI = cell;
    return object;
}

}  // namespace

void CoopUnlockedAddRequestLook::Build(engine::GameObject& panel, CoopUnlockedAddRequestUIBehaviour& tab) {
    const float top = 250.0f;
    tab.siloButton = ListTab(panel, "SiloTab", {-600.0f, top - 50.0f});
    tab.barnButton = ListTab(panel, "BarnTab", {-345.0f, top - 50.0f});
    tab.timeText = AddText(panel, "Time", {380.0f, top - 50.0f}, {700.0f, 60.0f}, 34, kTitleInk);
    // Adding 0.5 before the cut to int rounds to the nearest whole column, so a quotient a hair
    // under 8 does not drop to 7: 1400 / 175 + 0.5 = 8.5, which gives 8.
    const int columns = static_cast<int>(kListView.x / kCellPitch + 0.5f);
    ScrollRectUIBehaviour& list = ScrollList(panel, "Items", {0.0f, top - 240.0f}, kListView, true, {columns, 1},
                                             ItemRow);
    tab.mainScrollRect = &list;

    const Vector2 card{1400.0f, 230.0f};
    const float cardY = top - 520.0f;
    engine::Image* paper = Image(panel, "Selected", {0.0f, cardY}, card, kPaper);
    engine::GameObject& chosen = paper->gameObject();
    tab.itemImage = Image(chosen, "Icon", {-590.0f, 0.0f}, {160.0f, 160.0f}, kWhite);
    tab.itemName = AddText(chosen, "Name", {-190.0f, 30.0f}, {560.0f, 64.0f}, 44, kTitleInk);
    tab.itemCount = AddText(chosen, "Count", {-190.0f, -45.0f}, {560.0f, 60.0f}, 40, kInk);
    // Both request buttons take the same spot and size on the card, since the tab's Refresh shows
    // one of them at a time, by whether the price is above zero.
    tab.requestButton =
        BuiltInLook::CaptionedButton(chosen, "RequestButton", {470.0f, 0.0f}, {380.0f, 100.0f}, kGreen, 36);
    tab.requestForRubyButton = BuiltInLook::CaptionedButton(
        chosen, "RequestForRubyButton", {470.0f, 0.0f}, {380.0f, 100.0f}, CoopUnlockedWindowLook::kBlue, 40);
    // The price's text comes first, so the button's first text is its price.
    if (engine::Text* price = tab.requestForRubyButton->gameObject().GetComponentInChildren<engine::Text>(true)) {
        price->rectTransform().SetAnchoredPosition({-40.0f, 0.0f});
        price->rectTransform().SetSizeDelta({200.0f, 80.0f});
    }
    engine::Image* ruby = Image(tab.requestForRubyButton->gameObject(), "Ruby", {90.0f, 0.0f}, {70.0f, 70.0f}, kWhite);
    SetIcon(ruby, "ruby");

    tab.backButton = BuiltInLook::CaptionedButton(
        panel, "BackButton", {-560.0f, -CoopUnlockedWindowLook::kPanelSize.y * 0.5f + 70.0f}, {240.0f, 70.0f},
        CoopUnlockedWindowLook::kTab, 32);
    SetText(tab.backButton->gameObject().GetComponentInChildren<engine::Text>(true), "<");
}

