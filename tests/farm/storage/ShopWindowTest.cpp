// The shop window on the farm the client opens against the stand-in: each
// tab's cards, the badges of a level-up and what opening the shop does with
// them, how a card is filled, and what a drag of a card leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/bank/BuyTokensUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/LimitsManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/BankWatch.h"

namespace {

using Tab = ShopUIBehaviour::SelectedTab;
using standinplayer::kUid;

class ShopWindow : public testsupport::OpenFarmFixture {
protected:
    ShopWindow() : OpenFarmFixture("shop-window") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        shop = ShopUIBehaviour::Registered();
        ASSERT_NE(shop, nullptr);
        hud = UIManager::Singleton()->hudUI.Get();
        base = shop->gameObject().GetComponent<BaseUIBehaviour>();
        ASSERT_NE(base, nullptr);
        base->CheckIsInitialized();
    }

    bool Open() {
        UIManager::Singleton()->Show(base->gameObject().name());
        return StepUntil([&] { return base->isActive() && !base->isInTransition(); });
    }
    bool Close() {
        base->Hide();
        return StepUntil([&] { return !base->isActive(); });
    }

    static int Shown(const engine::Text* badge) {
        return badge != nullptr && badge->gameObject().parent()->activeSelf() ? std::stoi(badge->text()) : 0;
    }

    ShopElementUIBehaviour* Card(const std::string& id) const {
        for (ShopElementUIBehaviour* card : shop->gameObject().GetComponentsInChildren<ShopElementUIBehaviour>()) {
            if (card->full_name_id() == id) {
                return card;
            }
        }
        return nullptr;
    }

    static engine::Vector2 Centre(const engine::RectTransform& rect) {
        const engine::Vector3 p = rect.position();
        return {p.x, p.y};
    }

    // The finger goes down on the card's picture and moves by `by` in steps.
    void Drag(ShopElementUIBehaviour& card, engine::Vector2 by, int steps = 8) {
        const engine::Vector2 start = Centre(*card.startDragArea);
        engine::PointerEventData data;
        data.position = start;
        data.pressPosition = start;
        card.OnInitializePotentialDrag(data);
        card.OnBeginDrag(data);
        for (int i = 1; i <= steps; ++i) {
            const engine::Vector2 previous = data.position;
            data.position = {start.x + by.x * static_cast<float>(i) / static_cast<float>(steps),
                             start.y + by.y * static_cast<float>(i) / static_cast<float>(steps)};
            data.delta = {data.position.x - previous.x, data.position.y - previous.y};
            data.dragging = true;
            card.OnDrag(data);
        }
        card.OnEndDrag(data);
    }

    // The shop opened on the card's tab, scrolled to it as the window does
    // for a searched thing, and the card that shows it.
    ShopElementUIBehaviour* OpenOn(const std::string& id) {
        ShopUIBehaviour::search_name_id = id;
        if (!Open()) {
            return nullptr;
        }
        harness->Step(2);
        return Card(id);
    }

    // The finger goes down on the card's drag area and moves in `steps`
    // frames by `by`, as the event system hands the drag to the card.
    void Pull(ShopElementUIBehaviour& card, engine::Vector2 by, int steps = 20) {
        const engine::Vector2 from = Centre(*card.startDragArea);
        engine::Input::FeedTouchDown(0, from);
        harness->Step();
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            engine::Input::FeedTouchMove(0, {from.x + by.x * t, from.y + by.y * t});
            harness->Step();
        }
        engine::Input::FeedTouchUp(0, {from.x + by.x, from.y + by.y});
        harness->Step();
    }

    ShopUIBehaviour* shop = nullptr;
    HudUIBehaviour* hud = nullptr;
    BaseUIBehaviour* base = nullptr;
};

