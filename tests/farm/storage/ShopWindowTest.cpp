// The shop window on the farm the client opens against the stand-in: each
// tab's cards, the badges of a level-up and what opening the shop does with
// them, how a card is filled, and what a drag of a card leads to.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/ShopElementUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Tab = ShopUIBehaviour::SelectedTab;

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
    EXPECT_FALSE(card->timeText->text().empty());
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
    const BankUIBehaviour* bank = UIManager::Singleton()->bankUI.Get();
    EXPECT_TRUE((bank != nullptr && !bank->shownFor.empty() && bank->shownFor.back() == "coins") ||
                NotInClient::WasReached("BankUIBehaviour::Show"));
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
        {"rareanimal_horse", nullptr, "BuyTokensUIBehaviour::Set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        hud->selectedNameId(std::nullopt);
        NotInClient::ResetStaticParams();
        const BankUIBehaviour* bank = UIManager::Singleton()->bankUI.Get();
        const std::size_t banked = bank != nullptr ? bank->shownFor.size() : 0;
        card->full_name_id(c.id);
        card->Buy();
        EXPECT_EQ(hud->selectedNameId(), c.selected ? std::optional<std::string>(c.selected) : std::nullopt);
        if (c.window != nullptr) {
            const bool bankShown = bank != nullptr && bank->shownFor.size() > banked;
            const bool isBank = std::string(c.window) == "BankUIBehaviour::Show";
            EXPECT_TRUE(NotInClient::WasReached(c.window) || (isBank && bankShown));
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

}  // namespace
