/*
 * Builds the order board window's whole object tree in code and stores the parts in the owner's
 * public fields. Build makes the panel, then the slot cards through Row, then the selected order's
 * details, and last the note and the video shade. Row does the same for one card, filling the
 * fields of its own row component. Parts that depend on an order's state start inactive, since
 * nothing here reads order data; showing them is left to the components that receive the
 * references.
 */
#include "src/features/orders/OrderBoardWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/orders/OrderBoardElementUIBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;
using orders_helpers::kCooling;
using orders_helpers::kDim;

// Also the tint of a picked card; an unpicked one has the paper colour.
constexpr Color kSelected{1.0f, 0.86f, 0.42f, 1.0f};
constexpr Color kDelivery{0.45f, 0.72f, 0.90f, 1.0f};
constexpr Color kVideo{0.56f, 0.35f, 0.80f, 1.0f};
// Black at 0.6 alpha, so the window still shows dimly through it.
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.6f};

// Tied to the steps in Row and to the size of "Orders": steps of 245 by 225 leave gaps of 15, and
// three cards take 2 * 245 + 230 = 720 across and 2 * 225 + 210 = 660 down, exactly the container.
// Change one and the others must follow.
constexpr Vector2 kRowSize{230.f, 210.f};

void Row(engine::GameObject& parent, int index) {
    const int column = index % 3;
    const int line = index / 3;
    engine::GameObject* object = parent.CreateChild("Order" + std::to_string(index));
    BuiltInLook::Place(
        *object, {-245.f + 245.f * static_cast<float>(column), 225.f - 225.f * static_cast<float>(line)},
        kRowSize);
    auto* row = object->AddComponent<OrderBoardElementUIBehaviour>();
    // White under the state tint, which gives the card its colour.
    engine::Image* background = BuiltInLook::Image(*object, "Background", {0.f, 0.f}, kRowSize, kWhite, true);
    auto* button = object->AddComponent<engine::Button>();
    TargetUIBehaviour* target =
        BuiltInLook::ColourStates(*object, *background, BuiltInLook::kPaper, kSelected);
    // The tint states and the row share this one button, so the look and the tap belong to the
    // same object.
    target->selectable = button;
    row->targetUI = target;
    row->orderButton = button;

    // The bottom band: one look per state. An order that can be taken has
    // nothing to tell there beyond its rewards, so its look draws nothing.
    engine::GameObject* available = object->CreateChild("Available");
    BuiltInLook::Place(*available, {0.f, -62.f}, {210.f, 70.f});
    row->availableLook = available;
    engine::Image* cooling = BuiltInLook::Image(*object, "Cooldown", {0.f, -62.f}, {210.f, 70.f}, kCooling);
    row->cooldownLook = &cooling->gameObject();
    // Time and button share the 210 wide band: the text spans -103 to 7 and the button 9 to 101,
    // so a wider text would run under the button.
    row->timeText =
        BuiltInLook::AddText(cooling->gameObject(), "Time", {-48.f, 0.f}, {110.f, 56.f}, 30, kWhite);
    engine::Button* speedUp =
        BuiltInLook::Button(cooling->gameObject(), "SpeedUp", {55.f, 0.f}, {92.f, 56.f}, BuiltInLook::kBadge);
    // The approval sits on the speed-up button's own object and needs that button set; the row
    // keeps a reference to it as well as to the cost text.
    auto* approve = speedUp->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = speedUp;
    row->rubyApproveBehaviour = approve;
    row->costText =
        BuiltInLook::AddText(speedUp->gameObject(), "Cost", {-18.f, 0.f}, {50.f, 48.f}, 32, kWhite);
    engine::Image* ruby =
        BuiltInLook::Image(speedUp->gameObject(), "Ruby", {24.f, 0.f}, {34.f, 34.f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    engine::Image* delivery =
        BuiltInLook::Image(*object, "InDelivery", {0.f, -62.f}, {210.f, 70.f}, kDelivery);
    row->inDeliveryLook = &delivery->gameObject();
    engine::Image* truck =
        BuiltInLook::Image(delivery->gameObject(), "Truck", {0.f, 0.f}, {90.f, 60.f}, kWhite);
    truck->SetSprite(MainManagerSprites::LoadSpriteOutmap("outmap_truck", true));
    truck->SetPreserveAspect(true);

    // The rewards: experience, coins, season material.
    for (int i = 0; i < OrderBoardElementUIBehaviour::kRewardCells; ++i) {
        BuiltInLook::ItemCountCell(*object, "Reward" + std::to_string(i),
                                   {-72.f + 72.f * static_cast<float>(i), 38.f}, 52.f, 28);
    }
    // The video order covers the card with its own sign.
    engine::Image* video = BuiltInLook::Image(*object, "Video", {0.f, 0.f}, kRowSize, kVideo);
    row->videoLook = &video->gameObject();
    BuiltInLook::AddText(video->gameObject(), "Play", {0.f, 0.f}, {160.f, 140.f}, 110, kWhite)
        ->SetText("\xE2\x96\xB6");
    engine::Image* tick =
        BuiltInLook::Image(*object, "Mark", {92.f, 82.f}, {40.f, 40.f}, BuiltInLook::kGreen);
    row->mark = &tick->gameObject();
    // A new card shows none of its state looks, so no state is claimed before the row has an
    // order. Any further look added above belongs in this list too, or it would show from the
    // start.
    for (engine::GameObject* look : {available, &cooling->gameObject(),
                                     &delivery->gameObject(), &video->gameObject(), &tick->gameObject()}) {
        look->SetActive(false);
    }
}

}  // namespace

// Sets the owner's references without checking for earlier ones, and makes a new panel on each
// call, so it is meant to run once per window.
void OrderBoardWindowLook::Build(OrderBoardUIBehaviour& owner, BaseUIBehaviour& window) {
    // A window without the named body child gets the panel directly on its own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.f, 0.f}, {1500.f, 860.f});
    owner.titleText =
        BuiltInLook::AddText(panel, "Title", {0.f, 370.f}, {1200.f, 80.f}, 60, BuiltInLook::kTitleInk);

    engine::GameObject* rows = panel.CreateChild("Orders");
    BuiltInLook::Place(*rows, {-370.f, -50.f}, {720.f, 660.f});
    // The cards are only attached under "Orders"; no list of them is handed to the owner here.
    for (int i = 0; i < kRows; ++i) {
        Row(*rows, i);
    }

    // The selected order.
    engine::GameObject* details = panel.CreateChild("Details");
    BuiltInLook::Place(*details, {370.f, -50.f}, {680.f, 660.f});
    BuiltInLook::Image(*details, "Background", {0.f, 0.f}, {680.f, 660.f}, BuiltInLook::kPaper);
    owner.detailsPanel = details;
    engine::GameObject* holder = details->CreateChild("Character");
    BuiltInLook::Place(*holder, {-190.f, 160.f}, {220.f, 220.f});
    // The portrait's height is read from the owner once, now: with the default it stands 10 above
    // the holder's centre, and a later change of the field does not move it.
    owner.characterImage =
        BuiltInLook::Image(*holder, "Portrait", {0.f, owner.defaultCharacterPosY}, {200.f, 200.f}, kWhite);
    owner.characterImage->SetPreserveAspect(true);
    // Portrait and figure share the holder and overlap, so the figure stays off until there is one
    // to show.
    engine::GameObject* figure = holder->CreateChild("Figure");
    BuiltInLook::Place(*figure, {0.f, 0.f}, {220.f, 220.f});
    owner.skeletonView = figure->AddComponent<engine::SkeletonGraphic>();
    figure->SetActive(false);
    owner.charcaterText =
        BuiltInLook::AddText(*details, "Name", {-190.f, 25.f}, {280.f, 50.f}, 38, BuiltInLook::kTitleInk);
    owner.videoBonusElementUI = BuiltInLook::ItemCountCell(*details, "VideoBonus", {110.f, 160.f}, 150.f, 44);
    // Four cells at x = -240, -80, 80 and 240, each 150 wide, leave gaps of 10. All start hidden,
    // as an order may need fewer goods than there are cells.
    for (int i = 0; i < kItemLines; ++i) {
        engine::GameObject* object = details->CreateChild("Item" + std::to_string(i));
        BuiltInLook::Place(*object, {-240.f + 160.f * static_cast<float>(i), -100.f}, {150.f, 190.f});
        auto* line = object->AddComponent<ItemProgressElementUIBehaviour>();
        line->itemBackground = BuiltInLook::Image(*object, "ItemBackground", {0.f, 20.f}, {140.f, 140.f},
                                                  BuiltInLook::kParchment);
        line->itemImage = BuiltInLook::Image(*object, "Icon", {0.f, 20.f}, {110.f, 110.f}, kWhite);
        line->countText =
            BuiltInLook::AddText(*object, "Count", {0.f, -72.f}, {150.f, 44.f}, 34, BuiltInLook::kInk);
        engine::Image* met =
            BuiltInLook::Image(*object, "Mark", {55.f, 75.f}, {34.f, 34.f}, BuiltInLook::kGreen);
        line->markGameObject = &met->gameObject();
        object->SetActive(false);
    }
    engine::Button* deliver = BuiltInLook::LabelledButton(*details, "StartButton", {0.f, -260.f},
                                                          {380.f, 100.f}, kWhite, &owner.startButtonText);
    // The tint needs the image on the button's own object, and it is used without a null check.
    // The button is made white so that the tint alone gives its colour: dim normally, green in the
    // Selected look.
    auto* deliverImage = deliver->gameObject().GetComponent<engine::Image>();
    owner.startButtonTarget =
        BuiltInLook::ColourStates(deliver->gameObject(), *deliverImage, kDim, BuiltInLook::kGreen);
    owner.startButtonTarget->selectable = deliver;
    owner.startButton = deliver;
    // Takes the same place and size as the deliver button, so only one of the two should be active
    // at a time; this one starts hidden.
    owner.showVideoButton = BuiltInLook::LabelledButton(*details, "VideoButton", {0.f, -260.f},
                                                        {380.f, 100.f}, kVideo, &owner.showVideoButtonText);
    owner.showVideoButton->gameObject().SetActive(false);
    // The owner has no field for this label, so a local reference receives it just long enough to
    // set the text.
    engine::Ref<engine::Text> cross;
    owner.cancelButton = BuiltInLook::LabelledButton(*details, "CancelButton", {280.f, 270.f}, {80.f, 80.f},
                                                     BuiltInLook::kBadge, &cross);
    cross->SetText("X");

    // Said while no row is selected, where the details stand.
    owner.noteText =
        BuiltInLook::AddText(panel, "Note", {370.f, -50.f}, {600.f, 200.f}, 44, BuiltInLook::kInk);
    // Shares its centre with the details panel, which starts active, so the two are alternatives.
    owner.noteText->gameObject().SetActive(false);

    // Over the whole window while a video loads.
    engine::Image* loading =
        BuiltInLook::Image(panel, "VideoLoading", {0.f, 0.f}, {1500.f, 860.f}, kShade, true);
    // The owner's video listener is constructed with this same field.
    owner.videoLoadingPanelGO = &loading->gameObject();
    owner.videoLoadingText =
        BuiltInLook::AddText(loading->gameObject(), "Text", {0.f, 0.f}, {900.f, 100.f}, 50, kWhite);
    loading->gameObject().SetActive(false);
    // Comes last, once every part and reference above exists.
    window.UpdateVisuals();
}
