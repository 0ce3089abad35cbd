// The HUD's own layout: every counter, button, icon and layer of the farm
// screen, in flat colours. The corner layouts move the anchored positions
// along their row or column; the other coordinate, sizes and colours are
// set here. A field the scene already filled is left as it is.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "src/bank/BankOfferIconUIBehaviour.h"
#include "src/bank/HUDOfferPackIconUIBehaviour.h"
#include "src/coop/event/CoopEventTaskIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/ui/CountUIBehaviour.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kPanel{0.16f, 0.22f, 0.36f, 0.92f};
constexpr Color kCoins{0.96f, 0.78f, 0.18f, 1.0f};
constexpr Color kRuby{0.86f, 0.16f, 0.32f, 1.0f};
constexpr Color kToken{0.42f, 0.78f, 0.92f, 1.0f};
constexpr Color kPinecone{0.55f, 0.36f, 0.18f, 1.0f};
constexpr Color kXp{0.36f, 0.82f, 0.30f, 1.0f};
constexpr Color kButton{0.98f, 0.62f, 0.16f, 1.0f};
constexpr Color kEvent{0.62f, 0.40f, 0.86f, 1.0f};
constexpr Color kOffer{0.92f, 0.34f, 0.72f, 1.0f};
constexpr Color kHome{0.30f, 0.62f, 0.92f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// A rectangle anchored at a corner (anchor = pivot), at `at` from it.
engine::GameObject* Rect(engine::GameObject& parent, const char* name, Vector2 corner, Vector2 at, Vector2 size) {
    engine::GameObject* made = parent.CreateChild(name);
    engine::RectTransform& rect = *engine::RectTransform::Of(*made);
    rect.SetAnchorMin(corner);
    rect.SetAnchorMax(corner);
    rect.SetPivot(corner);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return made;
}

engine::Image* Fill(engine::GameObject& object, Color color) {
    engine::Image* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    return image;
}

engine::Text* Label(engine::GameObject& parent, const char* name, Vector2 size, int fontSize) {
    engine::GameObject* made = Rect(parent, name, Vector2{0.5f, 0.5f}, Vector2{0.0f, 0.0f}, size);
    engine::Text* text = made->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(kWhite);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    return text;
}

engine::Button* MakeButton(engine::GameObject& parent, const char* name, Vector2 corner, Vector2 at, Vector2 size,
                           Color color) {
    engine::GameObject* made = Rect(parent, name, corner, at, size);
    Fill(*made, color);
    return made->AddComponent<engine::Button>();
}

// A counter: a dark panel, the item's square at its left, the number, and
// (coins and rubies) a buy button at its right.
CountUIBehaviour* MakeCounter(engine::GameObject& parent, const char* name, Color item, Vector2 corner, Vector2 at,
                              engine::Ref<engine::Button>* buyButton) {
    engine::GameObject* panel = Rect(parent, name, corner, at, Vector2{220.0f, 64.0f});
    Fill(*panel, kPanel);
    CountUIBehaviour* counter = panel->AddComponent<CountUIBehaviour>();
    engine::GameObject* icon = Rect(*panel, "Icon", Vector2{0.0f, 0.5f}, Vector2{4.0f, 0.0f}, Vector2{56.0f, 56.0f});
    Fill(*icon, item);
    counter->targetRectTransform = engine::RectTransform::Of(*icon);
    counter->text = Label(*panel, "Text", Vector2{120.0f, 56.0f}, 34);
    if (buyButton != nullptr) {
        *buyButton = MakeButton(*panel, "Buy", Vector2{1.0f, 0.5f}, Vector2{-4.0f, 0.0f}, Vector2{44.0f, 44.0f}, kXp);
    }
    return counter;
}

// An experience bar: the level's star with its number at the left, the bar
// filling towards the level's end.
CountUIBehaviour* MakeXpBar(engine::GameObject& parent, const char* name, Vector2 at, engine::Ref<engine::Text>& level) {
    const Vector2 corner{1.0f, 1.0f};
    engine::GameObject* panel = Rect(parent, name, corner, at, Vector2{300.0f, 64.0f});
    Fill(*panel, kPanel);
    CountUIBehaviour* counter = panel->AddComponent<CountUIBehaviour>();
    engine::GameObject* barObject =
        Rect(*panel, "Bar", Vector2{1.0f, 0.5f}, Vector2{-8.0f, 0.0f}, Vector2{220.0f, 28.0f});
    engine::Slider* bar = barObject->AddComponent<engine::Slider>();
    engine::GameObject* fillObject = barObject->CreateChild("Fill");
    engine::RectTransform& fill = *engine::RectTransform::Of(*fillObject);
    fill.SetAnchorMin(Vector2{0.0f, 0.0f});
    fill.SetAnchorMax(Vector2{1.0f, 1.0f});
    fill.SetSizeDelta(Vector2{0.0f, 0.0f});
    Fill(*fillObject, kXp);
    bar->SetFillRect(&fill);
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(1.0f);
    counter->slider = bar;
    counter->isProgressByTime = true;
    engine::GameObject* star = Rect(*panel, "Level", Vector2{0.0f, 0.5f}, Vector2{4.0f, 0.0f}, Vector2{60.0f, 60.0f});
    Fill(*star, kCoins);
    counter->targetRectTransform = engine::RectTransform::Of(*star);
    level = Label(*star, "LevelText", Vector2{60.0f, 60.0f}, 32);
    level->SetText("1");
    return counter;
}

}  // namespace

