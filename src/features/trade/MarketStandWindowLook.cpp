/*
 * Builds the objects, components and layout of four stand windows: the player's own stand, the
 * goods chooser, the slot editor and another player's stand. Each Build function makes a panel in
 * the window's body, fills it, stores the parts its owner needs in the owner's fields and ends
 * with window.UpdateVisuals(). The file-local helpers make the repeated parts, such as rows,
 * pickers, ruby buttons and paging buttons. No click handlers are attached and only fixed captions
 * like "<" or "+" are set, so goods, prices, names and which marks show are left to the behaviours
 * that receive the parts.
 */
#include "src/features/trade/MarketStandWindowLook.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandEditUIBehaviour.h"
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerElementUIBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/features/social/SocialWindowLook.h"
#include "src/features/trade/MarketStandRightUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;

// Fills both the locked and the unlock cover of an own stand row. It is fully opaque, so either
// cover hides the goods under it, while FriendRow passes a see-through colour of its own.
constexpr Color kLocked{0.62f, 0.58f, 0.52f, 1.0f};
constexpr Color kSold{0.98f, 0.83f, 0.35f, 1.0f};
constexpr Color kTab{0.93f, 0.84f, 0.66f, 1.0f};
// The unscaled size of an own stand row. The offsets in StandRow are measured for it, and
// AddStandRows shrinks a row by its local scale instead of by this size, so the inner parts keep
// their proportions.
constexpr Vector2 kRowSize{300.f, 300.f};
// The view and its grid belong together: GoodsRow divides one by the other for its cell, 720 / 4
// by 540 / 3 = 180 x 180, and BuildChooser hands the same numbers to the list. Change them here
// only, or rows and grid disagree.
constexpr Vector2 kGoodsView{720.f, 540.f};
constexpr int kGoodsColumns = 4;
constexpr int kGoodsLines = 3;
// Both stand windows: the panel, and the paging buttons in its foot.
constexpr Vector2 kStandPanel{1400.f, 960.f};
constexpr Vector2 kPagingSize{340.f, 100.f};
// The place of the forward button; PagingButton negates x for the one leading back. At 100 high
// the buttons reach down to -460, inside the panel's lower edge at -480.
constexpr Vector2 kPagingAt{500.f, -410.f};

// Falls back to the window's own object when it has no child with the body's name, so a builder
// always gets a parent to hang its panel on.
engine::GameObject& BodyOf(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    return body != nullptr ? *body : window.gameObject();
}

