/*
 * Completes the timed offer window's body before the window fills it. BuildParts is the entry: a
 * body without a title gets the whole look from BuildLook, and the tile and bonus lists are then
 * gathered from the hierarchy if they are still empty. BuildLook lays out the panel, the tiles,
 * the gift strip, the bonus hint and, over them, the layer for the purchase animation. The hint,
 * the animation layer, the item cells and the sparks start inactive, and the window shows them
 * when it has something to put there. Sizes and positions are in canvas units around each parent's
 * middle.
 */
#include "src/bank/OfferPackPrefabBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/OfferPackAnimatedItemUIBehaviour.h"
#include "src/bank/OfferSubPackPrefabBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"

namespace OfferPackPrefabParts {

constexpr engine::Vector2 kPanelSize{1560.f, 900.f};
constexpr engine::Vector2 kTileSize{460.f, 470.f};
constexpr float kTileStep = 500.f;
constexpr float kTileY = 20.f;
constexpr float kProductSide = 104.f;
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kBand{0.80f, 0.20f, 0.22f, 1.f};
constexpr engine::Color kTimerInk{0.62f, 0.12f, 0.10f, 1.f};
constexpr engine::Color kHintPanel{0.16f, 0.10f, 0.05f, 1.f};
constexpr engine::Color kBoughtInk{0.18f, 0.48f, 0.16f, 1.f};

// Sparks around a flying item or the gift, shown when it flies.
engine::CanvasParticleSystem* Sparks(engine::GameObject& parent, engine::Color start) {
    engine::CanvasParticleSystem* sparks = BuiltInLook::Sparks(parent, start);
    sparks->gameObject().SetActive(false);
    return sparks;
}

// The gift's picture, or a wrapped box drawn of plain rectangles where the
// content has none.
engine::Image* Gift(engine::GameObject& parent, const std::string& name, engine::Vector2 position, float side) {
    engine::Image* gift = BuiltInLook::Image(parent, name, position, {side, side}, {0.86f, 0.30f, 0.26f, 1.f}, true);
    // SetIcon reports whether the picture was found. Without it the coloured square stays as the
    // box and gets a ribbon 18% of its side wide, 27 units on a gift of 150.
    if (!BuiltInLook::SetIcon(gift, "offer_pack_gift")) {
        BuiltInLook::Image(gift->gameObject(), "Band", {0.f, 0.f}, {side * 0.18f, side}, {0.98f, 0.84f, 0.30f, 1.f});
    }
    return gift;
}

// Builds one flying stack, hidden at the layer's middle. The window moves the rectangle from a
// tile's cell or from the gift to restAt, which is added to the window's centre and is not an
// absolute place. The sparks are created before the cell, so they come earlier among the object's
// children.
OfferPackAnimatedItemUIBehaviour* AnimatedItem(engine::GameObject& layer, const std::string& name,
                                               engine::Vector3 restAt) {
    engine::GameObject* object = layer.CreateChild(name);
    // The rectangle is 164 units high and a tile's cell is asked for at 104. The window divides
    // the two heights for the starting scale, so changing this size changes how large the item
    // looks at take-off.
    engine::RectTransform* rect = BuiltInLook::Place(*object, {0.f, 0.f}, {kProductSide + 60.f, kProductSide + 60.f});
    auto* animated = object->AddComponent<OfferPackAnimatedItemUIBehaviour>();
    animated->rewardRectTransform = rect;
    animated->rewardParticles = Sparks(*object, {1.f, 0.92f, 0.45f, 1.f});
    animated->rewardElement = BuiltInLook::ItemCountCell(*object, "Item", {0.f, 0.f}, kProductSide + 40.f, 40);
    animated->phase2Position = restAt;
    object->SetActive(false);
    return animated;
}

// One sub-pack's tile: a paper card with its discount ribbon, a row of
// item cells, the price button and, in its place once bought, the mark.
OfferSubPackPrefabBehaviour* Tile(engine::GameObject& parent, int index) {
    // Centres the row whatever the tile count. With three tiles the middle index is 1, so x is
    // -500, 0 and 500, and the outer edges at 730 stay inside the panel's half width of 780.
    const float x = (static_cast<float>(index) - (OfferPackPrefabBehaviour::kBuiltTiles - 1) * 0.5f) * kTileStep;
    engine::Image* card =
        BuiltInLook::Image(parent, "SubPack" + std::to_string(index + 1), {x, kTileY}, kTileSize, BuiltInLook::kPaper);
    engine::GameObject& object = card->gameObject();
    auto* outline = object.AddComponent<engine::Outline>();
    outline->SetEffectColor({0.66f, 0.46f, 0.22f, 1.f});
    outline->SetEffectDistance({4.f, -4.f});
    auto* tile = object.AddComponent<OfferSubPackPrefabBehaviour>();
    engine::Image* ribbon = BuiltInLook::Image(object, "Discount", {130.f, 195.f}, {170.f, 62.f}, BuiltInLook::kBadge);
    tile->discountText =
        BuiltInLook::AddText(ribbon->gameObject(), "Text", {0.f, 0.f}, {160.f, 56.f}, 34, kWhite);
    engine::GameObject* products = object.CreateChild("Products");
    BuiltInLook::Place(*products, {0.f, 40.f}, {kTileSize.x - 20.f, 200.f});
    for (int j = 0; j < OfferPackPrefabBehaviour::kBuiltProducts; ++j) {
        // The same centring for the cells: -146, 0 and 146, which leaves 42 units between cells of
        // 104.
        const float cx = (static_cast<float>(j) - (OfferPackPrefabBehaviour::kBuiltProducts - 1) * 0.5f) * 146.f;
        ItemCountElementUIBehaviour* cell =
            BuiltInLook::ItemCountCell(*products, "Item" + std::to_string(j + 1), {cx, 0.f}, kProductSide, 34);
        // Cells start hidden, so a sub-pack with fewer items than cells leaves no empty frames.
        cell->gameObject().SetActive(false);
    }
    engine::Button* buy = BuiltInLook::Button(object, "BuyButton", {0.f, -160.f}, {320.f, 90.f}, BuiltInLook::kGreen);
    tile->buyButton = buy;
    tile->priceButton = &buy->gameObject();
    tile->priceText = BuiltInLook::AddText(buy->gameObject(), "Price", {0.f, 0.f}, {300.f, 80.f}, 40, kWhite);
    engine::GameObject* mark = object.CreateChild("Purchased");
    // The mark takes the same centre as the price button, so the two are meant to be shown one at
    // a time. It starts hidden, with the button in view.
    BuiltInLook::Place(*mark, {0.f, -160.f}, {360.f, 90.f});
    engine::Image* tick = BuiltInLook::Image(*mark, "Tick", {-130.f, 0.f}, {76.f, 76.f}, kBoughtInk);
    BuiltInLook::SetIcon(tick, "offer_pack_bought");
    engine::Text* bought = BuiltInLook::AddText(*mark, "Text", {40.f, 0.f}, {260.f, 80.f}, 40, kBoughtInk);
    BuiltInLook::SetText(bought, LocalizationManager::GetText("OFFER_WITH_TIMER_WINDOW_PURCHASED"));
    mark->SetActive(false);
    tile->purchasedMark = mark;
    return tile;
}

}  // namespace OfferPackPrefabParts