void HudUIBehaviour::BuildElements() {
    engine::GameObject& hud = gameObject();
    const Vector2 topLeft{0.0f, 1.0f};
    const Vector2 topRight{1.0f, 1.0f};
    const Vector2 bottomLeft{0.0f, 0.0f};
    const Vector2 bottomRight{1.0f, 0.0f};
    const Vector2 icon{140.0f, 140.0f};
    // The layers of flying icons, rising texts and bubbles: below every
    // element, and above it.
    if (!parentBelow) {
        parentBelow = Rect(hud, "ParentBelow", Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f});
        engine::RectTransform& rect = *engine::RectTransform::Of(*parentBelow);
        rect.SetAnchorMax(Vector2{1.0f, 1.0f});
    }
    if (!capacityUI) {
        capacityUI = &CapacityUIBehaviour::Create(hud);
    }
    if (!coinsCountUI) {
        coinsCountUI = MakeCounter(hud, "Coins", kCoins, topLeft, Vector2{20.0f, -60.0f}, &coinsBuyButton);
        rubiesCountUI = MakeCounter(hud, "Rubies", kRuby, topLeft, Vector2{20.0f, -140.0f}, &rubiesBuyButton);
        tokenCountUI = MakeCounter(hud, "Tokens", kToken, topLeft, Vector2{20.0f, -220.0f}, nullptr);
        pineconeCountUI = MakeCounter(hud, "Pinecones", kPinecone, topLeft, Vector2{20.0f, -300.0f}, nullptr);
    }
    if (!offerPackIcon) {
        engine::GameObject* pack = Rect(hud, "OfferPack", topLeft, Vector2{20.0f, -330.0f}, Vector2{120.0f, 120.0f});
        Fill(*pack, kOffer);
        offerPackIcon = pack->AddComponent<HUDOfferPackIconUIBehaviour>();
        engine::GameObject* bank = Rect(hud, "BankOffer", topLeft, Vector2{20.0f, -470.0f}, Vector2{120.0f, 120.0f});
        Fill(*bank, kOffer);
        bankOfferIconUI = bank->AddComponent<BankOfferIconUIBehaviour>();
    }
    if (!xpCountUI) {
        xpCountUI = MakeXpBar(hud, "Xp", Vector2{-40.0f, -20.0f}, levelText);
        xpOffsetedCountUI = MakeXpBar(hud, "XpOffseted", Vector2{-40.0f, -20.0f}, levelOffsetedText);
        xpButton = xpCountUI->gameObject().AddComponent<engine::Button>();
    }
    if (!settingsButton) {
        // Right-aligned under the experience bar's right end, the news
        // button beside it.
        settingsButton = MakeButton(hud, "Settings", topRight, Vector2{-68.0f, -100.0f}, Vector2{88.0f, 88.0f}, kButton);
        newsButton = MakeButton(hud, "News", topRight, Vector2{-164.0f, -100.0f}, Vector2{88.0f, 88.0f}, kButton);
        userAvatarButton = MakeButton(hud, "Avatar", topRight, Vector2{-95.0f, -20.0f}, Vector2{96.0f, 96.0f}, kHome);
    }
    if (!coopEventTaskIconUI) {
        engine::GameObject* task = Rect(hud, "CoopEventTask", topRight, Vector2{-20.0f, -200.0f}, Vector2{200.0f, 90.0f});
        coopEventTaskIconUI = task->AddComponent<CoopEventTaskIconUIBehaviour>();
        task->SetActive(false);
    }
    if (!questsButton) {
        questsButton = MakeButton(hud, "Quests", bottomLeft, Vector2{20.0f, 20.0f}, Vector2{260.0f, 140.0f}, kButton);
        questPanelCompletedText = Label(questsButton->gameObject(), "Completed", Vector2{240.0f, 40.0f}, 24);
        completeTaskAnimation = questsButton->gameObject().AddComponent<engine::Animation>();
        completeTaskAnimation->AddClip(COMPLETE_TASK_ANIM, 1.0f);
        completeTaskAnimation->AddClip(SLEEP_USER_ANIM, 1.5f);
        completeQuestAnimation = questPanelCompletedText->gameObject().AddComponent<engine::Animation>();
        completeQuestAnimation->AddClip("quest_completed", 2.0f);
    }
    if (!storybookButton) {
        storybookButton = MakeButton(hud, "Storybook", bottomLeft, Vector2{20.0f, 310.0f}, icon, kEvent);
    }
    if (!seasonEventType1Button) {
        engine::Ref<engine::Button>* row[] = {&seasonEventType3Button, &seasonEventType1Button, &seasonEventType2Button,
                                              &balloonSellerEventButton, &postmanEventButton};
        const char* names[] = {"SeasonEvent3", "SeasonEvent1", "SeasonEvent2", "BalloonSeller", "Postman"};
        for (std::size_t i = 0; i < std::size(row); ++i) {
            *row[i] = MakeButton(hud, names[i], bottomLeft, Vector2{310.0f + 170.0f * static_cast<float>(i), 20.0f},
                                 icon, kEvent);
        }
        offerWithTimerButton = MakeButton(hud, "OfferWithTimer", topLeft, Vector2{260.0f, -60.0f}, icon, kOffer);
        offerWithTimerButton->gameObject().SetActive(false);
    }
    if (!shopButton) {
        shopButton = MakeButton(hud, "Shop", bottomRight, Vector2{-20.0f, 20.0f}, Vector2{180.0f, 180.0f}, kXp);
        socialButton = MakeButton(hud, "Social", bottomRight, Vector2{-20.0f, 220.0f}, icon, kHome);
        inventoryButton = MakeButton(hud, "Inventory", bottomRight, Vector2{-287.0f, 20.0f}, Vector2{130.0f, 130.0f},
                                     kButton);
        coopChatButton = MakeButton(hud, "CoopChat", bottomRight, Vector2{-20.0f, 380.0f}, icon, kHome);
        coopChatButton->gameObject().SetActive(false);
        coopEventRefuseButton = MakeButton(hud, "CoopEventRefuse", topRight, Vector2{-20.0f, -300.0f}, icon, kRuby);
    }
    if (!adventureButtonOrigin) {
        adventureButtonOrigin = Rect(hud, "AdventureOrigin", bottomRight, Vector2{-222.0f, 20.0f}, icon);
        adventureCompetitionButtonOrigin = Rect(hud, "AdventureCompetitionOrigin", bottomRight, Vector2{-434.0f, 20.0f}, icon);
    }
    if (!homeButton) {
        homeButton = MakeButton(hud, "Home", bottomRight, Vector2{-20.0f, 20.0f}, Vector2{180.0f, 180.0f}, kHome);
        homeButtonText = Label(homeButton->gameObject(), "Text", Vector2{170.0f, 60.0f}, 28);
        homeButtonAtIsland = MakeButton(hud, "HomeAtIsland", bottomRight, Vector2{-20.0f, 20.0f}, Vector2{180.0f, 180.0f}, kHome);
        homeButtonAtIslandText = Label(homeButtonAtIsland->gameObject(), "Text", Vector2{170.0f, 60.0f}, 28);
        homeButtonAtSanctuary = MakeButton(hud, "HomeAtSanctuary", bottomRight, Vector2{-20.0f, 20.0f}, Vector2{180.0f, 180.0f}, kHome);
        homeButtonAtSanctuaryText = Label(homeButtonAtSanctuary->gameObject(), "Text", Vector2{170.0f, 60.0f}, 28);
        islandTreasureCollectionButton = MakeButton(hud, "IslandTreasure", bottomRight, Vector2{-220.0f, 20.0f}, icon, kCoins);
        sanctuaryOrdersButton = MakeButton(hud, "SanctuaryOrders", bottomLeft, Vector2{310.0f, 20.0f}, icon, kPinecone);
        sanctuaryCollectionsButton = MakeButton(hud, "SanctuaryCollections", bottomLeft, Vector2{480.0f, 20.0f}, icon, kPinecone);
        playerUI = Rect(hud, "PlayerCard", topLeft, Vector2{260.0f, -20.0f}, Vector2{300.0f, 100.0f});
        Fill(*playerUI, kPanel);
        visitEnergyPanel = Rect(hud, "VisitEnergy", topLeft, Vector2{260.0f, -130.0f}, Vector2{220.0f, 64.0f});
        Fill(*visitEnergyPanel, kXp);
        for (engine::GameObject* object :
             {&homeButton->gameObject(), &homeButtonAtIsland->gameObject(), &homeButtonAtSanctuary->gameObject(),
              &islandTreasureCollectionButton->gameObject(), &sanctuaryOrdersButton->gameObject(),
              &sanctuaryCollectionsButton->gameObject(), playerUI.Get(), visitEnergyPanel.Get()}) {
            object->SetActive(false);
        }
    }
    if (!debugButton) {
        debugButton = MakeButton(hud, "Debug", topLeft, Vector2{260.0f, -200.0f}, Vector2{80.0f, 80.0f}, kWhite);
    }
    // Where icons land that have no counter: the middle of the screen, the
    // adventure bar, the bombs; and the two scratch rectangles.
    const Vector2 middle{0.5f, 0.5f};
    if (!defaultMoving) {
        defaultMoving = engine::RectTransform::Of(*Rect(hud, "DefaultMoving", middle, Vector2{0.0f, 0.0f}, Vector2{10.0f, 10.0f}));
        energyFlyTargetRT = engine::RectTransform::Of(*Rect(hud, "EnergyTarget", bottomRight, Vector2{-222.0f, 160.0f}, Vector2{10.0f, 10.0f}));
        bombFlyTargetRT = engine::RectTransform::Of(*Rect(hud, "BombTarget", bottomRight, Vector2{-222.0f, 160.0f}, Vector2{10.0f, 10.0f}));
        temp2 = engine::RectTransform::Of(*Rect(hud, "Temp2", Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f}, Vector2{10.0f, 10.0f}));
        temp = engine::RectTransform::Of(*Rect(hud, "Temp", Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f}, Vector2{10.0f, 10.0f}));
    }
    if (!parentAbove) {
        parentAbove = Rect(hud, "ParentAbove", Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f});
        engine::RectTransform::Of(*parentAbove)->SetAnchorMax(Vector2{1.0f, 1.0f});
    }
}