// A ruby button with its confirmation look: the price and a ruby.
RubyApproveBehaviour* RubyButton(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                                 engine::Ref<engine::Text>* priceText, engine::Ref<engine::Button>* control = nullptr,
                                 engine::Ref<engine::GameObject>* rubyImage = nullptr) {
    // The button, its RubyApproveBehaviour and its parts are tied together here, so a caller only
    // keeps the returned behaviour. priceText is written unconditionally and must not be null;
    // control and rubyImage may be.
    engine::Button* button = BuiltInLook::Button(parent, name, position, size, BuiltInLook::kGreen);
    auto* approve = button->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = button;
    // As large as the button, so it covers the whole face. It is created ahead of the price and
    // the ruby, which keeps it the earlier sibling of both.
    engine::Image* confirm = BuiltInLook::Image(button->gameObject(), "Approve", {0.f, 0.f}, size, BuiltInLook::kBadge);
    approve->approveObject = &confirm->gameObject();
    *priceText = BuiltInLook::AddText(button->gameObject(), "Price", {-22.f, 0.f}, {size.x - 60.f, size.y - 12.f}, 36,
                                      kWhite);
    // Placed from the right edge so that it clears the price at any width: the text ends at width
    // / 2 - 52 and the ruby starts at width / 2 - 49. For a width of 200 that is 48 and 51.
    engine::Image* ruby = BuiltInLook::Image(button->gameObject(), "Ruby", {size.x * 0.5f - 30.f, 0.f}, {38.f, 38.f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");
    if (rubyImage != nullptr) {
        *rubyImage = &ruby->gameObject();
    }
    if (control != nullptr) {
        *control = button;
    }
    return approve;
}

// Makes a number picker: the value on paper between a "-" and a "+" button. It steps by 1, but no
// minimum or maximum is set here, so the range has to come from whoever uses the picker. A null
// icon leaves the picture out, as the count picker does.
InputRangeUIBehaviour* Picker(engine::GameObject& parent, const std::string& name, Vector2 position, const char* icon) {
    engine::GameObject* object = parent.CreateChild(name);
    BuiltInLook::Place(*object, position, {420.f, 90.f});
    BuiltInLook::Image(*object, "Background", {0.f, 0.f}, {300.f, 80.f}, BuiltInLook::kPaper);
    auto* picker = object->AddComponent<InputRangeUIBehaviour>();
    picker->onlyValue = true;
    picker->step = 1;
    picker->limitK = 1.f;
    // The "-" and "+" stop taking taps at the range's ends, which the stand's
    // guidance waits for before it points at the sale.
    picker->hasGrayscale = true;
    picker->text = BuiltInLook::AddText(*object, "Value", {20.f, 0.f}, {200.f, 70.f}, 44, BuiltInLook::kInk);
    if (icon != nullptr) {
        engine::Image* image = BuiltInLook::Image(*object, "Icon", {-100.f, 0.f}, {56.f, 56.f}, kWhite);
        BuiltInLook::SetIcon(image, icon);
    }
    // Needed only to reach the captions that LabelledButton creates; the picker itself keeps the
    // buttons. At 70 wide and 185 from the middle, the buttons start at 150, just where the 300
    // wide paper ends.
    engine::Ref<engine::Text> minus, plus;
    picker->decButton = BuiltInLook::LabelledButton(*object, "Dec", {-185.f, 0.f}, {70.f, 70.f}, BuiltInLook::kBadge, &minus);
    picker->incButton = BuiltInLook::LabelledButton(*object, "Inc", {185.f, 0.f}, {70.f, 70.f}, BuiltInLook::kGreen, &plus);
    minus->SetText("-");
    plus->SetText("+");
    return picker;
}

// An advertised slot is one the newspaper prints: its mark is the paper's
// picture, the flat blue staying only where the world has none.
void AdvertMark(engine::Image* mark) { BuiltInLook::SetIcon(mark, "hud_news"); }

// Makes one own stand row with all its possible looks stacked in it: goods and price, sold, locked
// and unlock. The row's position is a placeholder, since AddStandRows lays out the rows after
// making them.
void StandRow(engine::GameObject& parent, int index) {
    engine::GameObject* object = parent.CreateChild("Slot" + std::to_string(index));
    BuiltInLook::Place(*object, {0.f, 0.f}, kRowSize);
    auto* row = object->AddComponent<MarketStandLeftElementUIBehaviour>();
    BuiltInLook::Image(*object, "Background", {0.f, 0.f}, kRowSize, BuiltInLook::kPaper, true);
    row->m_MainButton = object->AddComponent<engine::Button>();
    row->placedItemCountElementUIBehaviour = BuiltInLook::ItemCountCell(*object, "Goods", {0.f, 40.f}, 130.f, 36, 60.f);
    engine::GameObject* priceHolder = object->CreateChild("Price");
    BuiltInLook::Place(*priceHolder, {0.f, -105.f}, {260.f, 70.f});
    row->priceItemCountElementUIBehaviour = BuiltInLook::ItemCountCell(*priceHolder, "Coins", {0.f, 0.f}, 40.f, 32, 60.f);
    engine::Image* promo = BuiltInLook::Image(*object, "Promo", {115.f, 115.f}, {50.f, 50.f}, SocialWindowLook::kBlue);
    AdvertMark(promo);
    row->promoMark = &promo->gameObject();

    engine::Image* sold = BuiltInLook::Image(*object, "Sold", {0.f, 30.f}, {280.f, 200.f}, kSold);
    row->soldGroup = &sold->gameObject();
    // The raw image and the icon below share one place and size, so they are two ways to picture
    // the buyer and would overlap if both were shown.
    engine::GameObject* avatar = sold->gameObject().CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.f, 20.f}, {120.f, 120.f});
    row->m_Ava = avatar->AddComponent<engine::RawImage>();
    row->m_AvaIcon = BuiltInLook::Image(sold->gameObject(), "BuyerIcon", {0.f, 20.f}, {120.f, 120.f}, kWhite);
    row->soldText = BuiltInLook::AddText(sold->gameObject(), "SoldText", {0.f, -75.f}, {260.f, 50.f}, 36, BuiltInLook::kInk);

    // The two covers are separate objects of the full row size, because only the unlock one
    // carries a ruby button. Both come after the goods and the sold look, so they lie over them.
    engine::Image* locked = BuiltInLook::Image(*object, "Locked", {0.f, 0.f}, kRowSize, kLocked);
    row->lockedMark = &locked->gameObject();
    engine::Image* unlock = BuiltInLook::Image(*object, "Unlock", {0.f, 0.f}, kRowSize, kLocked);
    row->unlockGroup = &unlock->gameObject();
    row->rubyApproveBehaviour = RubyButton(unlock->gameObject(), "UnlockButton", {0.f, -60.f}, {200.f, 80.f}, &row->m_UnlockText);
    // The promotion mark, the sold look and both covers start hidden, which leaves a new row
    // showing plain goods and price until one of them is switched on.
    for (engine::GameObject* look : {&promo->gameObject(), &sold->gameObject(), &locked->gameObject(), &unlock->gameObject()}) {
        look->SetActive(false);
    }
}

