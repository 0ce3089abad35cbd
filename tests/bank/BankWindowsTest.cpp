// The bank's windows on the farm the client opens against the stand-in on
// 127.0.0.1: the buy-for-rubies window (paid, merged, short of rubies, left
// by its back button), its prices and widths, the purchases as the stand-in
// receives and refuses them, and the token window.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "src/core/UserInfo.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Animation.h"
#include "engine/ui/Text.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/BuyTokensUIBehaviour.h"
#include "src/bank/BuyConsumablesUIBehaviour.h"
#include "src/bank/BuyResourcesRangeUIBehaviour.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/farm/production/ProductBehaviourInfo.h"
#include "src/core/NotInClient.h"
#include "src/net/ProfileManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"
#include "engine/core/SceneManager.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "tools/testserver/lib/TestServer.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/BankWatch.h"
#include <nlohmann/json.hpp>

namespace {

class BankWindows : public testsupport::OpenFarmFixture {
protected:
    BankWindows() : OpenFarmFixture("bank-windows") {}

    void SetUp() override {
        OpenTheFarm();
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        buy = ui->buyResourcesUI.Get();
        ASSERT_NE(buy, nullptr) << "the farm's interface carries the window";
        server.ClearRequests();
        NotInClient::ResetStaticParams();
    }

    void Settle() { harness->StepSeconds(1.0); }
    std::string Showing() const { return ui->currentShowingBaseUIName().value_or(""); }
    std::size_t Got(const std::string& route) const { return server.RequestsTo(route).size(); }
    bool BankShownForRubies() const {
        return testsupport::BankWindowOpened();
    }