engine::GameObject* HudUIBehaviour::ObjectOf(const engine::Component* part) {
    return part != nullptr ? &const_cast<engine::Component*>(part)->gameObject() : nullptr;
}

std::vector<std::pair<std::string, engine::GameObject*>> HudUIBehaviour::Elements() const {
    const std::array<std::pair<const char*, const engine::Component*>, 36> parts{{
        {"xpCountUI", xpCountUI.Get()},
        {"xpOffsetedCountUI", xpOffsetedCountUI.Get()},
        {"coinsCountUI", coinsCountUI.Get()},
        {"rubiesCountUI", rubiesCountUI.Get()},
        {"tokenCountUI", tokenCountUI.Get()},
        {"pineconeCountUI", pineconeCountUI.Get()},
        {"offerPackIcon", offerPackIcon.Get()},
        {"bankOfferIconUI", bankOfferIconUI.Get()},
        {"settingsButton", settingsButton.Get()},
        {"newsButton", newsButton.Get()},
        {"userAvatarButton", userAvatarButton.Get()},
        {"questsButton", questsButton.Get()},
        {"storybookButton", storybookButton.Get()},
        {"seasonEventType3Button", seasonEventType3Button.Get()},
        {"seasonEventType1Button", seasonEventType1Button.Get()},
        {"seasonEventType2Button", seasonEventType2Button.Get()},
        {"balloonSellerEventButton", balloonSellerEventButton.Get()},
        {"postmanEventButton", postmanEventButton.Get()},
        {"socialButton", socialButton.Get()},
        {"shopButton", shopButton.Get()},
        {"coopEventRefuseButton", coopEventRefuseButton.Get()},
        {"adventureButton", adventureButton.Get()},
        {"adventureEventButton", adventureEventButton.Get()},
        {"adventureCompetitionEventButton", adventureCompetitionEventButton.Get()},
        {"homeButton", homeButton.Get()},
        {"playerUI", playerUI ? engine::RectTransform::Of(*playerUI) : nullptr},
        {"visitEnergyPanel", visitEnergyPanel ? engine::RectTransform::Of(*visitEnergyPanel) : nullptr},
        {"islandTreasureCollectionButton", islandTreasureCollectionButton.Get()},
        {"homeButtonAtIsland", homeButtonAtIsland.Get()},
        {"homeButtonAtSanctuary", homeButtonAtSanctuary.Get()},
        {"sanctuaryOrdersButton", sanctuaryOrdersButton.Get()},
        {"sanctuaryCollectionsButton", sanctuaryCollectionsButton.Get()},
        {"inventoryButton", inventoryButton.Get()},
        {"coopChatButton", coopChatButton.Get()},
        {"offerWithTimerButton", offerWithTimerButton.Get()},
        {"debugButton", debugButton.Get()},
    }};
    std::vector<std::pair<std::string, engine::GameObject*>> elements;
    for (const auto& [name, part] : parts) {
        if (part != nullptr) {
            elements.emplace_back(name, ObjectOf(part));
        }
    }
    return elements;
}
