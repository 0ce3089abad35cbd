/*
 * Builds, in code, the widget trees of the arrived window, the away window and the order popup,
 * and hands the made parts to their behaviours by filling the fields of owner. The helpers in the
 * unnamed namespace make the repeated pieces: a place for one order, a grid of such places, an
 * icon with its count, a panel that catches stray taps, and the two scale clips. Nothing here
 * reads the trip: texts, counts and most icons are left for other code to fill, and looks that
 * depend on an order's state start switched off. The two window builders call UpdateVisuals last,
 * when their tree stands; the popup builder instead ends by switching off its owner's object.
 */
#include "src/features/orders/ShipOrdersWindowLook.h"

#include <string>

#include "engine/assets/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/orders/ShipOrderElementUIBehaviour.h"
#include "src/features/orders/ShipOrderPopupUIBehaviour.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/features/orders/ShipOrdersAwayUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/LayoutUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/RectTransformChangeListenerBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;

constexpr Color kSea{0.24f, 0.50f, 0.70f, 1.0f};
constexpr Color kDeck{0.62f, 0.43f, 0.25f, 1.0f};
constexpr Color kHelp{0.82f, 0.47f, 0.08f, 1.0f};
// The alpha below one lets the cell show through the strip; the same goes for the helped strip's
// shade below.
constexpr Color kFilled{0.28f, 0.56f, 0.16f, 0.92f};
constexpr Color kHelpedShade{0.20f, 0.14f, 0.08f, 0.85f};

constexpr Vector2 kPlaceSize{390.f, 220.f};
// A step is the place's size plus the gap: 405 leaves 15 between columns of 390, and the row step
// of 230 leaves 10 between rows of 220. A change of kPlaceSize needs both steps changed with it.
constexpr float kColumnStep = 405.f;
constexpr float kRowStep = 230.f;

// Finds the child named kWindowBody and falls back to the window's own object when there is none,
// so callers always get an object to build in.
engine::GameObject& Body(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    return body != nullptr ? *body : window.gameObject();
}

using StateButton = BuiltInLook::StateButton;

// Makes a tinted button with a text child that fills it but for 12 units at the sides and 8 at top
// and bottom: a button of 440 by 120 gets a caption of 416 by 104. The text goes out through
// caption, so the caller can pass an owner's field directly, while the button and its target come
// back as the result.
StateButton CaptionedTintedButton(engine::GameObject& parent, const std::string& name, Vector2 position,
                                  Vector2 size, Color colour, engine::Ref<engine::Text>& caption,
                                  int fontSize) {
    StateButton made = BuiltInLook::TintedButton(parent, name, position, size, colour);
    caption = BuiltInLook::AddText(made.button->gameObject(), "Caption", {0.f, 0.f},
                                   {size.x - 24.f, size.y - 16.f}, fontSize, kWhite);
    return made;
}

// The send button's call while the ship can go: it swells by a tenth and
// back, over and over.
std::shared_ptr<const engine::AnimationClip> SendPulse(const std::string& name) {
    auto pulse = std::make_shared<engine::AnimationClip>(name);
    pulse->length = 1.2f;
    pulse->isLooping = true;
    // The curve starts and ends at 1.0 and its last key lies at the clip's length, so the loop
    // wraps without a jump or a pause. A change of the length has to move the last key too.
    const engine::AnimationCurve swell{
        {0.0f, 1.0f, 0.0f, 0.0f}, {0.6f, 1.1f, 0.0f, 0.0f}, {1.2f, 1.0f, 0.0f, 0.0f}};
    // Width and height share one curve, which keeps the button's proportions while it swells.
    for (const auto property :
         {engine::AnimationClip::Property::LocalScaleX, engine::AnimationClip::Property::LocalScaleY}) {
        pulse->curves.push_back(engine::AnimationClip::Curve{"", property, swell});
    }
    return pulse;
}