TEST_F(ShopWindow, EachTabListsItsCatalogueInOrderWithoutHiddenThings) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(shop->selectedTab(), Tab::Plants);
    std::vector<std::string> plants{"field"};
    plants.insert(plants.end(), StoreManager::order.plants.begin(), StoreManager::order.plants.end());
    EXPECT_EQ(shop->mainScrollRectNameIds, plants);

    shop->selectedTab(Tab::Decorations);
    EXPECT_EQ(shop->mainScrollRect->realElementsCount(), static_cast<int>(shop->mainScrollRectNameIds.size()));
    std::vector<std::string> decorations = StoreManager::order.decorations;
    ASSERT_NE(std::find(decorations.begin(), decorations.end(), "decoration_gnome"), decorations.end());
    std::erase(decorations, std::string("decoration_gnome"));
    EXPECT_EQ(shop->mainScrollRectNameIds, decorations) << "the hidden gnome is left out";

    shop->selectedTab(Tab::Animals);
    EXPECT_EQ(shop->mainScrollRectNameIds, StoreManager::animalsFullNameIds());
    EXPECT_TRUE(shop->mainScrollRect->verticalOrder);

    // Rare animals and their houses by level, animals first, then by name.
    shop->selectedTab(Tab::AnimalsHouses);
    EXPECT_FALSE(shop->mainScrollRect->verticalOrder);
    EXPECT_EQ(shop->mainScrollRectNameIds,
              (std::vector<std::string>{"rareanimal_dog", "rareanimal_horse", "animalhouse_dog", "animalhouse_horse",
                                        "rareanimal_rabbit", "animalhouse_rabbit"}));
    shop->selectedTab(Tab::ResourcePacks);
    EXPECT_TRUE(shop->mainScrollRectNameIds.empty());

    const float height = UIManager::Singleton()->canvasRectTransform->rect().height;
    EXPECT_EQ(shop->mainScrollRect->elementsCount.y, ShopUIBehaviour::GridRows(height));
    EXPECT_FLOAT_EQ(shop->mainScrollRect->contentRectTransform->rect().height,
                    ShopUIBehaviour::GridRows(height) * ShopUIBehaviour::kCardHeight);
}

TEST_F(ShopWindow, ALevelUpBadgesItsTabsAndOpeningTheShopShowsTheFirstNewCrop) {
    ASSERT_NE(hud->shopIndicatorText.Get(), nullptr);
    shop->newItems({"agro_rice", "agro_corn", "tree_cherry", "outmap_mine"});
    EXPECT_EQ(Shown(shop->m_CropsText.Get()), 2);
    EXPECT_EQ(Shown(shop->m_TreesText.Get()), 1);
    EXPECT_EQ(Shown(hud->shopIndicatorText.Get()), 3);
    // The lower level of the two is the one to show.
    EXPECT_EQ(shop->currentPrefData.crop_sname, std::optional<std::string>("agro_corn"));
    const auto stored = ShopUIBehaviour::Data::FromJson(engine::StoredSettings::GetString(ShopUIBehaviour::Data::KEY));
    EXPECT_EQ(stored.crops, 2);
    EXPECT_EQ(stored.trees, 1);
    EXPECT_EQ(stored.crop_sname, std::optional<std::string>("agro_corn"));

    ASSERT_TRUE(Open());
    EXPECT_EQ(shop->selectedTab(), Tab::Plants);
    EXPECT_EQ(Shown(shop->m_CropsText.Get()), 0);
    EXPECT_EQ(Shown(shop->m_TreesText.Get()), 1);
    EXPECT_EQ(Shown(hud->shopIndicatorText.Get()), 1);
    EXPECT_FALSE(shop->currentPrefData.crop_sname.has_value());
    const auto corn = std::find(shop->mainScrollRectNameIds.begin(), shop->mainScrollRectNameIds.end(), "agro_corn");
    ASSERT_NE(corn, shop->mainScrollRectNameIds.end());
    const int index = static_cast<int>(corn - shop->mainScrollRectNameIds.begin());
    ASSERT_NE(shop->mainScrollRect->GetElementByRealNumber(index), nullptr) << "the grid shows the new crop";
    EXPECT_FALSE(ShopUIBehaviour::search_name_id.has_value());
    ASSERT_TRUE(Close());
    EXPECT_EQ(shop->selectedTab(), Tab::None);
    EXPECT_EQ(ShopUIBehaviour::Data::FromJson(engine::StoredSettings::GetString(ShopUIBehaviour::Data::KEY)).trees, 1);
}