// A row of another player's stand; every graphic sits under its first child
// so the whole row greys at once.
void FriendRow(engine::GameObject& parent, int index) {
    constexpr Vector2 kSize{200.f, 250.f};
    const int column = index % 6;
    const int line = index / 6;
    engine::GameObject* object = parent.CreateChild("Slot" + std::to_string(index));
    // Steps of 220 and 270 leave gaps of 20 between rows of 200 x 250. Index 8 lands at x = -550 +
    // 440 = -110 and y = 135 - 270 = -135. The start values centre six columns and two lines on
    // the parent.
    BuiltInLook::Place(*object, {-550.f + 220.f * static_cast<float>(column), 135.f - 270.f * static_cast<float>(line)},
                       kSize);
    auto* row = object->AddComponent<MarketStandPlayerElementUIBehaviour>();
    row->m_MainButton = object->AddComponent<engine::Button>();
    // Has to stay the first child created on the row, as the greying goes by that position; a
    // child made before it would take its place.
    engine::GameObject* body = object->CreateChild("Body");
    BuiltInLook::Place(*body, {0.f, 0.f}, kSize);
    BuiltInLook::Image(*body, "Background", {0.f, 0.f}, kSize, BuiltInLook::kPaper, true);
    ItemCountElementUIBehaviour* goods = BuiltInLook::ItemCountCell(*body, "Goods", {0.f, 30.f}, 110.f, 34, 60.f);
    // The goods' icon takes the finger that buys them, over the row's paper.
    TargetUIBehaviour* hold = BuiltInLook::HoldableIcon(*goods->itemImage);
    // The button is looked up on the object HoldableIcon returned, so the tap and the hold both
    // belong to the icon and not to the row's own m_MainButton.
    goods->itemButton = hold->gameObject().GetComponent<engine::Button>();
    goods->itemTargetUIBehaviour = hold;
    row->placedItemCountElementUIBehaviour = goods;
    engine::GameObject* priceHolder = body->CreateChild("Price");
    BuiltInLook::Place(*priceHolder, {0.f, -90.f}, {180.f, 60.f});
    row->priceItemCountElementUIBehaviour = BuiltInLook::ItemCountCell(*priceHolder, "Coins", {0.f, 0.f}, 36.f, 30, 60.f);
    // Lies over the price strip, at nearly the same height and place, so a sold row shows this
    // band where the price was.
    engine::Image* sold = BuiltInLook::Image(*body, "Sold", {0.f, -85.f}, {180.f, 64.f}, kSold);
    row->soldMark = &sold->gameObject();
    row->soldText = BuiltInLook::AddText(sold->gameObject(), "SoldText", {0.f, 0.f}, {170.f, 56.f}, 34, BuiltInLook::kInk);
    sold->gameObject().SetActive(false);
    // A child of the row and not of the body, so it stays outside what is greyed there. Its alpha
    // of 0.45 lets the goods show through.
    engine::Image* locked = BuiltInLook::Image(*object, "Locked", {0.f, 0.f}, kSize, {0.35f, 0.33f, 0.30f, 0.45f});
    row->lockedMark = &locked->gameObject();
    locked->gameObject().SetActive(false);
}

