/*
 * Gives a bank offer pop-up its parts in code when its template brings none, then lets the base
 * window class take over. Initialize runs BuildParts first, so the text, button and cell members
 * are set before the base class gets the data. Everything built hangs under one panel on the
 * body's own object.
 */
#include "src/bank/OfferPrefabBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

namespace offer_prefab_look {

constexpr engine::Vector2 kPanelSize{1100.f, 840.f};
constexpr engine::Vector2 kBannerSize{1000.f, 220.f};
constexpr engine::Color kRibbon{0.86f, 0.16f, 0.30f, 1.f};
constexpr engine::Color kClose{0.80f, 0.22f, 0.18f, 1.f};
constexpr engine::Color kBonusTray{0.93f, 0.84f, 0.66f, 1.f};

}  // namespace offer_prefab_look

void OfferPrefabBehaviour::BuildParts() {
    namespace L = offer_prefab_look;
    // A set title stands for the whole look, so a template that brings its own title, or a second
    // Initialize, gets no parts added.
    if (titleText) {
        return;
    }
    engine::GameObject& root = gameObject();
    engine::GameObject& panel = BuiltInLook::Panel(root, kMainPanelName, {0.f, 0.f}, L::kPanelSize);
    // The offer's own picture, named as its template is; a plain band where
    // the art has none.
    engine::Image* banner = BuiltInLook::Image(panel, "Banner", {0.f, 205.f}, L::kBannerSize, L::kRibbon);
    if (auto picture = MainManagerSprites::LoadSpriteWindowBackground(root.name(), true)) {
        banner->SetSprite(picture);
        // The band was made with kRibbon as its colour; white keeps that red from tinting the
        // picture.
        banner->SetColor({1.f, 1.f, 1.f, 1.f});
    }
    titleText = BuiltInLook::AddText(panel, "Title", {0.f, 360.f}, {900.f, 80.f}, 60, BuiltInLook::kTitleInk);
    // A sticker on the picture's corner and a line along its foot.
    engine::Image* sticker =
        BuiltInLook::Image(panel, "Sticker", {-390.f, 285.f}, {230.f, 70.f}, BuiltInLook::kBadge);
    // The order of the list is fixed here: index 0 is the sticker's text, index 1 the text along
    // the foot.
    simpleTextList.emplace_back(
        BuiltInLook::AddText(sticker->gameObject(), "Text", {0.f, 0.f}, {220.f, 62.f}, 36, {1, 1, 1, 1}));
    engine::Image* foot = BuiltInLook::Image(panel, "Ribbon", {0.f, 118.f}, {640.f, 56.f}, {0.f, 0.f, 0.f, 0.45f});
    simpleTextList.emplace_back(
        BuiltInLook::AddText(foot->gameObject(), "Text", {0.f, 0.f}, {620.f, 50.f}, 34, {1, 1, 1, 1}));
    timerText = BuiltInLook::AddText(panel, "Timer", {0.f, 62.f}, {900.f, 50.f}, 38, BuiltInLook::kInk);
    descText = BuiltInLook::AddText(panel, "Desc", {0.f, 10.f}, {1000.f, 50.f}, 34, BuiltInLook::kInk);
    BuiltInLook::Image(panel, "BonusTray", {0.f, -95.f}, {1000.f, 180.f}, L::kBonusTray);
    for (int i = 0; i < kBonusElements; ++i) {
        // Centres the row on x 0 whatever the count: with 4 cells, (i - 1.5) * 230 gives -345,
        // -115, 115 and 345.
        const float x = (static_cast<float>(i) - (kBonusElements - 1) / 2.f) * 230.f;
        ItemCountElementUIBehaviour* cell =
            BuiltInLook::ItemCountCell(panel, "Bonus" + std::to_string(i), {x, -92.f}, 118.f, 34);
        bonusElements.emplace_back(cell);
        cell->SetItem(std::nullopt);
    }
    productDescText = BuiltInLook::AddText(panel, "ProductDesc", {-120.f, -225.f}, {720.f, 46.f}, 30,
                                           BuiltInLook::kInk);
    // This row is not centred but grows to the right in steps of 90: three cells sit at x 320, 410
    // and 500. A fourth at 590 would pass the panel's half width of 550.
    for (int i = 0; i < kProductElements; ++i) {
        ItemCountElementUIBehaviour* cell = BuiltInLook::ItemCountCell(
            panel, "Product" + std::to_string(i), {320.f + static_cast<float>(i) * 90.f, -228.f}, 56.f, 24, 20.f);
        productElements.emplace_back(cell);
        cell->SetItem(std::nullopt);
    }
    buyButton = BuiltInLook::LabelledButton(panel, "BuyButton", {0.f, -340.f}, {420.f, 96.f}, BuiltInLook::kGreen,
                                            &priceText, 44);
    closeButton = BuiltInLook::LabelledButton(panel, kCloseButtonName, {505.f, 375.f}, {86.f, 86.f}, L::kClose,
                                              nullptr, 48, {10.f, 10.f});
    if (engine::Text* cross = closeButton->gameObject().GetComponentInChildren<engine::Text>(true)) {
        BuiltInLook::SetText(cross, "X");
    }
}

void OfferPrefabBehaviour::Initialize(const InitData& data) {
    BuildParts();
    // A close button already assigned is kept; otherwise the built one is in place before the base
    // Initialize runs.
    if (!closeWindowButton) {
        closeWindowButton = closeButton;
    }
    BaseWindowPrefabUIBehaviour::Initialize(data);
}