TEST_F(ShopWindow, ATapOnAFreeFieldShowsTheFieldAndLeavesTheCropBadge) {
    shop->newItems({"agro_rice"});
    ShopUIBehaviour::search_name_id = "field";
    ASSERT_TRUE(Open());
    EXPECT_EQ(shop->selectedTab(), Tab::Plants);
    EXPECT_EQ(Shown(shop->m_CropsText.Get()), 1);
    EXPECT_EQ(shop->currentPrefData.crop_sname, std::optional<std::string>("agro_rice"));
    EXPECT_EQ(Shown(hud->shopIndicatorText.Get()), 1);
}

TEST_F(ShopWindow, ACardShowsWhyItCannotBeBought) {
    // Two flowerbeds stand on the farm, three are allowed, the third waits in the inventory.
    ProfileManager::AddItem("decoration_flowerbed", 1);
    ASSERT_TRUE(Open());
    ASSERT_GT(shop->mainScrollRect->poolSize(), 0);
    auto* card = dynamic_cast<ShopElementUIBehaviour*>(shop->mainScrollRect->GetElement(0));
    ASSERT_NE(card, nullptr);
    struct Case {
        const char* id;
        bool dimmed;
        bool open;
        const char* count;      // null: the count panel is hidden
        const char* require;    // empty: the requirement is hidden
        bool priceShown;
    };
    const Case cases[] = {
        {"decoration_flowerbed", true, false, "3/3", "SHOP_WINDOW_NODE_BLOCK_MAX_LIMIT_TEXT", false},
        // One dairy of its one step: no higher level raises the limit.
        {"production_dairy", true, false, "1/1", "SHOP_WINDOW_NODE_BLOCK_MAX_LIMIT_TEXT", false},
        // One bakery; its second step needs level 4.
        {"production_bakery", true, false, "1/1", "SHOP_WINDOW_NODE_BLOCK_MAX_LVL_LIMIT_TEXT", false},
        {"production_pottery", true, false, nullptr, "SHOP_WINDOW_NODE_BLOCK_BY_LEVEL_TEXT", false},
        {"rareanimal_rabbit", true, false, nullptr, "SHOP_WINDOW_NODE_RARE_ANIMAL_BUY_BUILDING_TEXT", false},
        {"decoration_bench", false, true, nullptr, "", true},
        {"agro_wheat", false, true, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        card->full_name_id(c.id);
        EXPECT_NEAR(card->itemImage->color().a, c.dimmed ? 100.0f / 255.0f : 1.0f, 1e-4f);
        EXPECT_EQ(card->isRaycastTarget(), c.open);
        EXPECT_EQ(card->countPanel->gameObject().activeSelf(), c.count != nullptr);
        if (c.count != nullptr && *c.count != '\0') {
            EXPECT_EQ(card->countText->text(), c.count);
        }
        EXPECT_EQ(card->requireKey(), c.require);
        EXPECT_EQ(card->requireText->gameObject().activeSelf(), *c.require != '\0');
        EXPECT_EQ(card->costGameObject->activeSelf(), c.priceShown);
        EXPECT_EQ(card->timePanel->gameObject().activeSelf(), std::string(c.id) == "agro_wheat");
        EXPECT_EQ(card->siloImage->gameObject().activeSelf(), std::string(c.id) == "agro_wheat");
    }
    card->full_name_id("agro_wheat");
    const double grows = std::floor(StoreManager::plants_info.at("agro_wheat").time *
                                    MapObjectsManager::GetTimeMultiplier("agro_wheat"));
    EXPECT_EQ(card->timeText->text(), MainManagerFormatters::SecondsAuto2MaxNoLeadingZeroes(grows));
    EXPECT_EQ(card->countText->text(), std::to_string(ProfileManager::ItemCount("agro_wheat")));
    EXPECT_EQ(card->countText->alignment(), engine::TextAnchor::MiddleLeft);
    // The price's count sits beside its coin, left-aligned, in an 80 wide element.
    card->full_name_id("decoration_bench");
    ASSERT_NE(card->m_PriceElement.Get(), nullptr);
    EXPECT_EQ(card->m_PriceElement->item()->name_id, "coins");
    EXPECT_EQ(card->m_PriceElement->countText->alignment(), engine::TextAnchor::MiddleLeft);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(card->m_PriceElement->gameObject())->sizeDelta().x, 80.0f);
    EXPECT_EQ(card->countText->alignment(), engine::TextAnchor::MiddleCenter);
}

