/*
 * Builds the newspaper window's widgets in code and stores those the window works with later in
 * the owner's references. Build fills one panel from top to bottom: title, list, waiting picture,
 * timer column, refresh column and, last, the cover shown while a video loads. It makes no offer
 * rows itself but hands OfferRow to the scroll list as the maker of a row, and OfferRow uses Goods
 * for both the goods and the price.
 */
#include "src/features/trade/NewspaperWindowLook.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/features/trade/NewspaperElementUIBehaviour.h"
#include "src/features/trade/NewspaperUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIWindowTable.h"

namespace {

using engine::Color;
using engine::kWhite;
using engine::Vector2;
using Look = NewspaperWindowLook;

constexpr Color kNewsprint{0.95f, 0.94f, 0.90f, 1.f};
constexpr Color kHeadline{0.16f, 0.16f, 0.18f, 1.f};
constexpr Color kVideo{0.56f, 0.35f, 0.80f, 1.f};
constexpr Color kShade{0.f, 0.f, 0.f, 0.6f};
constexpr Color kStamp{0.80f, 0.14f, 0.16f, 1.f};

// One cell of the grid: 1120 / 2 columns gives a width of 560 and half of 700 gives a height of
// 350, so two rows fill the view. A change of kListView therefore resizes the cards as well.
Vector2 RowSize() {
    return {Look::kListView.x / static_cast<float>(Look::kColumns), Look::kListView.y / 2.f};
}

// With tappable set, the icon also becomes holdable, and its button and hold target are handed to
// the cell. Without it neither is set here, which leaves the price a plain display.
ItemCountElementUIBehaviour* Goods(engine::GameObject& row, Vector2 position, float side, bool tappable) {
    ItemCountElementUIBehaviour* cell =
        BuiltInLook::ItemCountCell(row, tappable ? "Goods" : "Price", position, side, 36, 60.f);
    if (tappable) {
        TargetUIBehaviour* hold = BuiltInLook::HoldableIcon(*cell->itemImage);
        cell->itemButton = hold->gameObject().GetComponent<engine::Button>();
        cell->itemTargetUIBehaviour = hold;
    }
    return cell;
}

// One offer: the goods on the left, the seller over the price on the right.
engine::GameObject* OfferRow(engine::GameObject& holder) {
    // At 560 by 350 the goods stand at x = -140 and the seller's side at about 123, on either side
    // of the card's middle.
    const Vector2 size = RowSize();
    engine::GameObject* root = holder.CreateChild("Offer");
    BuiltInLook::Place(*root, {0.f, 1.f}, {0.f, 0.f}, size);
    auto* row = root->AddComponent<NewspaperElementUIBehaviour>();
    // The whole card takes the tap (the seller's name, avatar and price let
    // it through to the paper); the goods answer through their own button.
    row->cardButton = BuiltInLook::Button(*root, "Paper", {0.f, 0.f}, {size.x - 24.f, size.y - 24.f}, kNewsprint);
    BuiltInLook::Image(*root, "Rule", {0.f, size.y * 0.5f - 40.f}, {size.x - 70.f, 6.f}, kHeadline);
    row->itemCountUI = Goods(*root, {-size.x * 0.25f, -10.f}, 170.f, true);
    engine::Image* frame =
        BuiltInLook::Image(*root, "AvatarFrame", {size.x * 0.22f, 60.f}, {118.f, 118.f}, BuiltInLook::kTitleInk);
    engine::GameObject* avatar = frame->gameObject().CreateChild("Avatar");
    BuiltInLook::Place(*avatar, {0.f, 0.f}, {106.f, 106.f});
    row->avatarImage = avatar->AddComponent<engine::RawImage>();
    row->avatarImage->SetRaycastTarget(false);
    row->playerText =
        BuiltInLook::AddText(*root, "Seller", {size.x * 0.22f, -30.f}, {size.x * 0.46f, 50.f}, 34, kHeadline);
    row->priceCountUI = Goods(*root, {size.x * 0.22f, -95.f}, 56.f, false);
    // It shares the goods' x and is made after them, so the stamp lies across the picture.
    engine::Image* stamp =
        BuiltInLook::Image(*root, "SoldOut", {-size.x * 0.25f, 0.f}, {240.f, 76.f}, kStamp);
    stamp->gameObject().SetActive(false);
    // The text below is a child of the stamp, so switching this one object shows or hides both.
    row->soldOutLabel = &stamp->gameObject();
    row->soldOutText = BuiltInLook::AddText(stamp->gameObject(), "Text", {0.f, 0.f}, {224.f, 64.f}, 40, kWhite);
    return root;
}

// An empty placed object that groups widgets, so the owner can switch them together through one
// reference.
engine::GameObject& Column(engine::GameObject& panel, const std::string& name, Vector2 position, Vector2 size) {
    engine::GameObject* object = panel.CreateChild(name);
    BuiltInLook::Place(*object, position, size);
    return *object;
}

}  // namespace

