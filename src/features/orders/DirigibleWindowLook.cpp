/*
 * Builds the widget trees of two windows in code: the order window with its slot rows and goods
 * panel, and the star count window with its flag cells. Each builder hangs children under the
 * window's body and stores the main ones in the owner's fields. Order window parts that depend on
 * an order's state start inactive. Both builders call UpdateVisuals last, once the whole tree
 * stands.
 */
#include "src/features/orders/DirigibleWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/orders/DirigibleOrdersElementUIBehaviour.h"
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"
#include "src/features/orders/DirigibleStarCountUIBehaviour.h"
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

constexpr Color kDirigibleSelected{0.62f, 0.84f, 0.98f, 1.0f};
constexpr Color kDirigibleDelivery{0.42f, 0.56f, 0.86f, 1.0f};
constexpr Vector2 kDirigibleRowSize{230.f, 230.f};

// Builds one slot of the order window. The available, cooldown and delivery parts share the same
// place and size, so no more than one of them should be active at a time.
void DirigibleRow(engine::GameObject& parent, int index) {
    const int column = index % 3;
    const int line = index / 3;
    engine::GameObject* object = parent.CreateChild("Order" + std::to_string(index));
    BuiltInLook::Place(
        *object, {-245.f + 245.f * static_cast<float>(column), 125.f - 250.f * static_cast<float>(line)},
        kDirigibleRowSize);
    auto* row = object->AddComponent<DirigibleOrdersElementUIBehaviour>();
    engine::Image* background =
        BuiltInLook::Image(*object, "Background", {0.f, 0.f}, kDirigibleRowSize, kWhite, true);
    auto* button = object->AddComponent<engine::Button>();
    TargetUIBehaviour* target =
        BuiltInLook::ColourStates(*object, *background, BuiltInLook::kPaper, kDirigibleSelected);
    target->selectable = button;
    row->targetUI = target;
    row->orderButton = button;

    // A slot that can be taken shows its rewards alone: its part draws nothing.
    engine::GameObject* available = object->CreateChild("Available");
    BuiltInLook::Place(*available, {0.f, -72.f}, {210.f, 70.f});
    row->availablePart = available;
    engine::Image* cooling = BuiltInLook::Image(*object, "Cooldown", {0.f, -72.f}, {210.f, 70.f}, kCooling);
    row->cooldownPart = &cooling->gameObject();
    // Around the middle of the 210 wide strip the time spans -103 to 7 and the button below spans
    // 9 to 101, so the two do not overlap.
    row->timeText =
        BuiltInLook::AddText(cooling->gameObject(), "Time", {-48.f, 0.f}, {110.f, 56.f}, 30, kWhite);
    // The button, its cost and the ruby hang under the cooldown part, so switching cooldownPart
    // off hides them all together.
    engine::Button* speedUp =
        BuiltInLook::Button(cooling->gameObject(), "SpeedUp", {55.f, 0.f}, {92.f, 56.f}, BuiltInLook::kBadge);
    auto* approve = speedUp->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = speedUp;
    row->rubyApproveBehaviour = approve;
    row->costText =
        BuiltInLook::AddText(speedUp->gameObject(), "Cost", {-18.f, 0.f}, {50.f, 48.f}, 32, kWhite);
    engine::Image* ruby =
        BuiltInLook::Image(speedUp->gameObject(), "Ruby", {24.f, 0.f}, {34.f, 34.f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    engine::Image* delivery =
        BuiltInLook::Image(*object, "InDelivery", {0.f, -72.f}, {210.f, 70.f}, kDirigibleDelivery);
    row->inDeliveryPart = &delivery->gameObject();
    engine::Image* airship =
        BuiltInLook::Image(delivery->gameObject(), "Airship", {0.f, 0.f}, {90.f, 60.f}, kWhite);
    airship->SetSprite(MainManagerSprites::LoadSpriteOutmap("outmap_dirigible", true));
    airship->SetPreserveAspect(true);

    // The rewards: experience, coins, the flag.
    for (int i = 0; i < 3; ++i) {
        // The cells sit at x -72, 0 and 72. The row keeps no reference to them, so their creation
        // order is what tells the rewards apart.
        BuiltInLook::ItemCountCell(*object, "Reward" + std::to_string(i),
                                   {-72.f + 72.f * static_cast<float>(i), 38.f}, 52.f, 28);
    }
    engine::Image* tick =
        BuiltInLook::Image(*object, "Mark", {92.f, 92.f}, {40.f, 40.f}, BuiltInLook::kGreen);
    row->mark = &tick->gameObject();
    // A fresh row belongs to no order yet, so each state part and the mark stay off until the
    // slot's state is known.
    for (engine::GameObject* look :
         {available, &cooling->gameObject(), &delivery->gameObject(), &tick->gameObject()}) {
        look->SetActive(false);
    }
}

// Gives the child named kWindowBody, or the window's own object when it has no such child, so the
// builders always have a parent.
engine::GameObject& BodyOf(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    return body != nullptr ? *body : window.gameObject();
}

}  // namespace

// Fills the owner's fields as it goes, except for the rows and goods lines: those can be reached
// only as children of the window, so their creation order must stay the slot and item order.
void DirigibleWindowLook::BuildOrders(DirigibleOrdersUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(BodyOf(window), "Panel", {0.f, 0.f}, {1500.f, 760.f});
    owner.titleText =
        BuiltInLook::AddText(panel, "Title", {0.f, 320.f}, {1200.f, 80.f}, 60, BuiltInLook::kTitleInk);

    engine::GameObject* rows = panel.CreateChild("Orders");
    BuiltInLook::Place(*rows, {-370.f, -40.f}, {720.f, 500.f});
    for (int i = 0; i < kRows; ++i) {
        DirigibleRow(*rows, i);
    }

    engine::GameObject* goods = panel.CreateChild("Goods");
    BuiltInLook::Place(*goods, {370.f, -40.f}, {680.f, 560.f});
    BuiltInLook::Image(*goods, "Background", {0.f, 0.f}, {680.f, 560.f}, BuiltInLook::kPaper);
    owner.goodsPanel = goods;
    for (int i = 0; i < kItemLines; ++i) {
        engine::GameObject* object = goods->CreateChild("Item" + std::to_string(i));
        // The four lines sit at x -240, -80, 80 and 240; at 150 wide they stand 10 apart and fill
        // 630 of the panel's 680.
        BuiltInLook::Place(*object, {-240.f + 160.f * static_cast<float>(i), 90.f}, {150.f, 190.f});
        auto* line = object->AddComponent<ItemProgressElementUIBehaviour>();
        line->itemBackground = BuiltInLook::Image(*object, "ItemBackground", {0.f, 20.f}, {140.f, 140.f},
                                                  BuiltInLook::kParchment);
        line->itemImage = BuiltInLook::Image(*object, "Icon", {0.f, 20.f}, {110.f, 110.f}, kWhite);
        line->countText =
            BuiltInLook::AddText(*object, "Count", {0.f, -72.f}, {150.f, 44.f}, 34, BuiltInLook::kInk);
        engine::Image* met =
            BuiltInLook::Image(*object, "Mark", {55.f, 75.f}, {34.f, 34.f}, BuiltInLook::kGreen);
        line->markGameObject = &met->gameObject();
        // An order may need fewer than kItemLines goods, so each line waits inactive until it has
        // an item to show.
        object->SetActive(false);
    }
    // The label comes back through the last argument, which puts it straight into the owner's
    // field.
    engine::Button* deliver = BuiltInLook::LabelledButton(*goods, "StartButton", {0.f, -170.f},
                                                          {380.f, 100.f}, kWhite, &owner.startButtonText);
    // The image is dereferenced just below, so LabelledButton has to leave an Image on the
    // button's own object.
    auto* deliverImage = deliver->gameObject().GetComponent<engine::Image>();
    owner.startButtonTarget =
        BuiltInLook::ColourStates(deliver->gameObject(), *deliverImage, kDim, BuiltInLook::kGreen);
    owner.startButtonTarget->selectable = deliver;
    owner.startButton = deliver;
    // The label never changes after this, so it is held only here and the owner gets no field for
    // it.
    engine::Ref<engine::Text> cross;
    owner.cancelButton = BuiltInLook::LabelledButton(*goods, "CancelButton", {280.f, 220.f}, {80.f, 80.f},
                                                     BuiltInLook::kBadge, &cross);
    cross->SetText("X");

    // The note has the same centre as the goods panel but hangs under the outer panel, so it can
    // be shown while goodsPanel is inactive.
    owner.noteText =
        BuiltInLook::AddText(panel, "Note", {370.f, -40.f}, {600.f, 200.f}, 44, BuiltInLook::kInk);
    owner.noteText->gameObject().SetActive(false);
    window.UpdateVisuals();
}

// Setting titleText matters beyond the text itself: PreInitialize builds only while that reference
// is empty.
void DirigibleWindowLook::BuildStarCount(DirigibleStarCountUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(BodyOf(window), "Panel", {0.f, 0.f}, {1000.f, 640.f});
    owner.titleText =
        BuiltInLook::AddText(panel, "Title", {0.f, 250.f}, {900.f, 80.f}, 60, BuiltInLook::kTitleInk);
    owner.descText =
        BuiltInLook::AddText(panel, "Description", {0.f, 150.f}, {860.f, 90.f}, 36, BuiltInLook::kInk);
    // The cells land at x -260, 0 and 260. The owner finds them later by searching the window's
    // children, so they are not stored here.
    for (int i = 0; i < kFlagCells; ++i) {
        BuiltInLook::ItemCountCell(panel, "Flag" + std::to_string(i),
                                   {-260.f + 260.f * static_cast<float>(i), -80.f}, 150.f, 44);
    }
    window.UpdateVisuals();
}