TEST_F(ShopWindow, ACardPulledOutIsBoughtAndALockedOneOnlyScrolls) {
    ASSERT_TRUE(Open());
    shop->selectedTab(Tab::Production);
    harness->Step(2);
    ShopElementUIBehaviour* pottery = Card("production_pottery");
    ASSERT_NE(pottery, nullptr);
    ASSERT_FALSE(pottery->isRaycastTarget());
    Drag(*pottery, {400.0f, 0.0f});
    harness->Step(2);
    EXPECT_TRUE(base->isActive());
    EXPECT_FALSE(base->isHiding());
    EXPECT_EQ(hud->selectedNameId(), std::nullopt) << "a locked card is never bought";
    EXPECT_TRUE(shop->mainScrollRect->isDragActionInvoked) << "its drag goes to the grid";

    // An open card pulled towards the farm: the shop hides and the placing starts.
    shop->selectedTab(Tab::Decorations);
    harness->Step(2);
    ShopElementUIBehaviour* bench = Card("decoration_bench");
    ASSERT_NE(bench, nullptr);
    ASSERT_TRUE(bench->isRaycastTarget());
    Drag(*bench, {400.0f, 0.0f});
    EXPECT_TRUE(base->isHiding() || !base->isActive());
    EXPECT_EQ(hud->selectedNameId(), std::optional<std::string>("decoration_bench"));
    EXPECT_TRUE(server.RequestsTo("Shop/buy_product").empty()) << "nothing is bought before it is placed";
    ASSERT_TRUE(StepUntil([&] { return !base->isActive(); }));
    hud->selectedNameId(std::nullopt);

    // A vertical drag inside the card past the threshold buys nothing.
    ASSERT_TRUE(Open());
    shop->selectedTab(Tab::Decorations);
    harness->Step(2);
    bench = Card("decoration_bench");
    ASSERT_NE(bench, nullptr);
    Drag(*bench, {0.0f, 60.0f});
    EXPECT_TRUE(base->isActive() && !base->isHiding());
    EXPECT_EQ(hud->selectedNameId(), std::nullopt);

    // Too few coins: the bank opens on its coins tab.
    ProfileManager::SetCoins(10);
    NotInClient::ResetStaticParams();
    bench = Card("decoration_bench");
    ASSERT_NE(bench, nullptr);
    Drag(*bench, {400.0f, 0.0f});
    EXPECT_TRUE(testsupport::WaitForBankWindow(*harness)) << "short of coins: the bank opens";
    EXPECT_EQ(hud->selectedNameId(), std::nullopt);
    EXPECT_TRUE(base->isHiding() || !base->isActive());
}