// The popup going: it shrinks towards its place.
std::shared_ptr<const engine::AnimationClip> PopupDisappear(const std::string& name) {
    // The clip only scales, from 1.0 down to 0.6 in 0.2 seconds. It neither fades nor deactivates
    // the popup, so at its end the popup still has to be hidden by other means.
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->length = 0.2f;
    const engine::AnimationCurve shrink{{0.0f, 1.0f, 0.0f, 0.0f}, {0.2f, 0.6f, 0.0f, 0.0f}};
    for (const auto property :
         {engine::AnimationClip::Property::LocalScaleX, engine::AnimationClip::Property::LocalScaleY}) {
        clip->curves.push_back(engine::AnimationClip::Curve{"", property, shrink});
    }
    return clip;
}

// An item with its count: the icon over the count.
ItemCountElementUIBehaviour* CountCell(engine::GameObject& parent, const std::string& name, Vector2 position,
                                       float side, int fontSize) {
    // The cell is 40 wider and 50 higher than its icon, which sits 16 above the centre to leave
    // room for the count.
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, {side + 40.f, side + 50.f});
    auto* cell = object->AddComponent<ItemCountElementUIBehaviour>();
    cell->itemImage = BuiltInLook::Image(*object, "Icon", {0.f, 16.f}, {side, side}, kWhite);
    // The line's height follows the font, and the count's centre lies a fifth of a line below half
    // the icon's side. With side 100 and font 34 the line is 47.6 high and centred at -59.5, so
    // its top, about -35.7, falls just under the icon's bottom edge at -34.
    const float line = static_cast<float>(fontSize) * 1.4f;
    cell->countText = BuiltInLook::AddText(*object, "Count", {0.f, -side * 0.5f - line * 0.2f},
                                           {side + 60.f, line}, fontSize, BuiltInLook::kInk);
    return cell;
}

// A panel at a point of its parent that catches the taps no control takes.
engine::GameObject& TapPanel(engine::GameObject& parent, const std::string& name, Vector2 anchor,
                             Vector2 position, Vector2 size, Color colour,
                             ShipOrdersArrivedUIBehaviour& owner) {
    // Makes the coloured panel and, as its first child, the tap catcher. Callers add their content
    // afterwards, so the controls come later than the catcher among the panel's children; creating
    // the catcher last would put it over them.
    engine::GameObject* panel = parent.CreateChild(name);
    BuiltInLook::Place(*panel, anchor, position, size);
    panel->AddComponent<engine::Image>()->SetColor(colour);
    engine::GameObject* catcher = panel->CreateChild("Taps");
    engine::RectTransform* rect = BuiltInLook::Place(*catcher, {0.f, 0.f}, size);
    // Stretched anchors with a zero size delta tie the catcher to the panel's size instead of the
    // size passed in. The right panel depends on this: it is created with height 0 and gets its
    // real height only later.
    rect->SetAnchorMin({0.f, 0.f});
    rect->SetAnchorMax({1.f, 1.f});
    rect->SetSizeDelta({0.f, 0.f});
    // Each call appends to the owner's list and nothing here clears it, so building the same owner
    // twice would leave the earlier catchers in it.
    owner.selectionCatchers.emplace_back(catcher->AddComponent<RaycastBlockerUIBehaviour>());
    return *panel;
}