void NewspaperWindowLook::Build(NewspaperUIBehaviour& owner, BaseUIBehaviour& window) {
    // A window without the named body object takes the panel directly.
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(parent, "Panel", {0.f, 0.f}, kPanelSize);
    owner.windowRect = engine::RectTransform::Of(panel);
    owner.titleText = BuiltInLook::AddText(panel, "Title", {0.f, kPanelSize.y * 0.5f - 55.f}, {1000.f, 80.f}, 60,
                                           kHeadline);

    // The list: two columns of offers, the rows scrolling up.
    const Vector2 listAt{-230.f, -35.f};
    // The grid shape of two by two has to agree with RowSize, which divides the same view by the
    // same numbers.
    owner.mainScrollRect = &BuiltInLook::ScrollList(panel, "Offers", listAt, kListView, false, {kColumns, 2}, OfferRow);
    // Centred on the same point as the list, because it stands in for the list while an answer is
    // awaited.
    engine::Image* waiting = BuiltInLook::Image(panel, "Waiting", listAt, {140.f, 140.f}, kWhite);
    BuiltInLook::SetIcon(waiting, "ui_clock");
    owner.waitListImage = &waiting->gameObject();
    waiting->gameObject().SetActive(false);

    // The right-hand column: when the next edition comes, and an early one.
    const float right = kPanelSize.x * 0.5f - 230.f;
    // Here right is 820 - 230 = 590, so the column spans 390 to 790. That keeps it clear of the
    // list, which ends at -230 + 560 = 330, and inside the panel's edge at 820.
    engine::GameObject& timer = Column(panel, "TimerPanel", {right, 190.f}, {400.f, 200.f});
    BuiltInLook::Image(timer, "Background", {0.f, 0.f}, {400.f, 200.f}, BuiltInLook::kPaper);
    owner.timerText = BuiltInLook::AddText(timer, "Timer", {0.f, 0.f}, {370.f, 170.f}, 38, BuiltInLook::kInk);
    owner.timerPanel = &timer;

    engine::GameObject& refresh = Column(panel, "RefreshPanel", {right, -170.f}, {400.f, 420.f});
    owner.refreshButtonsPanel = &refresh;
    owner.speedUpDescText =
        BuiltInLook::AddText(refresh, "Description", {0.f, 165.f}, {380.f, 80.f}, 32, BuiltInLook::kInk);
    BuiltInLook::SetText(owner.speedUpDescText.Get(), LocalizationManager::GetText("NEWSPAPER_WINDOW_SPEEDUP_DESC"));
    BuiltInLook::StateButton paid =
        BuiltInLook::TintedButton(refresh, "SpeedUpButton", {0.f, 60.f}, {320.f, 110.f}, BuiltInLook::kGreen);
    // The approve component sits on the paid button's own object and is given that button, so the
    // owner reaches the paid refresh through it.
    auto* approve = paid.button->gameObject().AddComponent<RubyApproveBehaviour>();
    approve->button = paid.button;
    owner.rubyApproveBehaviour = approve;
    owner.speedUpPriceText =
        BuiltInLook::AddText(paid.button->gameObject(), "Price", {-30.f, 0.f}, {160.f, 80.f}, 54, kWhite);
    engine::Image* ruby = BuiltInLook::Image(paid.button->gameObject(), "Ruby", {70.f, 0.f}, {64.f, 64.f}, kWhite);
    BuiltInLook::SetIcon(ruby, "ruby");

    BuiltInLook::StateButton video =
        BuiltInLook::TintedButton(refresh, "VideoButton", {0.f, -110.f}, {320.f, 110.f}, kVideo);
    owner.videoButton = video.button;
    owner.videoButtonText =
        BuiltInLook::AddText(video.button->gameObject(), "Countdown", {0.f, 0.f}, {290.f, 80.f}, 44, kWhite);
    // The picture shares the button's middle with the countdown text; its own parent object lets
    // the two be switched separately.
    engine::GameObject* update = video.button->gameObject().CreateChild("Update");
    BuiltInLook::Place(*update, {0.f, 0.f}, {290.f, 90.f});
    engine::Image* play = BuiltInLook::Image(*update, "Video", {0.f, 0.f}, {84.f, 84.f}, kWhite);
    BuiltInLook::SetIcon(play, "ui_video");
    owner.videoButtonUpdateImage = update;

    // Over the whole window while a video loads.
    engine::Image* loading = BuiltInLook::Image(panel, "VideoLoading", {0.f, 0.f}, kPanelSize, kShade, true);
    owner.videoLoadingPanelGO = &loading->gameObject();
    owner.videoLoadingText =
        BuiltInLook::AddText(loading->gameObject(), "Text", {0.f, 0.f}, {900.f, 100.f}, 50, kWhite);
    // Hidden until a load begins, since while active it covers the panel and takes the taps meant
    // for the widgets below.
    loading->gameObject().SetActive(false);
    window.UpdateVisuals();
}