// The finger on the screen, as the event system hands its drag to the card.
TEST_F(ShopWindow, TheFingerPullsAnOpenCardOutAndOnlyScrollsALockedOne) {
    ASSERT_TRUE(Open());
    const auto pull = [&](ShopElementUIBehaviour& card) {
        const engine::Vector2 from = Centre(*card.startDragArea);
        engine::Input::FeedTouchDown(0, from);
        harness->Step();
        for (int s = 1; s <= 20; ++s) {
            engine::Input::FeedTouchMove(0, {from.x + 20.0f * static_cast<float>(s), from.y});
            harness->Step();
        }
        engine::Input::FeedTouchUp(0, {from.x + 400.0f, from.y});
        harness->Step();
    };

    shop->selectedTab(Tab::Decorations);
    harness->Step(2);
    ShopElementUIBehaviour* bench = Card("decoration_bench");
    ASSERT_NE(bench, nullptr);
    pull(*bench);
    EXPECT_EQ(hud->selectedNameId(), std::optional<std::string>("decoration_bench"));
    EXPECT_TRUE(StepUntil([&] { return !base->isActive(); }));
    hud->selectedNameId(std::nullopt);
    ASSERT_TRUE(Open());
    shop->selectedTab(Tab::Production);
    harness->Step(2);
    ShopElementUIBehaviour* pottery = Card("production_pottery");
    ASSERT_NE(pottery, nullptr);
    pull(*pottery);
    EXPECT_TRUE(base->isActive() && !base->isHiding()) << "a locked card stays in the shop";
    EXPECT_EQ(hud->selectedNameId(), std::nullopt);
    engine::Input::ResetStaticParams();
}

TEST_F(ShopWindow, ACardsPurchaseGoesWhereItsShortfallLeads) {
    ASSERT_TRUE(Open());
    auto* card = dynamic_cast<ShopElementUIBehaviour*>(shop->mainScrollRect->GetElement(0));
    ASSERT_NE(card, nullptr);
    struct Case {
        const char* id;
        const char* selected;  // the placing mode's thing, or null
        const char* window;    // what opens instead
    };
    // The player holds 500 coins, 20 rubies and no pet tokens.
    const Case cases[] = {
        {"agro_wheat", "agro_wheat", nullptr},
        {"production_pottery", nullptr, "BankUIBehaviour::Show"},
        {"rareanimal_horse", nullptr, "buy_tokens"},
    };
    const UIManager* registry = UIManager::Singleton();
    BaseUIBehaviour* tokens =
        registry->buyTokensUI ? registry->buyTokensUI->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    ASSERT_NE(tokens, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hud->selectedNameId(std::nullopt);
        NotInClient::ResetStaticParams();
        card->full_name_id(c.id);
        card->Buy();
        EXPECT_EQ(hud->selectedNameId(), c.selected ? std::optional<std::string>(c.selected) : std::nullopt);
        if (c.window != nullptr) {
            if (std::string(c.window) == "buy_tokens") {
                // The token window waits for the shop to go, then shows.
                EXPECT_TRUE(StepUntil([&] { return !base->isActive() && tokens->isActive(); }));
                tokens->Hide();
                EXPECT_TRUE(StepUntil([&] { return !tokens->isActive(); }));
            } else if (std::string(c.window) == "BankUIBehaviour::Show") {
                // The bank opens once the shop has gone; closed again for the next card.
                BaseUIBehaviour* bankWindow = testsupport::BankWindow();
                ASSERT_NE(bankWindow, nullptr);
                EXPECT_TRUE(StepUntil([&] { return !base->isActive() && bankWindow->isActive(); }));
                bankWindow->Hide();
                EXPECT_TRUE(StepUntil([&] { return !bankWindow->isActive(); }));
            } else {
                EXPECT_TRUE(NotInClient::WasReached(c.window));
            }
        }
        EXPECT_TRUE(base->isHiding() || !base->isActive()) << "the shop hides whatever follows";
        ASSERT_TRUE(StepUntil([&] { return !base->isActive(); }));
        hud->selectedNameId(std::nullopt);
        ASSERT_TRUE(Open());
        card = dynamic_cast<ShopElementUIBehaviour*>(shop->mainScrollRect->GetElement(0));
        ASSERT_NE(card, nullptr);
    }
    EXPECT_EQ(ProfileManager::coins(), 500) << "choosing takes nothing";
}