// One goods row of the chooser's list: its cell of the view, the goods on a
// card that takes the tap.
engine::GameObject* GoodsRow(engine::GameObject& holder) {
    // The root fills a whole cell of the grid, while the card drawn in it is smaller, 160 x 170 in
    // a 180 x 180 cell. That difference is the gap seen between neighbouring rows.
    const Vector2 cell{kGoodsView.x / static_cast<float>(kGoodsColumns), kGoodsView.y / static_cast<float>(kGoodsLines)};
    engine::GameObject* root = holder.CreateChild("Item");
    // Anchored where the list lays its rows out from: the view's top left.
    BuiltInLook::Place(*root, {0.f, 1.f}, {0.f, 0.f}, cell);
    BuiltInLook::Image(*root, "Background", {0.f, 0.f}, {cell.x - 20.f, cell.y - 10.f}, BuiltInLook::kParchment, true);
    auto* row = root->AddComponent<MarketStandRightElementUIBehaviour>();
    row->button = root->AddComponent<engine::Button>();
    row->itemCountUI = BuiltInLook::ItemCountCell(*root, "Cell", {0.f, 0.f}, 100.f, 32, 60.f);
    return root;
}

// A paging button at the foot of a stand window: the arrow on the outer
// side, then the avatar and the name of the stand it leads to.
struct PagingLook {
    // Plain pointers, used only to carry the parts from PagingButton to the owner's fields; the
    // objects themselves hang in the panel.
    engine::Button* button = nullptr;
    engine::RawImage* avatar = nullptr;
    engine::Text* name = nullptr;
};

PagingLook PagingButton(engine::GameObject& panel, const std::string& name, bool forward) {
    // One sign mirrors the whole button. Forward puts the arrow at 170 - 32 = 138, the avatar at
    // 170 - 112 = 58 and the name at -70; backward gives -138, -58 and 70.
    const float side = forward ? 1.f : -1.f;
    PagingLook look;
    look.button = BuiltInLook::Button(panel, name, {side * kPagingAt.x, kPagingAt.y}, kPagingSize, SocialWindowLook::kBlue);
    engine::GameObject& face = look.button->gameObject();
    BuiltInLook::AddText(face, "Arrow", {side * (kPagingSize.x * 0.5f - 32.f), 0.f}, {50.f, 80.f}, 52, kWhite)
        ->SetText(forward ? ">" : "<");
    engine::Image* frame = BuiltInLook::Image(face, "AvatarFrame", {side * (kPagingSize.x * 0.5f - 112.f), 0.f},
                                              {86.f, 86.f}, kWhite);
    // Slightly smaller than its white frame, 80 against 86, so a rim of 3 stays visible around the
    // picture.
    engine::GameObject* avatar = frame->gameObject().CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.f, 0.f}, {80.f, 80.f});
    look.avatar = avatar->AddComponent<engine::RawImage>();
    look.name = BuiltInLook::AddText(face, "Name", {-side * 70.f, 0.f}, {180.f, 80.f}, 32, kWhite);
    // Starts hidden, so no button with an empty name and avatar appears before there is a stand to
    // page to.
    face.SetActive(false);
    return look;
}

// The mark over a stand's rows while it loads.
engine::GameObject* LoadingMark(engine::GameObject& panel, Vector2 position, Vector2 size) {
    // Mostly see-through white, so the rows fade but remain visible. The caller passes the place
    // and size of its slot area and creates the mark after the rows, which puts it over them; it
    // stays hidden until switched on.
    engine::Image* loading = BuiltInLook::Image(panel, "Loading", position, size, {1.f, 1.f, 1.f, 0.55f});
    BuiltInLook::AddText(loading->gameObject(), "Text", {0.f, 0.f}, {600.f, 80.f}, 48, BuiltInLook::kInk)->SetText("...");
    loading->gameObject().SetActive(false);
    return &loading->gameObject();
}

TargetUIBehaviour* TabLook(engine::Button& button) {
    // Recolours the button's own background image between the plain and the selected tab colour.
    // The image is dereferenced without a check, so the button passed in must carry one on its own
    // object.
    TargetUIBehaviour* target = BuiltInLook::ColourStates(
        button.gameObject(), *button.gameObject().GetComponent<engine::Image>(), kTab, SocialWindowLook::kTabSelected);
    target->selectable = &button;
    return target;
}

}  // namespace