// Builds the cell of one order: goods on the left half, the order's standing on the right, strips
// along the bottom edge. Every state's look is created at once and stored in the element's fields,
// so a change of state needs only objects switched on or off. Later children lie over earlier
// ones, which matters where looks overlap.
void Place(engine::GameObject& parent, int index) {
    // Places are numbered down a column first. Index 5 gives column 1 and row 1, so its centre is
    // at x = 195 + 405 = 600 and y = -110 - 230 = -340 from the top left corner.
    const int column = index / ShipOrdersBehaviour::ROWS;
    const int row = index % ShipOrdersBehaviour::ROWS;
    engine::GameObject* object = parent.CreateChild("Place" + std::to_string(index));
    // Cells from the top left corner; the set's layout puts them in their grid.
    BuiltInLook::Place(*object, {0.f, 1.f},
                       {kPlaceSize.x / 2.f + kColumnStep * static_cast<float>(column),
                        -kPlaceSize.y / 2.f - kRowStep * static_cast<float>(row)},
                       kPlaceSize);
    auto* place = object->AddComponent<ShipOrderElementUIBehaviour>();
    place->background =
        BuiltInLook::Image(*object, "Background", {0.f, 0.f}, kPlaceSize, BuiltInLook::kPaper);

    engine::Image* crate =
        BuiltInLook::Image(*object, "Crate", {-100.f, 8.f}, {170.f, 170.f}, BuiltInLook::kParchment);
    // The marker fields hold the game object and not the image, because a marker is shown or
    // hidden together with its children.
    place->normalMarker = &crate->gameObject();

    engine::GameObject* goodsObject = object->CreateChild("Goods");
    BuiltInLook::Place(*goodsObject, {-100.f, 8.f}, {170.f, 200.f});
    auto* goods = goodsObject->AddComponent<ItemProgressElementUIBehaviour>();
    goods->show = false;
    goods->itemImage = BuiltInLook::Image(*goodsObject, "Icon", {0.f, 18.f}, {130.f, 130.f}, kWhite);
    goods->countText =
        BuiltInLook::AddText(*goodsObject, "Count", {0.f, -72.f}, {180.f, 46.f}, 36, BuiltInLook::kInk);
    // One hold target serves both the goods element and the place, so both refer to the same
    // object.
    TargetUIBehaviour* hold = BuiltInLook::HoldableIcon(*goods->itemImage);
    // The button is looked up only when the target has a selectable; otherwise itemButton stays
    // null, and code using it has to allow for that.
    goods->itemButton =
        hold->selectable.Get() != nullptr ? hold->gameObject().GetComponent<engine::Button>() : nullptr;
    goods->itemTargetUIBehaviour = hold;
    place->itemProgressUI = goods;
    place->targetUI = hold;

    // The right half: where the order stands.
    engine::Image* progress = BuiltInLook::Image(*object, "Progress", {95.f, 8.f}, {170.f, 170.f}, kSea);
    place->progressMarker = &progress->gameObject();
    BuiltInLook::AddText(progress->gameObject(), "Sail", {0.f, 0.f}, {150.f, 150.f}, 110, kWhite)
        ->SetText("\xE2\x9A\x93");

    engine::Image* help = BuiltInLook::Image(*object, "Help", {160.f, 80.f}, {56.f, 56.f}, kHelp);
    place->helpMarker = &help->gameObject();
    BuiltInLook::AddText(help->gameObject(), "Sign", {0.f, 0.f}, {50.f, 50.f}, 40, kWhite)->SetText("?");

    // The strip is 50 high and centred at -85, so it lies flush with the bottom edge of the cell
    // at -110 and spans its full width.
    engine::Image* helpedLine =
        BuiltInLook::Image(*object, "Helped", {0.f, -85.f}, {390.f, 50.f}, kHelpedShade);
    place->helpedMarker = &helpedLine->gameObject();
    place->helpedMarkerText =
        BuiltInLook::AddText(helpedLine->gameObject(), "Text", {0.f, 0.f}, {370.f, 44.f}, 32, kWhite);

    // Under the goods' hold target, so a hold on the goods of a helped order
    // counts as over the helper whose name it shows.
    engine::GameObject* helper = hold->gameObject().CreateChild("Helper");
    // The position is relative to the hold target, not to the cell. For a target centred on the
    // icon, at x = -100 in the cell, the offset of 195 gives 95, the middle of the right half. As
    // a descendant of the goods object, the helper also disappears when the goods are switched
    // off.
    place->helpingPlayerRect = BuiltInLook::Place(*helper, {195.f, -6.f}, {180.f, 150.f});
    place->helpingPlayerMarker = helper;
    engine::GameObject* avatar = helper->CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.f, 20.f}, {100.f, 100.f});
    place->helpedAvatar = avatar->AddComponent<engine::RawImage>();
    place->helpedText =
        BuiltInLook::AddText(*helper, "Name", {0.f, -52.f}, {180.f, 40.f}, 28, BuiltInLook::kInk);

    engine::Image* thanks = BuiltInLook::Image(*object, "Thanks", {95.f, -70.f}, {170.f, 60.f}, kWhite);
    // With alpha 0 the image draws nothing: it is only a holder that lets the thank button be
    // switched through thankMarker. It is created after the helped strip, which it partly
    // overlaps, so the button comes out on top.
    thanks->SetColor({1.f, 1.f, 1.f, 0.f});
    place->thankMarker = &thanks->gameObject();
    // The caption is needed only to set its fixed sign below, so it stays a local and does not go
    // into the place.
    engine::Ref<engine::Text> thankCaption;
    place->thankButton =
        BuiltInLook::LabelledButton(thanks->gameObject(), "ThankButton", {0.f, 0.f}, {170.f, 60.f},
                                    BuiltInLook::kBadge, &thankCaption, 40, {24.f, 16.f});
    thankCaption->SetText("\xE2\x99\xA5");

    // Takes exactly the same rectangle as the helped strip and comes later, so it would cover that
    // strip if both were on.
    engine::Image* filled = BuiltInLook::Image(*object, "Filled", {0.f, -85.f}, {390.f, 50.f}, kFilled);
    place->filledMarker = &filled->gameObject();
    place->filledMarkerText =
        BuiltInLook::AddText(filled->gameObject(), "Text", {0.f, 0.f}, {370.f, 44.f}, 32, kWhite);

    // Shares the corner and size of the help sign, so the two are meant as alternatives: with both
    // on, this one would hide the other.
    engine::Image* ready =
        BuiltInLook::Image(*object, "Ready", {160.f, 80.f}, {56.f, 56.f}, BuiltInLook::kGreen);
    place->readyMarker = &ready->gameObject();
    // Six state looks start switched off, leaving the background, crate, goods and progress
    // visible. A new state look has to join this list, or it will show on every place from the
    // start.
    for (engine::GameObject* look : {&help->gameObject(), &helpedLine->gameObject(), helper,
                                     &thanks->gameObject(), &filled->gameObject(), &ready->gameObject()}) {
        look->SetActive(false);
    }
}