// A card pulled out of the shop by the finger ends where its price leads:
// the placing mode when it is paid for, the bank when rubies are short, the
// token window when tokens are, and the buy window when a material is; the
// materials bought there for rubies let the next pull place the card.
// The player holds 500 coins, 20 rubies, 6 planks and no pet tokens.
TEST_F(ShopWindow, APulledCardEndsWhereItsPriceLeads) {
    struct Case {
        const char* id;
        const char* placing;  // the placing mode's thing, or null
        const char* bank;     // the currency the bank opens on, or null
        bool tokens;          // the token window shows
        bool buyWindow;       // the buy-for-rubies window shows
    };
    const Case cases[] = {
        {"decoration_bench", "decoration_bench", nullptr, false, false},
        {"decoration_fountain", nullptr, "ruby", false, false},
        {"decoration_pet_bowl", nullptr, nullptr, true, false},
        {"decoration_birdhouse", nullptr, nullptr, false, true},
    };
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* tokens =
        ui->buyTokensUI ? ui->buyTokensUI->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    BuyResourcesUIBehaviour* resources = ui->buyResourcesUI.Get();
    ASSERT_NE(tokens, nullptr);
    ASSERT_NE(resources, nullptr);
    BaseUIBehaviour* resourcesWindow = resources->gameObject().GetComponent<BaseUIBehaviour>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        NotInClient::ResetStaticParams();
        ShopElementUIBehaviour* card = OpenOn(c.id);
        testsupport::BankOpenings bankWatch;
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isRaycastTarget()) << "the card is open to buying";
        Pull(*card, {400.0f, 0.0f});
        EXPECT_TRUE(base->isHiding() || !base->isActive()) << "the shop hides whatever follows";
        EXPECT_EQ(hud->selectedNameId(), c.placing ? std::optional<std::string>(c.placing) : std::nullopt);
        EXPECT_EQ(bankWatch.count(), c.bank != nullptr ? 1u : 0u) << "the bank opens";
        if (c.tokens) {
            EXPECT_TRUE(StepUntil([&] { return !base->isActive() && tokens->isActive(); }));
            tokens->Hide();
            EXPECT_TRUE(StepUntil([&] { return !tokens->isActive(); }));
        }
        if (c.buyWindow) {
            ASSERT_NE(resourcesWindow, nullptr);
            EXPECT_TRUE(StepUntil([&] { return !base->isActive() && resourcesWindow->isActive(); }));
            EXPECT_EQ(resources->items(), (std::vector<MainManager::Item>{MainManager::Item("material_plank", 2)}));
            EXPECT_EQ(resources->rubyCount(), 4) << "two planks at 2 rubies";
            EXPECT_FALSE(resources->isMerged());
        } else {
            EXPECT_FALSE(resourcesWindow != nullptr && resourcesWindow->isActive());
        }
        ASSERT_TRUE(StepUntil([&] { return !base->isActive(); }));
        if (c.bank != nullptr) {
            // The bank opens once the shop has gone; closed for the next card.
            ASSERT_TRUE(testsupport::CloseBankWindow(*harness)) << "the bank opens, and closes";
        }
        hud->selectedNameId(std::nullopt);
    }
    EXPECT_EQ(ProfileManager::coins(), 500) << "choosing takes nothing";
    EXPECT_TRUE(server.RequestsTo("Shop/buy_product").empty());

    // The buy window sells the two planks for 4 rubies, the stand-in too.
    server.ClearRequests();
    // The player asks twice before rubies go ("ruby_approve").
    resources->m_Button()->onClick().Emit();
    EXPECT_EQ(ProfileManager::rubies(), 20) << "the first tap only asks";
    resources->m_Button()->onClick().Emit();
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), 8);
    EXPECT_EQ(ProfileManager::rubies(), 16);
    ASSERT_TRUE(StepUntil([&] { return !resourcesWindow->isActive(); }));
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Material/buyforyourself").empty(); }));
    const auto bought = server.RequestsTo("Material/buyforyourself").front();
    EXPECT_EQ(bought.command, "Material/buyforyourself/material_plank");
    EXPECT_EQ(bought.Param("count"), "2");
    ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(kUid).Count("material_plank") == 8; }));
    EXPECT_EQ(server.PlayerHoldings(kUid).ruby, 16);

    // Pulled again, the birdhouse is placed and paid with the eight planks.
    ShopElementUIBehaviour* card = OpenOn("decoration_birdhouse");
    ASSERT_NE(card, nullptr);
    Pull(*card, {400.0f, 0.0f});
    EXPECT_EQ(hud->selectedNameId(), std::optional<std::string>("decoration_birdhouse"));
    ASSERT_TRUE(StepUntil([&] { return !base->isActive(); }));
    MapObjectsManager::Singleton()->ToolsApply();
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), 0);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Shop/buy_product").empty(); }));
    EXPECT_EQ(server.RequestsTo("Shop/buy_product").front().Param("sname"), "decoration_birdhouse");
    ASSERT_TRUE(StepUntil([&] { return server.PlayerHoldings(kUid).Count("material_plank") == 0; }))
        << "the stand-in took the planks: the purchase was accepted";
    engine::Input::ResetStaticParams();
}