    UIManager* ui = nullptr;
    BuyResourcesUIBehaviour* buy = nullptr;
};

// The world's planks and nails cost 2 rubies each; the player holds 20 rubies and 6 planks.
struct PurchaseCase {
    const char* name;
    int rubies;
    bool merged;
    bool back;  // left by the back button instead of bought
    // What follows.
    bool bought;
    std::size_t sent;  // purchase requests of planks
    int rubiesAfter;
    int planksAfter;
};

std::ostream& operator<<(std::ostream& out, const PurchaseCase& c) { return out << c.name; }

class BuyForRubies : public BankWindows, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(BuyForRubies, PaysHandsOverThenConfirmsOrOpensTheBank) {
    const PurchaseCase& c = GetParam();
    ProfileManager::SetRubies(c.rubies);
    int confirmed = 0;
    int backs = 0;
    buy->Set("Planks", "Two planks are missing", {MainManager::Item("material_plank", 2)},
             [&confirmed] {
                 // The confirmation finds the items held already.
                 EXPECT_EQ(ProfileManager::ItemCount("material_plank"), 8);
                 ++confirmed;
             },
             [&backs] { ++backs; }, c.merged, "INVENTORY_BUY_AND_UPGRADE_WINDOW_BUY_BUTTON", true);
    ASSERT_TRUE(ui->Show(buy->gameObject().name()));
    Settle();
    ASSERT_EQ(Showing(), "default_buy_resources");
    EXPECT_EQ(buy->rubyCount(), 4);
    EXPECT_EQ(buy->rubyText->text(), "4");
    EXPECT_EQ(buy->headerText->text(), "Planks");
    EXPECT_EQ(buy->countText->text(), "Buy");
    if (c.back) {
        ASSERT_TRUE(buy->baseUI->PressBackButton());
    } else {
        // The player's "ruby_approve" is on: the first tap only asks.
        ASSERT_TRUE(buy->m_Button()->Press());
        EXPECT_TRUE(buy->rubyApproveBehaviour->isSecondClick());
        EXPECT_EQ(ProfileManager::rubies(), c.rubies) << "nothing spent on the first tap";
        EXPECT_EQ(confirmed, 0);
        ASSERT_TRUE(buy->m_Button()->Press());
        EXPECT_EQ(MainManager::block_curtain_hide, !c.bought) << "the bank's curtain at once";
        // Bought, the planks fly to the HUD above the windows, unspread, at
        // the spread size of 100.
        int flights = 0;
        for (MovingUIBehaviour* moving : engine::SceneManager::FindObjectsOfType<MovingUIBehaviour>()) {
            const MovingUIBehaviour::Data& flight = moving->m_Data;
            if (flight.name_id != "material_plank") {
                continue;
            }
            ++flights;
            EXPECT_TRUE(flight.isAbove);
            EXPECT_FALSE(flight.hasSpread);
            EXPECT_TRUE(flight.withMediumSize);
            EXPECT_FLOAT_EQ(flight.mediumIconWidth, 100.0f);
        }
        EXPECT_EQ(flights, c.bought ? 1 : 0);
    }
    Settle();
    EXPECT_NE(Showing(), buy->baseUI->gameObject().name()) << "the window closed";
    EXPECT_EQ(confirmed, c.bought ? 1 : 0);
    EXPECT_EQ(backs, c.back ? 1 : 0);
    EXPECT_EQ(BankShownForRubies(), !c.bought && !c.back);
    if (c.sent > 0) {
        ASSERT_TRUE(StepUntil([&] { return Got("Material/buyforyourself/material_plank") == c.sent; }));
    } else {
        harness->StepSeconds(2.0);
    }
    EXPECT_EQ(Got("Material/buyforyourself/material_plank"), c.sent);
    EXPECT_EQ(ProfileManager::rubies(), c.rubiesAfter);
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), c.planksAfter);
    // Closed, it confirms nothing more, and the next showing asks again.
    ASSERT_TRUE(buy->m_Button());
    EXPECT_FALSE(buy->rubyApproveBehaviour->isSecondClick());
    EXPECT_EQ(confirmed, c.bought ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Planks, BuyForRubies,
    ::testing::Values(PurchaseCase{"Paid", 20, false, false, true, 1, 16, 8},
                      PurchaseCase{"MergedIntoTheCallersRequest", 20, true, false, true, 0, 16, 8},
                      PurchaseCase{"RubiesShort", 3, false, false, false, 0, 3, 6},
                      PurchaseCase{"LeftByBack", 20, false, true, false, 0, 20, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The price of a list: each item's first instant price count times its
// amount; an item the catalogue does not price adds nothing.
TEST_F(BankWindows, ThePriceSumsEachItemsInstantPriceTimesItsCount) {
    struct Case {
        const char* what;
        std::vector<MainManager::Item> items;
        int rubies;
    };
    const std::vector<Case> cases = {
        {"3 planks at 2 and 5 eggs at 4", {{"material_plank", 3}, {"material_egg", 5}}, 26},
        {"and an unpriced good", {{"material_plank", 3}, {"material_egg", 5}, {"no_such_good", 4}}, 26},
        {"3 planks at 2 and 5 rakes at 3", {{"material_plank", 3}, {"recipe_rake", 5}}, 21},
        {"one nail", {{"material_nail", 1}}, 2},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuyResourcesUIBehaviour::RubyPrice(c.items), c.rubies);
    }
}

// The buy button's widths by the price, and the narrow button of a format
// that is the price alone.
TEST_F(BankWindows, TheButtonsWidthsFollowThePriceAndTheFormat) {
    struct Case {
        int price;
        const char* format;
        bool countShown;
        float countWidth, rubyWidth, buttonWidth;
    };
    const std::vector<Case> cases = {
        {99, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", true, 280, 100, 480},
        {100, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", true, 260, 120, 480},
        {999, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", true, 260, 120, 480},
        {1000, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", true, 210, 170, 480},
        {12345, "{0}", false, 0, 220, 320},
        {5, "", false, 0, 220, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.price) + " " + c.format);
        const auto layout = BuyResourcesUIBehaviour::LayoutFor(c.price, c.format);
        EXPECT_EQ(layout.countShown, c.countShown);
        if (c.countShown) {
            EXPECT_EQ(layout.countWidth, c.countWidth);
        }
        EXPECT_EQ(layout.rubyWidth, c.rubyWidth);
        EXPECT_EQ(layout.buttonSize.x, c.buttonWidth);
        EXPECT_EQ(layout.buttonSize.y, 100.0f);
    }
    // On the window: 100 nails cost 200 and show the label; the price alone
    // shows 1 234 on the narrow button.
    const auto widthOf = [](engine::Component* c) {
        return engine::RectTransform::Of(c->gameObject())->rect().width;
    };
    buy->Set("Nails", "", {MainManager::Item("material_nail", 100)}, {}, {}, true,
             "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
    EXPECT_TRUE(buy->countText->gameObject().activeSelf());
    EXPECT_EQ(buy->countText->text(), "Buy");
    EXPECT_EQ(buy->rubyText->text(), "200");
    EXPECT_EQ(widthOf(buy->countText.Get()), 260.0f);
    EXPECT_EQ(widthOf(buy->rubyText.Get()), 120.0f);
    EXPECT_EQ(widthOf(buy->m_Button()->targetGraphic()), 480.0f);
    buy->Set("Nails", "", {MainManager::Item("material_nail", 617)}, {}, {}, true, "{0}", false);
    EXPECT_FALSE(buy->countText->gameObject().activeSelf());
    EXPECT_EQ(buy->rubyText->text(), "1 234");
    EXPECT_EQ(widthOf(buy->rubyText.Get()), 220.0f);
    EXPECT_EQ(widthOf(buy->m_Button()->targetGraphic()), 320.0f);
}

// The window is as wide as its row of widgets; the spare widgets hide.
TEST_F(BankWindows, TheWindowTakesTheWidthOfItsItemRow) {
    std::vector<float> widths;
    for (const std::vector<MainManager::Item>& items :
         {std::vector<MainManager::Item>{{"material_plank", 1}},
          std::vector<MainManager::Item>{{"material_plank", 1}, {"material_nail", 2}, {"recipe_rake", 1}}}) {
        buy->Set("Goods", "", items, {}, {}, true, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
        ASSERT_TRUE(ui->Show(buy->gameObject().name()));
        Settle();
        std::size_t shown = 0;
        for (const auto& element : buy->m_Elements) {
            shown += element && element->gameObject().activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, items.size()) << "more widgets than items: the extra ones hidden";
        EXPECT_GE(buy->m_Elements.size(), 4u);
        widths.push_back(buy->m_MainRectTransform->rect().width);
        EXPECT_EQ(widths.back(), buy->m_PanelRectTransform->rect().width);
        buy->baseUI->Hide();
        Settle();
    }
    EXPECT_EQ(widths[0], 170.0f * 2 + 170.0f);
    EXPECT_EQ(widths[1], 170.0f * 2 + 170.0f * 3 + 20.0f * 2);
}

// Both purchases as the stand-in receives them, and refused: the client's
// early credit is never kept, the player's state is fetched again.
struct MaterialCase {
    const char* name;
    const char* item;
    int count;
    const char* route;
    bool refused;      // the stand-in switched to refusing
    int clientRubies;  // what the client believes he holds; the stand-in's player holds 20
};

std::ostream& operator<<(std::ostream& out, const MaterialCase& c) { return out << c.name; }

class MaterialRequests : public BankWindows, public ::testing::WithParamInterface<MaterialCase> {};

TEST_P(MaterialRequests, TakenAndAddedBeforeTheAnswerAndReSynchronisedOnARefusal) {
    const MaterialCase& c = GetParam();
    if (c.refused) {
        testserver::Behaviour refuse;
        refuse.refused = true;
        server.Script(c.route, refuse);
    }
    ProfileManager::SetRubies(c.clientRubies);
    const int held = ProfileManager::ItemCount(c.item);
    const int before = WWWRequestManager::synchronizeRequests;
    buy->Set("Goods", "", {MainManager::Item(c.item, c.count)}, {}, {}, false, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON",
             false);
    const int price = buy->rubyCount();
    ASSERT_GT(price, 0);
    buy->Buy();
    EXPECT_EQ(ProfileManager::rubies(), c.clientRubies - price) << "taken before the answer";
    EXPECT_EQ(ProfileManager::ItemCount(c.item), held + c.count) << "added before the answer";
    // The stand-in records a request before it answers it: wait for the
    // client to hold the answer.
    ASSERT_TRUE(StepUntilAnswered(
        [&] { return Got(c.route) == 1 && !WWWRepeatRequestManager::Singleton().HasRepeatRequests(); }));
    const testserver::RecordedRequest sent = server.RequestsTo(c.route).front();
    if (std::string(c.item) == "pet_token") {
        EXPECT_EQ(sent.Param("token_type").value_or(""), "pet_token");
        EXPECT_EQ(sent.Param("amount").value_or(""), std::to_string(c.count));
    } else {
        EXPECT_EQ(sent.Param("count").value_or(""), std::to_string(c.count));
    }
    const bool refusedByServer = c.refused || price > 20;
    if (refusedByServer) {
        EXPECT_TRUE(StepUntil([&] { return WWWRequestManager::synchronizeRequests > before; }))
            << "a refusal fetches the farm again, never keeps the credit";
    } else {
        // Taken: nothing is left to answer, and no fetch of the farm followed.
        ASSERT_TRUE(StepUntilAnswered([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    }
    EXPECT_EQ(WWWRequestManager::synchronizeRequests, before + (refusedByServer ? 1 : 0));
    if (refusedByServer) {
        // Fetched again, the client holds what the stand-in says he holds.
        const auto holdings = [&] { return server.PlayerHoldings(WWWRequestManager::myUID); };
        EXPECT_TRUE(StepUntil([&] {
            return ProfileManager::rubies() == holdings().ruby &&
                   ProfileManager::ItemCount(c.item) == holdings().Count(c.item);
        })) << "client " << ProfileManager::rubies() << " rubies, " << ProfileManager::ItemCount(c.item) << " "
            << c.item << "; stand-in " << holdings().ruby << " and " << holdings().Count(c.item);
        EXPECT_EQ(ProfileManager::rubies(), holdings().ruby);
        EXPECT_EQ(ProfileManager::ItemCount(c.item), holdings().Count(c.item));
    }
    bool executed = false;
    for (const auto& request : server.Executed()) {
        executed = executed || request.command == c.route;
    }
    // The stand-in's rule reads a request it refuses for want of rubies; a
    // refusing script turns it down unread.
    EXPECT_EQ(executed, !c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Stand_in, MaterialRequests,
    ::testing::Values(MaterialCase{"Planks", "material_plank", 2, "Material/buyforyourself/material_plank", false, 20},
                      MaterialCase{"Tokens", "pet_token", 3, "Material/buy_tokens", false, 20},
                      MaterialCase{"PlanksRefused", "material_plank", 2, "Material/buyforyourself/material_plank",
                                   true, 20},
                      MaterialCase{"TokensRefused", "pet_token", 3, "Material/buy_tokens", true, 20},
                      MaterialCase{"ShortByTheServersCount", "material_plank", 15,
                                   "Material/buyforyourself/material_plank", false, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// A good without a ruby price is never sold for nothing, and never a dead
// end: coins send the player to the bank's Coins tab, any other such good
// shows the window with a line in place of its buy button.
TEST_F(BankWindows, AGoodWithoutARubyPriceShowsWhereItCanBeHad) {
    struct Case {
        const char* what;
        std::vector<MainManager::Item> items;
        bool bank;           // the bank opens on its Coins tab instead
        bool buttonShown;    // else the window with its button...
        bool notForRubies;   // ...or with the line instead
    };
    const std::vector<Case> cases = {
        {"coins and planks", {{"coins", 50}, {"material_plank", 2}}, true, false, false},
        {"an unpriced good", {{"fish_perch", 2}}, false, false, true},
        {"planks and an unpriced good", {{"material_plank", 2}, {"fish_perch", 1}}, false, false, true},
        {"planks alone", {{"material_plank", 2}}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int bought = 0;
        buy->Set("Goods", "", c.items, [&bought] { ++bought; }, {}, false, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON",
                 false);
        buy->Open();
        Settle();
        EXPECT_EQ(BankShownForRubies(), c.bank);
        if (c.bank) {
            EXPECT_NE(Showing(), "default_buy_resources") << "no buy window without a button";
            EXPECT_EQ(ui->bankUI->selectedTabDelayed(), BankUIBehaviour::SelectedTab::Coins);
            ASSERT_NE(testsupport::BankWindow(), nullptr);
            testsupport::BankWindow()->Hide();
        } else {
            ASSERT_EQ(Showing(), "default_buy_resources");
            EXPECT_EQ(buy->m_Button()->gameObject().activeSelf(), c.buttonShown);
            ASSERT_TRUE(buy->notForRubiesText);
            EXPECT_EQ(buy->notForRubiesText->gameObject().activeSelf(), c.notForRubies);
            if (c.notForRubies) {
                EXPECT_EQ(buy->notForRubiesText->text(), "This can't be bought for rubies.");
            }
            buy->baseUI->Hide();
        }
        Settle();
        EXPECT_EQ(bought, 0);
    }
    // The way a farm action reaches it: short of a good without a price.
    ProfileManager::SetRubies(100);
    EXPECT_FALSE(ProfileManager::TryTakeItem("fish_perch", ProfileManager::ItemCount("fish_perch") + 3, true));
    Settle();
    ASSERT_EQ(Showing(), "default_buy_resources");
    EXPECT_FALSE(buy->m_Button()->gameObject().activeSelf());
    EXPECT_TRUE(buy->notForRubiesText->gameObject().activeSelf());
    buy->Buy();
    EXPECT_EQ(ProfileManager::rubies(), 100) << "nothing sold for nothing";
}

// A recipe costs the client what the stand-in takes for it: its speed-up
// with the ingredients' own prices merged in, for every recipe of the world.
TEST_F(BankWindows, EveryRecipeCostsWhatTheStandInTakes) {
    std::ifstream in(testsupport::SourceDir() / "tools/testserver/worlds/default/rules.json");
    ASSERT_TRUE(in.good());
    const nlohmann::json prices = nlohmann::json::parse(in)["materials"]["instant_rubies"];
    std::size_t checked = 0;
    for (const auto& [name, unused] : MainManager::products_info) {
        const int client = BuyResourcesUIBehaviour::RubyPrice({MainManager::Item(name, 1)});
        if (client <= 0) {
            continue;
        }
        SCOPED_TRACE(name);
        ASSERT_TRUE(prices.contains(name)) << "the stand-in sells what the client prices";
        EXPECT_EQ(prices[name].get<int>(), client);
        ++checked;
    }
    EXPECT_GT(checked, 10u);
}

// A recipe bought outright leaves the client and the stand-in with the same
// rubies and the same count, the recipes' ingredients priced in.
TEST_F(BankWindows, ARecipePurchaseLeavesTheClientWithTheStandInsRubies) {
    struct Case {
        const char* recipe;
        int count;
        int rubies;  // the price: speed-up and the ruby-priced ingredients
    };
    for (const Case& c : {Case{"recipe_sandwich", 1, 6}, Case{"recipe_picnic_basket", 1, 23},
                          Case{"recipe_sandwich", 2, 12}}) {
        SCOPED_TRACE(std::string(c.recipe) + " x" + std::to_string(c.count));
        server.ClearRequests();
        const auto holdings = [&] { return server.PlayerHoldings(WWWRequestManager::myUID); };
        server.SetPlayerItem(WWWRequestManager::myUID, "ruby", 100);
        ProfileManager::SetRubies(100);
        server.SetPlayerItem(WWWRequestManager::myUID, c.recipe, ProfileManager::ItemCount(c.recipe));
        const int held = ProfileManager::ItemCount(c.recipe);
        const int before = WWWRequestManager::synchronizeRequests;
        buy->Set("Goods", "", {MainManager::Item(c.recipe, c.count)}, {}, {}, false,
                 "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
        ASSERT_TRUE(buy->offersToBuy());
        EXPECT_EQ(buy->rubyCount(), c.rubies);
        buy->Buy();
        const std::string route = std::string("Material/buyforyourself/") + c.recipe;
        // The stand-in records a request before it answers it: wait for the
        // client to hold the answer.
        ASSERT_TRUE(StepUntilAnswered(
            [&] { return Got(route) == 1 && !WWWRepeatRequestManager::Singleton().HasRepeatRequests(); }));
        harness->StepSeconds(3.0);
        EXPECT_EQ(WWWRequestManager::synchronizeRequests, before) << "the stand-in took the purchase";
        EXPECT_EQ(holdings().ruby, 100 - c.rubies);
        EXPECT_EQ(ProfileManager::rubies(), holdings().ruby);
        EXPECT_EQ(ProfileManager::ItemCount(c.recipe), held + c.count);
        EXPECT_EQ(holdings().Count(c.recipe), held + c.count);
    }
}

// A shortage of goods and pet tokens together, in either order: the tokens
// go by their own command and each good by its own, and the client and the
// stand-in hold the same afterwards.
TEST_F(BankWindows, AMixedShortageBuysTokensAndGoodsEachByItsOwnCommand) {
    struct Case {
        const char* name;
        std::vector<MainManager::Item> items;
    };
    const std::vector<Case> cases = {
        {"goods first", {MainManager::Item("material_plank", 2), MainManager::Item("pet_token", 3)}},
        {"tokens first", {MainManager::Item("pet_token", 1), MainManager::Item("material_plank", 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.ClearRequests();
        const auto holdings = [&] { return server.PlayerHoldings(WWWRequestManager::myUID); };
        server.SetPlayerItem(WWWRequestManager::myUID, "ruby", 100);
        ProfileManager::SetRubies(100);
        for (const char* good : {"material_plank", "pet_token"}) {
            server.SetPlayerItem(WWWRequestManager::myUID, good, ProfileManager::ItemCount(good));
        }
        const int planks = ProfileManager::ItemCount("material_plank");
        const int tokens = ProfileManager::ItemCount("pet_token");
        const int before = WWWRequestManager::synchronizeRequests;
        buy->Set("Goods", "", c.items, {}, {}, false, "BUY_AND_COMPLETE_WINDOW_BUY_BUTTON", false);
        ASSERT_TRUE(buy->offersToBuy());
        const int price = buy->rubyCount();
        ASSERT_GT(price, 0);
        buy->Buy();
        ASSERT_TRUE(StepUntilAnswered([&] {
            return Got("Material/buy_tokens") == 1 && Got("Material/buyforyourself/material_plank") == 1 &&
                   !WWWRepeatRequestManager::Singleton().HasRepeatRequests();
        }));
        harness->StepSeconds(3.0);
        EXPECT_EQ(Got("Material/buyforyourself/pet_token"), 0u) << "no token bought as a material";
        EXPECT_EQ(WWWRequestManager::synchronizeRequests, before) << "the stand-in took both purchases";
        EXPECT_EQ(holdings().ruby, 100 - price);
        EXPECT_EQ(ProfileManager::rubies(), holdings().ruby);
        int boughtPlanks = 0;
        int boughtTokens = 0;
        for (const MainManager::Item& item : c.items) {
            (item.name_id == "pet_token" ? boughtTokens : boughtPlanks) += item.amount();
        }
        EXPECT_EQ(ProfileManager::ItemCount("material_plank"), planks + boughtPlanks);
        EXPECT_EQ(holdings().Count("material_plank"), planks + boughtPlanks);
        EXPECT_EQ(ProfileManager::ItemCount("pet_token"), tokens + boughtTokens);
        EXPECT_EQ(holdings().Count("pet_token"), tokens + boughtTokens);
    }
}

// Short of pet tokens in the shop: the token window shows what is missing
// and its button leads to the pier where tokens are earned.
TEST_F(BankWindows, TheTokenWindowShowsTheMissingTokensAndTheWayToThePier) {
    BaseUIBehaviour* window =
        ui->buyTokensUI ? ui->buyTokensUI->gameObject().GetComponent<BaseUIBehaviour>() : nullptr;
    ASSERT_NE(window, nullptr);
    auto* tokens = window->gameObject().GetComponent<BuyTokensUIBehaviour>();
    ASSERT_NE(tokens, nullptr);
    tokens->Set(MainManager::Item("pet_token", 3));
    ASSERT_TRUE(ui->Show(window->gameObject().name()));
    Settle();
    ASSERT_EQ(Showing(), "default_buy_tokens");
    EXPECT_EQ(tokens->headerText->text(), "Not enough pet tokens");
    EXPECT_EQ(tokens->showButtonText->text(), "Show me");
    ASSERT_TRUE(tokens->tokenElement->item().has_value());
    EXPECT_EQ(tokens->tokenElement->item()->amount(), 3);
    const int rubies = ProfileManager::rubies();
    ASSERT_NE(BuyTokensUIBehaviour::ShipOrdersObject(), nullptr) << "the world's farm has its pier";
    ASSERT_TRUE(tokens->showButton->Press());
    Settle();
    EXPECT_EQ(Showing(), "");
    EXPECT_EQ(ProfileManager::rubies(), rubies) << "tokens are not sold here";
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(StepUntil([&] { return hud->tutorialArrowUI && hud->tutorialArrowUI->isActive(); }))
        << "the arrow points at the pier once the camera is there";
    EXPECT_EQ(Got("Material/buy_tokens"), 0u);
}

// The amount window and the packs window of the family: no part of the
// game opens them, the farm keeps them ready.
TEST_F(BankWindows, TheAmountAndPacksWindowsFillAsAsked) {
    BuyResourcesRangeUIBehaviour* range = ui->buyResourcesRangeUI.Get();
    ASSERT_NE(range, nullptr);
    int bought = 0;
    int backs = 0;
    range->Set("Planks", "How many?", "material_plank", [&bought] { ++bought; }, [&backs] { ++backs; });
    ASSERT_TRUE(ui->Show(range->gameObject().name()));
    Settle();
    EXPECT_EQ(range->headerText->text(), "Planks");
    ASSERT_TRUE(range->inputRangeUI);
    EXPECT_EQ(range->inputRangeUI->min(), 1);
    EXPECT_EQ(range->inputRangeUI->max(), std::numeric_limits<int>::max());
    EXPECT_EQ(range->inputRangeUI->nameId(), "material_plank");
    ASSERT_TRUE(range->inputRangeUI->itemCountElementUIBehaviour);
    EXPECT_TRUE(static_cast<bool>(range->inputRangeUI->itemCountElementUIBehaviour->OnBuy));
    ASSERT_TRUE(range->baseUI->PressBackButton());
    Settle();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(Showing(), "");

    BuyConsumablesUIBehaviour* packs = ui->buyConsumablesUI.Get();
    ASSERT_NE(packs, nullptr);
    packs->name_id("material_plank");
    EXPECT_NE(packs->headerText->text().find("Buy "), std::string::npos);
    EXPECT_FALSE(packs->m_Elements.empty());
    for (const auto& element : packs->m_Elements) {
        EXPECT_FALSE(element->gameObject().activeSelf()) << "the catalogue makes no packs";
    }
    EXPECT_EQ(bought, 0);
}

}  // namespace