// The places of one set, counted down each column, and the layout that
// arranges them in a grid of four rows.
LayoutUIBehaviour* Places(engine::GameObject& panel) {
    // The places must exist before the layout is aligned below, since AlignElements is called just
    // once here and would not see places added after it.
    for (int i = 0; i < ShipOrdersWindowLook::kPlaces; ++i) {
        Place(panel, i);
    }
    auto* layout = panel.AddComponent<LayoutUIBehaviour>();
    layout->rows = ShipOrdersBehaviour::ROWS;
    // Filling by columns has to agree with the numbering in Place, where index 4 opens the second
    // column. With row order the places would be arranged differently from the positions they were
    // created at.
    layout->verticalOrder = true;
    layout->AlignElements();
    return layout;
}

}  // namespace

// Builds both sets of places, for the own and for a visited farm, and the panel with the bonus and
// the send button. Both sets are complete afterwards, so changing between them is a matter of
// activating one panel and deactivating the other. The owner's deliverButtonClip has to hold its
// name before the call, because the pulse is registered under it.
void ShipOrdersWindowLook::BuildArrived(ShipOrdersArrivedUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& body = Body(window);

    // The own farm's places, at the left edge.
    engine::GameObject& left = TapPanel(body, "LeftPanel", {0.f, 0.5f}, {5.f + 1250.f / 2.f, 30.f},
                                        {1250.f, 1000.f}, BuiltInLook::kParchment, owner);
    owner.leftPanel = engine::RectTransform::Of(left);
    owner.hintDescriptionText =
        BuiltInLook::AddText(left, "Hint", {0.f, 468.f}, {1200.f, 50.f}, 34, BuiltInLook::kTitleInk);
    engine::GameObject* ownPlaces = left.CreateChild("Places");
    // The area has room for three columns and four rows: 2 * 405 + 390 = 1200 of 1250 in width,
    // and 3 * 230 + 220 = 910 of 940 in height. It sits 20 below the centre to clear the hint line
    // at the top.
    BuiltInLook::Place(*ownPlaces, {0.f, -20.f}, {1250.f, 940.f});
    owner.ordersLayoutUI = Places(*ownPlaces);

    // The visited farm's places, in the middle.
    engine::GameObject& visiting = TapPanel(body, "LeftPanelVisiting", {0.5f, 0.5f}, {0.f, 30.f},
                                            {1400.f, 1000.f}, BuiltInLook::kParchment, owner);
    owner.leftPanelVisiting = engine::RectTransform::Of(visiting);
    owner.hintDescriptionVisitingText =
        BuiltInLook::AddText(visiting, "Hint", {0.f, 468.f}, {1300.f, 50.f}, 34, BuiltInLook::kTitleInk);
    engine::GameObject* visitedPlaces = visiting.CreateChild("Places");
    BuiltInLook::Place(*visitedPlaces, {0.f, -20.f}, {1250.f, 940.f});
    // The returned layout is dropped here: ordersLayoutUI refers to the own farm's set, and for
    // the visited farm the owner is given the panel and its hint text.
    Places(*visitedPlaces);
    // The window starts out in the look of the own farm; this panel has to be activated for a
    // visit.
    visiting.SetActive(false);

    // The bonus of a full ship, the description, the time and the send button;
    // the panel stretches with the canvas's height.
    constexpr float rightWidth = 560.f;
    // The panel's centre is half its width plus 5 from the right edge, at -285, which leaves a
    // margin of 5. The height of 0 is a placeholder until the anchors are stretched below.
    engine::GameObject& right = TapPanel(body, "RightPanel", {1.f, 0.5f}, {-rightWidth / 2.f - 5.f, 0.f},
                                         {rightWidth, 0.f}, kDeck, owner);
    engine::RectTransform* rightRect = engine::RectTransform::Of(right);
    rightRect->SetAnchorMin({1.f, 0.f});
    rightRect->SetAnchorMax({1.f, 1.f});
    // Both anchors have x = 1, so 560 is the real width, whereas vertically the value is added to
    // the parent's height: a body 1080 high gives a panel of 1053, with 13.5 free at each end. The
    // children keep their distance from the centre, so the title, reaching up to 460, needs a
    // panel at least 920 high to stay inside.
    rightRect->SetSizeDelta({rightWidth, -27.f});
    owner.rightPanel = rightRect;
    owner.titleText = BuiltInLook::AddText(right, "Title", {0.f, 420.f}, {500.f, 80.f}, 54, kWhite);
    owner.timeText = BuiltInLook::AddText(right, "Time", {0.f, 340.f}, {500.f, 56.f}, 36, kWhite);
    engine::Image* bonus =
        BuiltInLook::Image(right, "Bonus", {0.f, 110.f}, {500.f, 330.f}, BuiltInLook::kParchment);
    owner.descriptionText = BuiltInLook::AddText(bonus->gameObject(), "Description", {0.f, 100.f},
                                                 {470.f, 110.f}, 32, BuiltInLook::kInk);
    // The three cells stand for the parts of the bonus: the experience, then the two items in the
    // order in which the trip's price lists them. Each is 140 wide at a step of 160, which leaves
    // gaps of 20.
    owner.xpCountUI = CountCell(bonus->gameObject(), "Xp", {-160.f, -60.f}, 100.f, 34);
    owner.itemCountUI = CountCell(bonus->gameObject(), "PetTokens", {0.f, -60.f}, 100.f, 34);
    owner.lureCountUI = CountCell(bonus->gameObject(), "Lures", {160.f, -60.f}, 100.f, 34);
    const StateButton send = CaptionedTintedButton(right, "SendButton", {0.f, -330.f}, {440.f, 120.f},
                                                   BuiltInLook::kGreen, owner.deliverButtonText, 44);
    owner.deliverButton = send.button;
    owner.deliverButtonTarget = send.target;
    // The animation sits on the button's own object, so the caption, being its child, swells along
    // with it.
    auto* pulse = send.button->gameObject().AddComponent<engine::Animation>();
    // The clip is added under the same name it carries, taken from the owner's field, so code that
    // plays it must use that field and not a literal of its own.
    pulse->AddClip(owner.deliverButtonClip, SendPulse(owner.deliverButtonClip),
                   engine::Animation::WrapMode::Loop);
    owner.deliverButtonAnimation = pulse;
    window.UpdateVisuals();
}