// Builds the player's own stand. The slot area spans 340 down to -320, which leaves room for the
// title above it and for the paging buttons, whose top is at -360, below.
void MarketStandWindowLook::BuildStand(MarketStandLeftUIBehaviour& owner, BaseUIBehaviour& window) {
    engine::GameObject& panel = BuiltInLook::Panel(BodyOf(window), "Panel", {0.f, 0.f}, kStandPanel);
    owner.Title = BuiltInLook::AddText(panel, "Title", {0.f, 415.f}, {1100.f, 80.f}, 60, BuiltInLook::kTitleInk);
    engine::GameObject* rows = panel.CreateChild("Slots");
    BuiltInLook::Place(*rows, {0.f, 10.f}, {1300.f, 660.f});
    owner.slotsRoot = rows;
    // Goes through the same function that adds rows later, so first build and later growth share
    // one layout.
    AddStandRows(*rows, MarketStandBehaviour::maxSlots());
    const PagingLook prev = PagingButton(panel, "PrevButton", false);
    owner.prevNeighborButton = prev.button;
    owner.prevNeighborAvatarImage = prev.avatar;
    owner.prevNeighborNameText = prev.name;
    const PagingLook next = PagingButton(panel, "NextButton", true);
    owner.nextNeighborButton = next.button;
    owner.nextNeighborAvatarImage = next.avatar;
    owner.nextNeighborNameText = next.name;
    // Uses the same place and size as the slot area above; move or resize the two together.
    owner.loadingAnimation = LoadingMark(panel, {0.f, 10.f}, {1300.f, 660.f});
    window.UpdateVisuals();
}

// Brings the stand up to count rows and lays them all out again. It can be called repeatedly:
// existing rows are kept, and a count at or below their number adds nothing and removes nothing.
void MarketStandWindowLook::AddStandRows(engine::GameObject& slots, int count) {
    const std::vector<MarketStandLeftElementUIBehaviour*> made =
        slots.GetComponentsInChildren<MarketStandLeftElementUIBehaviour>(true);
    // Starts at the number of rows already there, so names continue without repeats: with 8 rows
    // and a count of 10 it makes Slot8 and Slot9.
    for (int i = static_cast<int>(made.size()); i < count; ++i) {
        StandRow(slots, i);
    }
    // Four columns; two lines fill the slot area, and a stand with more
    // slots shrinks its rows so that every one stays in sight.
    const std::vector<MarketStandLeftElementUIBehaviour*> all =
        slots.GetComponentsInChildren<MarketStandLeftElementUIBehaviour>(true);
    // Adding 3 before the division rounds up to full lines: 8 rows give 2 lines, 9 give 3. The
    // minimum of 2 keeps a stand with few slots at scale 1 instead of enlarging its rows.
    const int lines = std::max(2, (static_cast<int>(all.size()) + 3) / 4);
    const float scale = 2.f / static_cast<float>(lines);
    // A row of 300 and a gap of 20, shrunk together. Three lines give a scale of 2/3 and a pitch
    // of about 213, so they take about 640 of the 660 high slot area.
    const float pitch = 320.f * scale;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int column = static_cast<int>(i) % 4;
        const int line = static_cast<int>(i) / 4;
        // Every row is placed again, not just the new ones, because an added line changes the
        // scale and pitch for all. The grid is centred on the slot area: with 8 rows, row 0 is at
        // (-480, 160) and row 7 at (480, -160).
        engine::GameObject& row = all[i]->gameObject();
        BuiltInLook::Place(row, {pitch * (static_cast<float>(column) - 1.5f),
                                 pitch * (static_cast<float>(lines) * 0.5f - 0.5f - static_cast<float>(line))},
                           kRowSize);
        engine::Transform::Of(row)->SetLocalScale({scale, scale, 1.f});
    }
}