void OfferPackPrefabBehaviour::BuildParts() {
    // The title decides for the whole body: if it is set, nothing is laid out here, even when
    // other fields are empty. A template that brings its own title therefore has to bring the
    // remaining parts it wants as well.
    if (!titleText) {
        BuildLook();
    }
    // Gathered after BuildLook, since the tiles may only just have been made. The order matters
    // because the window gives sub-pack i to element i.
    if (subPackElements.empty()) {
        for (OfferSubPackPrefabBehaviour* tile : gameObject().GetComponentsInChildren<OfferSubPackPrefabBehaviour>(true)) {
            subPackElements.emplace_back(tile);
        }
    }
    if (bonusElements.empty()) {
        // The search is limited to the hint, because the tiles and the animation layer hold item
        // widgets of the same type. Inactive ones are included, as the cells built below start
        // hidden.
        if (engine::GameObject* hint = bonusPanel.Get()) {
            for (ItemCountElementUIBehaviour* cell : hint->GetComponentsInChildren<ItemCountElementUIBehaviour>(true)) {
                bonusElements.emplace_back(cell);
            }
        }
    }
}

void OfferPackPrefabBehaviour::BuildLook() {
    namespace P = OfferPackPrefabParts;
    engine::GameObject& root = gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(root, "Panel", {0.f, 0.f}, P::kPanelSize);
    engine::Image* band = BuiltInLook::Image(panel, "TitleBand", {0.f, 380.f}, {900.f, 110.f}, P::kBand);
    titleText = BuiltInLook::AddText(band->gameObject(), "Title", {0.f, 0.f}, {860.f, 96.f}, 60, P::kWhite);
    timerText = BuiltInLook::AddText(panel, "Timer", {0.f, 300.f}, {700.f, 56.f}, 42, P::kTimerInk);
    engine::Button* close =
        BuiltInLook::Button(panel, BaseWindowPrefabUIBehaviour::kCloseButtonName,
                            {P::kPanelSize.x * 0.5f - 40.f, P::kPanelSize.y * 0.5f - 40.f}, {96.f, 96.f}, BuiltInLook::kBadge);
    BuiltInLook::AddText(close->gameObject(), "X", {0.f, 0.f}, {80.f, 80.f}, 56, P::kWhite)->SetText("X");
    closeButton = close;
    engine::GameObject* tiles = panel.CreateChild("SubPacks");
    BuiltInLook::Place(*tiles, {0.f, 0.f}, P::kPanelSize);
    for (int i = 0; i < kBuiltTiles; ++i) {
        P::Tile(*tiles, i);
    }
    // The bonus: the gift to press and the line that says what it is for.
    engine::Image* bonusStrip =
        BuiltInLook::Image(panel, "Bonus", {0.f, -345.f}, {P::kPanelSize.x - 120.f, 150.f}, {0.99f, 0.86f, 0.55f, 1.f});
    engine::Image* gift = P::Gift(bonusStrip->gameObject(), "Gift", {-600.f, 10.f}, 150.f);
    TargetUIBehaviour* press = BuiltInLook::HoldableIcon(*gift);
    // No delay on the gift's side. The window adds its own short wait, counted in frames, before
    // it opens the hint.
    press->hintDelay = 0.f;
    bonusTargetUI = press;
    bonusDescText =
        BuiltInLook::AddText(bonusStrip->gameObject(), "Text", {90.f, 0.f}, {1160.f, 120.f}, 40, BuiltInLook::kInk);
    // The bonus hint: over the gift, the bonus items in a row.
    engine::Image* hint = BuiltInLook::Image(panel, "BonusPanel", {-300.f, -140.f}, {760.f, 280.f}, P::kHintPanel);
    bonusPanelTitleText =
        BuiltInLook::AddText(hint->gameObject(), "Title", {0.f, 110.f}, {720.f, 60.f}, 40, {1.f, 0.9f, 0.6f, 1.f});
    for (int j = 0; j < kBuiltBonusItems; ++j) {
        // Four cells are centred on 1.5, giving -255, -85, 85 and 255. With cells of 110 the row
        // reaches 310 to each side, inside the hint's half width of 380.
        const float cx = (static_cast<float>(j) - (kBuiltBonusItems - 1) * 0.5f) * 170.f;
        ItemCountElementUIBehaviour* cell =
            BuiltInLook::ItemCountCell(hint->gameObject(), "Item" + std::to_string(j + 1), {cx, -20.f}, 110.f, 34);
        // The hint's panel is dark, so the counts are turned white to be readable on it.
        if (engine::Text* count = cell->countText.Get()) {
            count->SetColor(P::kWhite);
        }
        cell->gameObject().SetActive(false);
    }
    hint->gameObject().SetActive(false);
    bonusPanel = &hint->gameObject();
    // The purchase animation's layer over everything: a dimming that fades
    // in, the items resting above the middle, the gift and its bonus below.
    engine::GameObject* layer = root.CreateChild("AnimatedBonusPanel");
    // Created under the root after the panel and stretched over it, so that the flying items are
    // not confined to the panel's own children.
    BuiltInLook::Stretch(*layer);
    animatedBonusPanel = layer;
    animatedBonusPanelBackground =
        BuiltInLook::Image(*layer, "Background", {0.f, 0.f}, P::kPanelSize, {0.10f, 0.06f, 0.02f, 0.f}, true);
    engine::GameObject* start = layer->CreateChild("GiftStart");
    // Marks where the pressable gift stands: the strip's y of -345 plus the gift's 10 gives -335,
    // with the same side of 150. Move the two together, or the flying gift will start beside the
    // one the player sees.
    animatedGiftBonusElementStartPosition =
        BuiltInLook::Place(*start, {-600.f, -335.f}, {150.f, 150.f});
    engine::GameObject* giftObject = layer->CreateChild("Gift");
    // The flying gift is 240 high and its start marker 150, so the window starts it at scale 0.625
    // and it grows to 1 on the way.
    animatedGiftBonusElement = BuiltInLook::Place(*giftObject, {0.f, 0.f}, {240.f, 240.f});
    animatedGiftBonusElementImage = P::Gift(*giftObject, "Image", {0.f, 0.f}, 240.f);
    animatedGiftBonusParticles = P::Sparks(*giftObject, {1.f, 0.80f, 0.90f, 1.f});
    giftObject->SetActive(false);
    animatedGiftBonusElementEndPosition = {0.f, 150.f, 0.f};
    for (int j = 0; j < kBuiltProducts; ++j) {
        // Stacks bought rest at -230, 0 and 230, above the middle. The bonus row below uses -315,
        // -105, 105 and 315 at a lower height, so the two rows do not share places.
        const float x = (static_cast<float>(j) - (kBuiltProducts - 1) * 0.5f) * 230.f;
        animatedOfferElements.emplace_back(P::AnimatedItem(*layer, "AnimatedOffer" + std::to_string(j + 1), {x, 60.f, 0.f}));
    }
    for (int j = 0; j < kBuiltBonusItems; ++j) {
        const float x = (static_cast<float>(j) - (kBuiltBonusItems - 1) * 0.5f) * 210.f;
        animatedBonusElements.emplace_back(P::AnimatedItem(*layer, "AnimatedBonus" + std::to_string(j + 1), {x, -130.f, 0.f}));
    }
    layer->SetActive(false);
    // Eased flights: out fast, settling at the end; the dimming eases in and out.
    bonusFlyAnimationEasying = engine::AnimationCurve::EaseInOut(0.f, 0.f, 1.f, 1.f);
    bonusAlphaEasyingOn = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    // The Off curves run from 1 down to 0. The window keeps the same alpha range for both
    // directions and lets the curve reverse it: with a dimming of 0.6 the fade starts at 0.6,
    // passes 0.3 halfway and ends at 0.
    bonusAlphaEasyingOff = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
    bonusPanelAlphaEasyingOn = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    bonusPanelAlphaEasyingOff = engine::AnimationCurve::Linear(0.f, 1.f, 1.f, 0.f);
}
