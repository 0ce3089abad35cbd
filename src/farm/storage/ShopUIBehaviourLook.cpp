// The shop's built-in body: a parchment board at the left edge of the
// screen with the seven tabs on top, the title and the card grid; the farm to
// its right is where a dragged card is dropped. The board slides in from the
// left, so a card pulled to the right leaves it.
#include <algorithm>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StorageHelpers.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/RaycastBlockerUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kTab{0.80f, 0.62f, 0.36f, 1.0f};
constexpr Color kTabIcon{0.40f, 0.74f, 0.24f, 1.0f};
constexpr Color kLock{0.70f, 0.20f, 0.15f, 1.0f};
constexpr Color kSilo{0.95f, 0.62f, 0.10f, 1.0f};

constexpr int kColumns = 3;
constexpr float kTabsHeight = 110.0f;
constexpr float kShopTitleHeight = 90.0f;
using StorageHelpers::kMargin;

engine::Image* AddCentred(engine::GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                          Color colour, bool raycast = false) {
    return BuiltInLook::Image(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, colour, raycast);
}

// One card: picture, name, price, count, requirement, growth time and silo mark.
engine::GameObject* MakeCard(engine::GameObject& holder, const engine::Ref<ShopUIBehaviour>& shop) {
    const float w = ShopUIBehaviour::kCardWidth;
    const float h = ShopUIBehaviour::kCardHeight;
    engine::GameObject* root = holder.CreateChild("Card");
    BuiltInLook::Place(*root, {0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {w, h});
    auto* hit = root->AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    hit->SetRaycastTarget(true);
    auto* card = root->AddComponent<ShopElementUIBehaviour>();
    card->window = shop;
    engine::Image* paper =
        AddCentred(*root, "Paper", {0.0f, 0.0f}, {w - 16.0f, h - 14.0f}, BuiltInLook::kPaper);
    card->startDragArea = engine::RectTransform::Of(paper->gameObject());
    card->nameText =
        BuiltInLook::AddText(*root, "Name", {0.0f, 88.0f}, {w - 40.0f, 40.0f}, 30, BuiltInLook::kTitleInk);
    card->itemImage = AddCentred(*root, "Picture", {0.0f, 15.0f}, {140.0f, 120.0f}, {1, 1, 1, 1});
    card->siloImage = AddCentred(*root, "Silo", {-115.0f, 70.0f}, {36.0f, 36.0f}, kSilo);
    // Crops go to the silo: its picture marks them, once the content has it.
    BuiltInLook::SetIcon(card->siloImage.Get(), "storage_silo");

    // The price area: a coin-style element and a token element.
    engine::GameObject* cost = root->CreateChild("Cost");
    BuiltInLook::Place(*cost, {0.0f, -82.0f}, {200.0f, 50.0f});
    card->costGameObject = cost;
    engine::GameObject* coins = cost->CreateChild("Price");
    BuiltInLook::Place(*coins, {0.0f, 0.0f}, {160.0f, 50.0f});
    auto* price = coins->AddComponent<ItemCountElementUIBehaviour>();
    price->itemImage = AddCentred(*coins, "Icon", {-50.0f, 0.0f}, {44.0f, 44.0f}, {1, 1, 1, 1});
    price->countText =
        BuiltInLook::AddText(*coins, "Count", {20.0f, 0.0f}, {100.0f, 44.0f}, 32, BuiltInLook::kInk);
    card->m_PriceElement = price;
    engine::GameObject* tokens = cost->CreateChild("TokenPrice");
    BuiltInLook::Place(*tokens, {0.0f, 0.0f}, {160.0f, 50.0f});
    auto* tokenPrice = tokens->AddComponent<ItemProgressElementUIBehaviour>();
    tokenPrice->itemImage = AddCentred(*tokens, "Icon", {-50.0f, 0.0f}, {44.0f, 44.0f}, {1, 1, 1, 1});
    tokenPrice->countText =
        BuiltInLook::AddText(*tokens, "Count", {20.0f, 0.0f}, {100.0f, 44.0f}, 32, BuiltInLook::kInk);
    card->m_TokenPriceElement = tokenPrice;

    engine::GameObject* countPanel = root->CreateChild("CountPanel");
    BuiltInLook::Place(*countPanel, {0.0f, 0.5f}, {0.0f, 0.5f}, {160.0f, 10.0f}, {120.0f, 44.0f});
    card->countPanel = engine::RectTransform::Of(*countPanel);
    card->countText =
        BuiltInLook::AddText(*countPanel, "Count", {0.0f, 0.0f}, {110.0f, 44.0f}, 30, BuiltInLook::kInk);
    engine::GameObject* timePanel = root->CreateChild("TimePanel");
    BuiltInLook::Place(*timePanel, {70.0f, -40.0f}, {140.0f, 36.0f});
    card->timePanel = engine::RectTransform::Of(*timePanel);
    card->timeText =
        BuiltInLook::AddText(*timePanel, "Time", {0.0f, 0.0f}, {140.0f, 40.0f}, 28, BuiltInLook::kInk);
    card->requireText = BuiltInLook::AddText(*root, "Require", {0.0f, -80.0f}, {w - 30.0f, 56.0f}, 26, kLock);

    // The hidden two-tap button of resource cards.
    engine::Image* rubyImage =
        AddCentred(*root, "RubyButton", {0.0f, -82.0f}, {160.0f, 50.0f}, BuiltInLook::kBadge, true);
    auto* rubyButton = rubyImage->gameObject().AddComponent<engine::Button>();
    auto* ruby = rubyImage->gameObject().AddComponent<RubyApproveBehaviour>();
    ruby->button = rubyButton;
    card->rubyApproveBehaviour = ruby;
    card->costText = BuiltInLook::AddText(rubyImage->gameObject(), "Cost", {0.0f, 0.0f}, {150.0f, 44.0f}, 30,
                                          {1, 1, 1, 1});
    rubyImage->gameObject().SetActive(false);

    // The card's open state: the blocker catches the pointer only while the
    // card may be bought.
    engine::GameObject* blocker = root->CreateChild("Blocker");
    BuiltInLook::Place(*blocker, {0.0f, 0.0f}, {w - 16.0f, h - 14.0f});
    card->m_RaycastBlockerUIBehaviour = blocker->AddComponent<RaycastBlockerUIBehaviour>();
    // On top, the grip hands every press and drag to the card itself (the
    // blocker would keep a drag to itself); the window then decides from the
    // blocker whether the drag may buy or only scrolls the grid.
    AddCentred(*root, "Grip", {0.0f, 0.0f}, {w, h}, {1, 1, 1, 0}, true);
    return root;
}

}  // namespace

void ShopUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    window.showEffect.movement = BaseUIBehaviour::Effect::Side::Left;
    window.hideEffect.movement = BaseUIBehaviour::Effect::Side::Left;

    const int rows = GridRows(BuiltInLook::CanvasHeight());
    const float gridWidth = kCardWidth * static_cast<float>(kColumns);
    const float gridHeight = static_cast<float>(rows) * kCardHeight;
    const float panelWidth = gridWidth + 2.0f * kMargin;
    const float panelHeight = kTabsHeight + kShopTitleHeight + gridHeight + 2.0f * kMargin;
    // The board keeps its cards' size and is drawn smaller on a short screen.
    const float scale = std::min(1.0f, (BuiltInLook::CanvasHeight() - 2.0f * kMargin) / panelHeight);
    engine::Image* panelImage =
        BuiltInLook::Image(parent, "Panel", {0.0f, 0.5f}, {0.0f, 0.5f}, {kMargin, 0.0f},
                           {panelWidth, panelHeight}, BuiltInLook::kParchment, true);
    engine::GameObject& panel = panelImage->gameObject();
    engine::Transform::Of(panel)->SetLocalScale({scale, scale, 1.0f});
    if (auto sprite = MainManagerAssetLoaders::LoadAsset<engine::Sprite>("Images/Windows/window_background", ".png")) {
        panelImage->SetSprite(sprite);
        panelImage->SetType(engine::Image::Type::Sliced);
        panelImage->SetColor({1, 1, 1, 1});
    }

    // The tabs, each with its badge first (the first text inside the button), then its icon.
    struct TabParts {
        const char* name;
        engine::Ref<engine::Button>* button;
        engine::Ref<engine::Image>* icon;
        bool badge;
    };
    const TabParts tabs[] = {{"Crops", &cropsButton, &cropsIcon, true},
                             {"Trees", &treesButton, &treesIcon, true},
                             {"Animals", &animalsButton, &animalsIcon, true},
                             {"Production", &productionButton, &productionIcon, true},
                             {"Decorations", &decorationsButton, &decorationsIcon, true},
                             {"RareAnimals", &rareAnimalsBuildingsButton, &rareAnimalsBuildingsIcon, true},
                             {"Resources", &consumablesButton, &consumablesIcon, false}};
    const float tabWidth = (panelWidth - 2.0f * kMargin) / 7.0f;
    for (int i = 0; i < 7; ++i) {
        const TabParts& t = tabs[i];
        engine::Image* tab =
            BuiltInLook::Image(panel, std::string(t.name) + "Tab", {0.0f, 1.0f}, {0.0f, 1.0f},
                               {kMargin + tabWidth * static_cast<float>(i), -kMargin},
                               {tabWidth - 8.0f, kTabsHeight - 10.0f}, kTab, true);
        *t.button = tab->gameObject().AddComponent<engine::Button>();
        if (t.badge) {
            engine::Image* badge = AddCentred(tab->gameObject(), "Badge", {tabWidth / 2.0f - 24.0f, 30.0f},
                                              {46.0f, 46.0f}, BuiltInLook::kBadge);
            BuiltInLook::AddText(badge->gameObject(), "Text", {0.0f, 0.0f}, {44.0f, 40.0f}, 28, {1, 1, 1, 1});
            badge->gameObject().SetActive(false);
        }
        *t.icon = AddCentred(tab->gameObject(), "Icon", {0.0f, 0.0f}, {64.0f, 64.0f}, kTabIcon);
    }
    nameText =
        BuiltInLook::AddText(panel, "Title", {0.0f, 0.0f}, {gridWidth, 60.0f}, 46, BuiltInLook::kTitleInk);
    engine::RectTransform* title = engine::RectTransform::Of(nameText->gameObject());
    title->SetAnchorMin({0.5f, 1.0f});
    title->SetAnchorMax({0.5f, 1.0f});
    title->SetAnchoredPosition({0.0f, -(kMargin + kTabsHeight + kShopTitleHeight / 2.0f)});

    // The grid: a masked view over the content, as tall as its rows.
    engine::GameObject* viewport = panel.CreateChild("Viewport");
    BuiltInLook::Place(*viewport, {0.5f, 1.0f}, {0.5f, 1.0f},
                       {0.0f, -(kMargin + kTabsHeight + kShopTitleHeight)}, {gridWidth, gridHeight});
    auto* hit = viewport->AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    viewport->AddComponent<engine::RectMask2D>();
    engine::GameObject* content = viewport->CreateChild("Content");
    // Four rows as authored; the grid grows it to the screen's rows.
    BuiltInLook::Place(*content, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {gridWidth, 4.0f * kCardHeight});
    auto* grid = viewport->AddComponent<ScrollRectUIBehaviour>();
    grid->fill = ScrollRectUIBehaviour::Fill::Horizontal;
    grid->elementsCount = {kColumns, 4};
    grid->contentRectTransform = engine::RectTransform::Of(*content);
    grid->scrollRectTransform = engine::RectTransform::Of(*viewport);
    grid->sensitivity = {1.0f, 0.0f};
    grid->inertia = 0.1f;
    grid->elasticityTime = 0.2f;
    grid->moveTime = 0.3f;
    grid->clamp = ScrollRectUIBehaviour::Clamp::Elastic;
    grid->outboundsSensitivityAnimationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    // A drag that starts on a card waits for the window to decide what it is.
    grid->isWaitBeforeDrag = true;
    const engine::Ref<ShopUIBehaviour> self(this);
    grid->elementPrefab = [self](engine::GameObject& holder) { return MakeCard(holder, self); };
    mainScrollRect = grid;

    // The farm beside the board.
    engine::GameObject* drop = parent.CreateChild("DropArea");
    engine::RectTransform* dropRect = engine::RectTransform::Of(*drop);
    dropRect->SetAnchorMin({0.0f, 0.0f});
    dropRect->SetAnchorMax({1.0f, 1.0f});
    dropRect->SetOffsetMin({panelWidth * scale + 2.0f * kMargin, 0.0f});
    dropRect->SetOffsetMax({0.0f, 0.0f});
    dropArea = dropRect;
}