void MarketStandWindowLook::BuildChooser(MarketStandRightUIBehaviour& owner, BaseUIBehaviour& window) {
    // The chooser puts the tabs and the goods list on the left, and the storage gauge and the sale
    // controls on the right.
    engine::GameObject& panel = BuiltInLook::Panel(BodyOf(window), "Panel", {0.f, 0.f}, {1500.f, 860.f});
    owner.title = BuiltInLook::AddText(panel, "Title", {0.f, 370.f}, {1100.f, 80.f}, 60, BuiltInLook::kTitleInk);
    // Reused for both tabs. siloText must be taken from it before the barn button is made, since
    // that call overwrites it with the barn's caption.
    engine::Ref<engine::Text> caption;
    owner.siloButton = BuiltInLook::LabelledButton(panel, "SiloTab", {-560.f, 280.f}, {220.f, 80.f}, kTab, &caption);
    caption->SetColor(BuiltInLook::kInk);
    owner.siloText = caption;
    owner.siloTarget = TabLook(*owner.siloButton);
    owner.barnButton = BuiltInLook::LabelledButton(panel, "BarnTab", {-320.f, 280.f}, {220.f, 80.f}, kTab, &caption);
    caption->SetColor(BuiltInLook::kInk);
    owner.barnText = caption;
    owner.barnTarget = TabLook(*owner.barnButton);
    owner.capacityIndicator = &CapacityIndicatorUIBehaviour::Create(panel, {300.f, 280.f}, {560.f, 80.f});
    engine::GameObject* goods = panel.CreateChild("Goods");
    // The paper is 20 larger than the list's view in both directions, which leaves a border of 10
    // around the goods.
    BuiltInLook::Place(*goods, {-340.f, -60.f}, {740.f, 560.f});
    BuiltInLook::Image(*goods, "Background", {0.f, 0.f}, {740.f, 560.f}, BuiltInLook::kPaper);
    // The goods scroll up through four columns of three rows in view; the
    // list takes the drag anywhere over it, the rows take the taps.
    owner.mainScrollRect =
        &BuiltInLook::ScrollList(*goods, "List", {0.f, 0.f}, kGoodsView, false, {kGoodsColumns, kGoodsLines}, GoodsRow);
    engine::GameObject* side = panel.CreateChild("Sale");
    BuiltInLook::Place(*side, {400.f, -40.f}, {620.f, 640.f});
    // Both pickers are the same control; only the price has an icon, and their ranges are not set
    // here.
    owner.itemInputRangeUI = Picker(*side, "Count", {0.f, 220.f}, nullptr);
    owner.coinsInputRangeUI = Picker(*side, "Price", {0.f, 100.f}, "coins");
    engine::GameObject* promo = side->CreateChild("Promotion");
    BuiltInLook::Place(*promo, {0.f, -50.f}, {600.f, 160.f});
    owner.promoGroup = promo;
    owner.promoDescText = BuiltInLook::AddText(*promo, "Text", {-90.f, 0.f}, {380.f, 140.f}, 32, BuiltInLook::kInk);
    // Kept only to hang the mark on the button itself, so that the mark moves and hides with it.
    // The owner gets the RubyApproveBehaviour, not this button.
    engine::Ref<engine::Button> promoControl;
    owner.rubyApproveBehaviour = RubyButton(*promo, "PromoButton", {200.f, 0.f}, {180.f, 90.f}, &owner.m_PromoPriceText,
                                            &promoControl, &owner.rubyPriceImage);
    engine::Image* mark = BuiltInLook::Image(promoControl->gameObject(), "Mark", {-70.f, 35.f}, {44.f, 44.f}, SocialWindowLook::kBlue);
    AdvertMark(mark);
    owner.promoMark = &mark->gameObject();
    owner.sellButton = BuiltInLook::LabelledButton(*side, "SellButton", {0.f, -220.f}, {360.f, 100.f}, BuiltInLook::kGreen, &owner.sellText);
    engine::Ref<engine::Text> back;
    owner.backButton = BuiltInLook::LabelledButton(panel, "BackButton", {660.f, 370.f}, {90.f, 80.f}, BuiltInLook::kBadge, &back);
    back->SetText("<");
    window.UpdateVisuals();
}