// Only the main tutorial, which opens every card, buys at a card's first
// drag event, even a card locked by level and a drag that has not yet gone
// anywhere. Outside it a locked card's drag only scrolls the grid, and a
// short drag of an open card waits to see what it becomes.
TEST_F(ShopWindow, OnlyTheMainTutorialBuysAtTheFirstDragEvent) {
    ShopElementUIBehaviour* pumpkin = OpenOn("agro_pumpkin");
    ASSERT_NE(pumpkin, nullptr);
    ASSERT_TRUE(pumpkin->locked());
    ASSERT_FALSE(pumpkin->isRaycastTarget());
    ScrollRectUIBehaviour* grid = shop->mainScrollRect.Get();

    // No tutorial: pulled along the grid either way, even out towards the
    // farm, the locked card's drag goes to the grid and nothing is bought.
    for (const float dx : {-200.0f, 400.0f}) {
        SCOPED_TRACE(dx);
        harness->Step(60);
        pumpkin = Card("agro_pumpkin");
        ASSERT_NE(pumpkin, nullptr);
        Pull(*pumpkin, {dx, 0.0f});
        EXPECT_TRUE(base->isActive() && !base->isHiding());
        EXPECT_EQ(hud->selectedNameId(), std::nullopt);
        EXPECT_TRUE(grid->isDragActionInvoked);
        EXPECT_TRUE(grid->isScrolledByDrag) << "the grid scrolled with the drag";
    }

    // Another tutorial closes every card and buys nothing at the first event.
    ASSERT_TRUE(Close());
    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MineTutorial));
    ShopElementUIBehaviour* wheat = OpenOn("agro_wheat");
    ASSERT_NE(wheat, nullptr);
    EXPECT_FALSE(wheat->isRaycastTarget()) << "a tutorial closes the cards";
    Pull(*wheat, {0.0f, 30.0f}, 3);
    EXPECT_TRUE(base->isActive() && !base->isHiding());
    EXPECT_EQ(hud->selectedNameId(), std::nullopt);

    // The main tutorial: a short drag down inside the locked card, short of
    // the threshold and nowhere near the farm, buys at its first event.
    ASSERT_TRUE(Close());
    EXPECT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::MainTutorial));
    ASSERT_TRUE(Open());
    harness->Step(2);
    pumpkin = Card("agro_pumpkin");
    if (pumpkin == nullptr) {
        // During a tutorial the shop does not scroll to a searched card.
        const auto at = std::find(shop->mainScrollRectNameIds.begin(), shop->mainScrollRectNameIds.end(),
                                  "agro_pumpkin");
        ASSERT_NE(at, shop->mainScrollRectNameIds.end());
        grid->MoveToElement(static_cast<int>(at - shop->mainScrollRectNameIds.begin()), true);
        harness->Step(2);
        pumpkin = Card("agro_pumpkin");
    }
    ASSERT_NE(pumpkin, nullptr);
    const engine::Vector2 from = Centre(*pumpkin->startDragArea);
    engine::Input::FeedTouchDown(0, from);
    harness->Step();
    // One move just past the event system's drag threshold: the first drag event.
    engine::Input::FeedTouchMove(0, {from.x, from.y - engine::EventSystem::pixelDragThreshold() - 2.0f});
    harness->Step();
    EXPECT_EQ(hud->selectedNameId(), std::optional<std::string>("agro_pumpkin"));
    EXPECT_TRUE(base->isHiding() || !base->isActive());
    engine::Input::FeedTouchUp(0, {from.x, from.y - engine::EventSystem::pixelDragThreshold() - 2.0f});
    harness->Step();
    TutorialManager::ResetStaticParams();
    engine::Input::ResetStaticParams();
}