// Builds one centred panel, from top to bottom: the title, the time on a strip of sea, the line
// about the next orders, the row of previews and the speed-up button. The owner gets the texts and
// the ruby approval, but not the preview cells.
void ShipOrdersWindowLook::BuildAway(ShipOrdersAwayUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(Body(window), "Panel", {0.f, 0.f}, {1100.f, 760.f});
    owner.titleText =
        BuiltInLook::AddText(panel, "Title", {0.f, 310.f}, {900.f, 80.f}, 56, BuiltInLook::kTitleInk);
    engine::Image* sea = BuiltInLook::Image(panel, "Sea", {0.f, 190.f}, {980.f, 120.f}, kSea);
    owner.timeText = BuiltInLook::AddText(sea->gameObject(), "Time", {0.f, 0.f}, {900.f, 80.f}, 46, kWhite);
    owner.orderText =
        BuiltInLook::AddText(panel, "NextOrders", {0.f, 80.f}, {900.f, 60.f}, 38, BuiltInLook::kInk);
    for (int i = 0; i < kPreviewCells; ++i) {
        // The offsets -260, 0 and 260 centre a row of exactly three cells with gaps of 60; another
        // value of kPreviewCells would need a new starting offset. The result of CountCell is not
        // kept, so code that fills the previews has to find them in the tree.
        engine::Image* back = BuiltInLook::Image(panel, "Preview" + std::to_string(i),
                                                 {-260.f + 260.f * static_cast<float>(i), -90.f},
                                                 {200.f, 220.f}, BuiltInLook::kPaper);
        CountCell(back->gameObject(), "Goods", {0.f, 0.f}, 130.f, 36);
    }
    engine::Button* speedUp =
        BuiltInLook::Button(panel, "SpeedUpButton", {0.f, -290.f}, {520.f, 120.f}, BuiltInLook::kGreen);
    // The approval sits on the button's own object but is told its button explicitly. The owner
    // keeps just the approval and reaches the button through it.
    auto* approve = speedUp->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = speedUp;
    owner.rubyApproveBehaviour = approve;
    // Caption, price and ruby stand side by side on the button, so the caption is shifted left and
    // gets only 340 of the 520 units.
    owner.speedUpText =
        BuiltInLook::AddText(speedUp->gameObject(), "Caption", {-70.f, 0.f}, {340.f, 100.f}, 40, kWhite);
    owner.countText =
        BuiltInLook::AddText(speedUp->gameObject(), "Price", {150.f, 0.f}, {90.f, 80.f}, 44, kWhite);
    engine::Image* ruby =
        BuiltInLook::Image(speedUp->gameObject(), "Ruby", {220.f, 0.f}, {56.f, 56.f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    window.UpdateVisuals();
}

// Builds the popup under its owner's object and leaves it hidden. Unlike the other builders it
// takes no window and makes no UpdateVisuals call.
void ShipOrdersWindowLook::BuildPopup(ShipOrderPopupUIBehaviour& owner) {
    // Not a window of the queues: the arrived window closes it, nothing else.
    engine::GameObject* popup = &BuiltInLook::PopupIn(owner.gameObject());
    // The popup's own rectangle is a mere point of 10 by 10 around which the larger content is
    // centred, so moving popupRect moves the arrows and the box together.
    owner.popupRect = BuiltInLook::Place(*popup, {0.f, 0.f}, {10.f, 10.f});

    engine::Image* arrowLeft = BuiltInLook::Image(*popup, "ArrowLeft", {-290.f, 0.f}, {60.f, 80.f}, kWhite);
    // The image is made invisible and only the sign on it is seen; the object remains as the
    // handle by which the arrow is switched.
    arrowLeft->SetColor({1.f, 1.f, 1.f, 0.f});
    BuiltInLook::AddText(arrowLeft->gameObject(), "Sign", {0.f, 0.f}, {60.f, 80.f}, 64,
                         BuiltInLook::kParchment)
        ->SetText("\xE2\x97\x80");
    owner.arrowLeft = &arrowLeft->gameObject();
    engine::Image* arrowRight = BuiltInLook::Image(*popup, "ArrowRight", {290.f, 0.f}, {60.f, 80.f}, kWhite);
    arrowRight->SetColor({1.f, 1.f, 1.f, 0.f});
    BuiltInLook::AddText(arrowRight->gameObject(), "Sign", {0.f, 0.f}, {60.f, 80.f}, 64,
                         BuiltInLook::kParchment)
        ->SetText("\xE2\x96\xB6");
    owner.arrowRight = &arrowRight->gameObject();

    // The box is 270 wide to each side while the arrows, centred at 290, reach from 260 to 320:
    // they overlap the box by 10 and stick out by 50. Widening the box means moving them too.
    engine::Image* box =
        BuiltInLook::Image(*popup, "Content", {0.f, 0.f}, {540.f, 500.f}, BuiltInLook::kParchment, true);
    owner.contentBox = &box->rectTransform();
    engine::GameObject& content = box->gameObject();
    owner.contentSizeListener = content.AddComponent<RectTransformChangeListenerBehaviour>();

    engine::GameObject* goodsObject = content.CreateChild("Goods");
    BuiltInLook::Place(*goodsObject, {-150.f, 130.f}, {180.f, 200.f});
    auto* goods = goodsObject->AddComponent<ItemProgressElementUIBehaviour>();
    goods->show = false;
    goods->itemImage = BuiltInLook::Image(*goodsObject, "Icon", {0.f, 20.f}, {140.f, 140.f}, kWhite);
    goods->countText =
        BuiltInLook::AddText(*goodsObject, "Count", {0.f, -75.f}, {190.f, 46.f}, 36, BuiltInLook::kInk);
    owner.itemProgressUI = goods;
    owner.itemProgressButton =
        BuiltInLook::HoldableIcon(*goods->itemImage)->gameObject().GetComponent<engine::Button>();

    owner.priceCountUI = CountCell(content, "Coins", {40.f, 130.f}, 90.f, 34);
    owner.xpCountUI = CountCell(content, "Xp", {180.f, 130.f}, 90.f, 34);

    // This button and the ruby button below occupy the same rectangle, one for filling the order
    // without rubies and one for filling it with them, so just one of them should be active at a
    // time.
    owner.loadButton = CaptionedTintedButton(content, "LoadButton", {0.f, -40.f}, {480.f, 100.f},
                                             BuiltInLook::kGreen, owner.completeDescWithoutRubyText, 36)
                           .button;
    engine::Button* buy =
        BuiltInLook::TintedButton(content, "RubyButton", {0.f, -40.f}, {480.f, 100.f}, BuiltInLook::kGreen)
            .button;
    auto* approve = buy->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = buy;
    owner.rubyApproveBehaviour = approve;
    owner.m_CompleteButton = buy;
    owner.completeDescText =
        BuiltInLook::AddText(buy->gameObject(), "Caption", {-60.f, 0.f}, {320.f, 84.f}, 34, kWhite);
    owner.completePriceText =
        BuiltInLook::AddText(buy->gameObject(), "Price", {150.f, 0.f}, {80.f, 70.f}, 40, kWhite);
    engine::Image* ruby = BuiltInLook::Image(buy->gameObject(), "Ruby", {208.f, 0.f}, {48.f, 48.f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    // Leaves the plain load button as the visible one of the pair until the other is activated.
    buy->gameObject().SetActive(false);

    owner.helpButton = CaptionedTintedButton(content, "HelpButton", {0.f, -170.f}, {480.f, 100.f}, kHelp,
                                             owner.m_HelpText, 32)
                           .button;
    // The animation is on the popup object, above both the box and the arrows, so the shrinking
    // takes them along as one.
    auto* clips = popup->AddComponent<engine::Animation>();
    clips->AddClip(ShipOrderPopupUIBehaviour::HIDE_CLIP, PopupDisappear(ShipOrderPopupUIBehaviour::HIDE_CLIP),
                   engine::Animation::WrapMode::Once);
    owner.popupAnimation = clips;
    // The owner's object is switched off, not the popup beneath it, so activating the owner's
    // object is enough to bring the popup back.
    owner.gameObject().SetActive(false);
}
