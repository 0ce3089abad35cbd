/*
 * Builds the visitor window's widgets in code and hands them to the VisitorUIBehaviour through its
 * public references. Build goes from the panel to the character card, the greeting, the goods, the
 * pay and the buttons, creating each part under its parent. The offer's texts and pictures are
 * left to the owner, which fills them when it initializes and opens. The owner takes dealButton
 * and productUI as the sign of a finished body, so both must be assigned here.
 */
#include "src/features/orders/VisitorWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/features/orders/VisitorUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;

constexpr Color kDeny{0.80f, 0.33f, 0.25f, 1.0f};
constexpr Color kWait{0.45f, 0.55f, 0.68f, 1.0f};

}  // namespace

void VisitorWindowLook::Build(VisitorUIBehaviour& owner, BaseUIBehaviour& window) {
    // The body child is preferred as parent; a window without one gets the panel directly on its
    // own object.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    // Positions below are offsets from the middle of the parent: a negative x lies to the left and
    // a negative y below.
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.f, 0.f}, {1240.f, 760.f});

    // The visitor, on a card of its own.
    engine::GameObject* holder = panel.CreateChild("Character");
    BuiltInLook::Place(*holder, {-360.f, 60.f}, {400.f, 440.f});
    BuiltInLook::Image(*holder, "Card", {0.f, 0.f}, {400.f, 440.f}, BuiltInLook::kPaper);
    owner.characterImage = BuiltInLook::Image(*holder, "Portrait", {0.f, 0.f}, {340.f, 340.f}, kWhite);
    // Portraits that are not square would otherwise be stretched to the 340 by 340 box.
    owner.characterImage->SetPreserveAspect(true);
    engine::GameObject* figure = holder->CreateChild("Figure");
    BuiltInLook::Place(*figure, {0.f, 0.f}, {380.f, 420.f});
    owner.skeletonView = figure->AddComponent<engine::SkeletonGraphic>();
    // Portrait and figure share the same card, so the figure starts hidden; Open then shows one of
    // the two.
    figure->SetActive(false);

    // What the visitor says and what it wants for what.
    owner.descText =
        BuiltInLook::AddText(panel, "Greeting", {220.f, 250.f}, {680.f, 150.f}, 44, BuiltInLook::kTitleInk);
    engine::GameObject* wanted = panel.CreateChild("Product");
    BuiltInLook::Place(*wanted, {60.f, 30.f}, {220.f, 250.f});
    // The widget's own references have to be set here, because the owner only hands it an item and
    // never touches its parts.
    auto* product = wanted->AddComponent<ItemProgressElementUIBehaviour>();
    product->itemBackground =
        BuiltInLook::Image(*wanted, "ItemBackground", {0.f, 25.f}, {190.f, 190.f}, BuiltInLook::kParchment);
    product->itemImage = BuiltInLook::Image(*wanted, "Icon", {0.f, 25.f}, {150.f, 150.f}, kWhite);
    product->countText =
        BuiltInLook::AddText(*wanted, "Count", {0.f, -100.f}, {220.f, 56.f}, 42, BuiltInLook::kInk);
    engine::Image* met =
        BuiltInLook::Image(*wanted, "Mark", {80.f, 105.f}, {44.f, 44.f}, BuiltInLook::kGreen);
    product->markGameObject = &met->gameObject();
    owner.productUI = product;

    // The pay: coins and experience.
    engine::GameObject* pay = panel.CreateChild("Cost");
    BuiltInLook::Place(*pay, {300.f, 60.f}, {200.f, 190.f});
    auto* cost = pay->AddComponent<ItemCountElementUIBehaviour>();
    cost->itemImage = BuiltInLook::Image(*pay, "Icon", {0.f, 25.f}, {110.f, 110.f}, kWhite);
    cost->countText = BuiltInLook::AddText(*pay, "Count", {0.f, -60.f}, {200.f, 56.f}, 42, BuiltInLook::kInk);
    owner.costUI = cost;
    // Experience is a plain number and not an item, so it has no count widget: the icon is fixed
    // here and the owner writes xpText directly.
    engine::GameObject* xp = panel.CreateChild("Xp");
    BuiltInLook::Place(*xp, {480.f, 60.f}, {200.f, 190.f});
    engine::Image* xpIcon = BuiltInLook::Image(*xp, "Icon", {0.f, 25.f}, {110.f, 110.f}, kWhite);
    BuiltInLook::SetIcon(xpIcon, "xp");
    owner.xpText = BuiltInLook::AddText(*xp, "Count", {0.f, -60.f}, {200.f, 56.f}, 42, BuiltInLook::kInk);

    // Each call also receives the address of the owner's caption reference, through which
    // Initialize later sets the localized text. Along the row the buttons span -540 to -240
    // (wait), -170 to 130 (cancel) and 160 to 500 (deal), so a wider button needs its neighbours
    // moved.
    owner.dealButton =
        BuiltInLook::LabelledButton(panel, "DealButton", {330.f, -250.f}, {340.f, 110.f}, BuiltInLook::kGreen,
                                    &owner.dealButtonText, 40, {24.f, 20.f});
    owner.cancelButton = BuiltInLook::LabelledButton(panel, "CancelButton", {-20.f, -250.f}, {300.f, 110.f},
                                                     kDeny, &owner.cancelButtonText, 40, {24.f, 20.f});
    owner.waitButton = BuiltInLook::LabelledButton(panel, "WaitButton", {-390.f, -250.f}, {300.f, 110.f},
                                                   kWait, &owner.waitButtonText, 40, {24.f, 20.f});
    // Comes last, when all the widgets exist under the window.
    window.UpdateVisuals();
}