// A tree set down from the shop brings the shop back on the same tree while
// some tree kind may still be planted; the last tree the limits allow ends
// the placing there, and a decoration never brings it back.
TEST_F(ShopWindow, PlacingATreeReopensTheShopOnItWhileATreeKindIsUnderItsLimit) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    ASSERT_NE(manager, nullptr);
    // The farm's apple and cherry trees sold, so that one of each may stand.
    for (const char* kind : {"tree_apple", "tree_cherry"}) {
        while (!manager->GetMapObjects(kind).empty()) {
            const std::size_t before = manager->GetMapObjects(kind).size();
            manager->SelectMoving(nullptr, manager->GetMapObjects(kind).front());
            manager->ToolsSell();
            ASSERT_TRUE(StepUntil([&] { return manager->GetMapObjects(kind).size() < before; })) << kind;
        }
    }
    // Once the sales are answered the local copy of the map counts none.
    ASSERT_TRUE(StepUntil([] {
        return LimitsManager::IsLeft("tree_apple") == 1 && LimitsManager::IsLeft("tree_cherry") == 1;
    }));

    struct Row {
        const char* name_id;
        bool reopens;
    };
    const Row rows[] = {
        {"tree_apple", true},         // a cherry may still be planted
        {"decoration_bench", false},  // decorations never lead on
        {"tree_cherry", false},       // every tree kind at its limit now
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name_id);
        ShopElementUIBehaviour* card = OpenOn(row.name_id);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isRaycastTarget());
        Drag(*card, {400.0f, 0.0f});
        ASSERT_EQ(hud->selectedNameId(), std::optional<std::string>(row.name_id));
        ASSERT_TRUE(StepUntil([&] { return !base->isActive(); }));
        const std::size_t placed = manager->GetMapObjects(row.name_id).size();
        // Left on another tab, so the one it comes back on is the search's.
        shop->selectedTab(Tab::Decorations);
        // The tools panel's apply.
        manager->ToolsApply();
        EXPECT_EQ(manager->GetMapObjects(row.name_id).size(), placed + 1) << "set down where it stood";
        if (row.reopens) {
            ASSERT_TRUE(StepUntil([&] { return base->isActive() && !base->isInTransition(); }));
            // Searched for the tree just placed: on its tab.
            harness->Step(2);
            EXPECT_EQ(shop->selectedTab(), Tab::Trees);
            EXPECT_NE(Card(row.name_id), nullptr);
            ASSERT_TRUE(Close());
        } else {
            harness->Step(60);
            EXPECT_FALSE(base->isActive());
        }
        ASSERT_TRUE(StepUntil([&] { return server.RequestsTo("Shop/buy_product").size() >= 1; }));
        EXPECT_EQ(hud->selectedNameId(), std::nullopt);
    }
    EXPECT_TRUE(LimitsManager::IsLimit("tree_apple"));
    EXPECT_TRUE(LimitsManager::IsLimit("tree_cherry"));
}

}  // namespace