void MarketStandWindowLook::BuildEditor(MarketStandEditUIBehaviour& owner, BaseUIBehaviour& window) {
    // The editor shows the goods and price of a slot in plain count cells, without pickers, so
    // neither can be changed here; what it offers is the promotion and the removal.
    engine::GameObject& panel = BuiltInLook::Panel(BodyOf(window), "Panel", {0.f, 0.f}, {900.f, 760.f});
    owner.title = BuiltInLook::AddText(panel, "Title", {0.f, 320.f}, {700.f, 80.f}, 56, BuiltInLook::kTitleInk);
    owner.itemCountUI = BuiltInLook::ItemCountCell(panel, "Goods", {-150.f, 140.f}, 160.f, 40, 60.f);
    owner.coinsCountUI = BuiltInLook::ItemCountCell(panel, "Price", {150.f, 140.f}, 80.f, 40, 60.f);
    engine::GameObject* promo = panel.CreateChild("Promotion");
    BuiltInLook::Place(*promo, {0.f, -60.f}, {800.f, 160.f});
    owner.promoGroup = promo;
    engine::Image* background = BuiltInLook::Image(*promo, "Background", {0.f, 0.f}, {800.f, 160.f}, BuiltInLook::kPaper);
    owner.promoBackground = &background->gameObject();
    owner.promoDescText = BuiltInLook::AddText(*promo, "Text", {-130.f, 0.f}, {480.f, 140.f}, 32, BuiltInLook::kInk);
    // Unlike in the chooser, the owner keeps this button as well, next to its
    // RubyApproveBehaviour.
    engine::Ref<engine::Button> control;
    owner.rubyApproveBehaviour = RubyButton(*promo, "PromoButton", {260.f, 0.f}, {200.f, 90.f}, &owner.m_PromoPriceText,
                                            &control, &owner.rubyPriceImage);
    owner.promoButton = control;
    // A child of the promotion group and not of the button, so it can still show when the button
    // is hidden. It goes when the whole group does.
    engine::Image* mark = BuiltInLook::Image(*promo, "Mark", {360.f, 60.f}, {44.f, 44.f}, SocialWindowLook::kBlue);
    AdvertMark(mark);
    owner.promoMark = &mark->gameObject();
    owner.removeButton = BuiltInLook::LabelledButton(panel, "RemoveButton", {0.f, -250.f}, {360.f, 100.f}, BuiltInLook::kBadge, &owner.removeText);
    engine::Ref<engine::Text> back;
    owner.backButton = BuiltInLook::LabelledButton(panel, "BackButton", {400.f, 320.f}, {90.f, 80.f}, BuiltInLook::kBadge, &back);
    back->SetText("<");
    window.UpdateVisuals();
}

void MarketStandWindowLook::BuildFriendStand(MarketStandPlayerUIBehaviour& owner, BaseUIBehaviour& window) {
    // As large as the own stand window, the paging buttons in the same places:
    // paging on, the finger finds the next button where it was.
    engine::GameObject& panel = BuiltInLook::Panel(BodyOf(window), "Panel", {0.f, 0.f}, kStandPanel);
    engine::GameObject* avatar = panel.CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {-560.f, 395.f}, {110.f, 110.f});
    owner.avatarImage = avatar->AddComponent<engine::RawImage>();
    owner.headerText = BuiltInLook::AddText(panel, "Title", {0.f, 395.f}, {900.f, 80.f}, 56, BuiltInLook::kTitleInk);
    engine::GameObject* rows = panel.CreateChild("Slots");
    BuiltInLook::Place(*rows, {0.f, 50.f}, {1340.f, 560.f});
    // The number of rows is fixed by ordersCount, and FriendRow places each from its index alone,
    // so nothing is laid out again afterwards as it is on the own stand.
    for (int i = 0; i < MarketStandPlayerUIBehaviour::ordersCount; ++i) {
        FriendRow(*rows, i);
    }
    // Sits between the slot area, which ends at -230, and the paging buttons, which start at -360.
    owner.visitNeighborButton = BuiltInLook::LabelledButton(panel, "VisitButton", {0.f, -300.f}, {320.f, 90.f}, BuiltInLook::kGreen,
                                                &owner.visitNeighborText);
    const PagingLook prev = PagingButton(panel, "PrevButton", false);
    owner.prevNeighborButton = prev.button;
    owner.prevNeighborAvatarImage = prev.avatar;
    owner.prevNeighborNameText = prev.name;
    const PagingLook next = PagingButton(panel, "NextButton", true);
    owner.nextNeighborButton = next.button;
    owner.nextNeighborAvatarImage = next.avatar;
    owner.nextNeighborNameText = next.name;
    engine::Ref<engine::Text> caption;
    owner.backButton = BuiltInLook::LabelledButton(panel, "BackButton", {620.f, 395.f}, {90.f, 80.f}, BuiltInLook::kBadge, &caption);
    caption->SetText("X");
    // Covers just the slot area, with the same place and size as the rows' parent, so the visit,
    // paging and back buttons stay clear of it during loading.
    owner.loadingAnimation = LoadingMark(panel, {0.f, 50.f}, {1340.f, 560.f});
    window.UpdateVisuals();
}
