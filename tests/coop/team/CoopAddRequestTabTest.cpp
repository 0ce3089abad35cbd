// The resource request tab against the stand-in's default world: the tables
// the catalogue walk builds, the category keys of the limits, the order of
// a list; the price by whole hours left with its dialog; a request as the
// stand-in receives it, with its "request" line, once however often it is
// tapped; a refused paid request that gives its rubies back; an answer lost
// and resent that counts as done.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestElementUIBehaviour.h"
#include "src/coop/team/CoopUnlockedRequestsPanelUIBehaviour.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/MessageDialogUIBehaviour.h"
#include "tests/support/BankWatch.h"
#include "tests/coop/team/CoopTeamTestHelpers.h"
#include "tests/coop/team/CoopWindowFixture.h"

namespace {

using coop_team_test::kPlayer;
using namespace coopwindow;
using Entry = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem;
using ItemType = CoopUnlockedAddRequestUIBehaviour::AddRequestElementItemType;
using ListTab = CoopUnlockedAddRequestUIBehaviour::SelectedTab;

constexpr int kHour = 3600;
constexpr int kMinute = 60;
// The world's prices by hours left, its period and the player's wallet.
const std::vector<int> kPrices{2, 4, 6, 8, 10, 12};
constexpr int kPeriod = 6 * kHour;

CoopUnlockedAddRequestUIBehaviour* AddRequest() {
    return Window() != nullptr ? Window()->addRequestPanel.Get() : nullptr;
}

int Rubies() { return ProfileManager::ItemCount("ruby"); }

// How often a list holds an item, and the entry the tables registered for it.
int TimesListed(const std::optional<std::vector<Entry::Ptr>>& list, const std::string& name) {
    if (!list) {
        return 0;
    }
    return static_cast<int>(std::count_if(list->begin(), list->end(),
                                          [&](const Entry::Ptr& e) { return e != nullptr && e->sname == name; }));
}

class CoopAddRequestTab : public CoopWindow {
protected:
    CoopAddRequestTab() : CoopWindow("coop-add-request") {}

    // The player's own request in his co-op, as the tab reads it.
    static std::shared_ptr<CoopHouseBehaviour::Request> OwnRequest() {
        return CoopHouseBehaviour::data->CurrentCoop()->GetRequest(CoopHouseBehaviour::data->CurrentCoopUser());
    }

    // The window opened, the requests tab chosen and its button tapped, as
    // a player reaches the tab.
    void OpenTheTab() {
        OpenTheWindow();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Tap(*Window()->requestsButton));
        ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::Requests; }, 300));
        harness->Step(3);
        TapAdd();
    }
    // The requests tab's add button tapped; with a request of his own running
    // and nothing to collect the player is asked first and says yes.
    void TapAdd() {
        CoopUnlockedRequestsPanelUIBehaviour* requests = Window()->requestsPanel.Get();
        ASSERT_NE(requests, nullptr);
        ASSERT_TRUE(Shows(requests->addRequestButton.Get()));
        const auto& own = requests->myRequest();
        const bool running = own != nullptr && !own->sname.empty() && own->requestedCount > 0 &&
                             own->collectedCount == own->donatedCount && own->donatedCount < own->requestedCount;
        ASSERT_TRUE(Tap(*requests->addRequestButton));
        harness->Step(3);
        if (running) {
            ASSERT_TRUE(WaitForOverDialog());
            ASSERT_EQ(OverDialog()->descriptionText->text(),
                      LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST"));
            ASSERT_TRUE(Tap(*OverDialog()->okButton)) << "yes";
            ASSERT_TRUE(StepUntil([] { return Window()->selectedTab() == Tab::AddRequest && OverDialog() == nullptr; }, 300));
            harness->Step(3);
        }
        ASSERT_EQ(Window()->selectedTab(), Tab::AddRequest);
        ASSERT_TRUE(Shows(AddRequest()));
    }

    // The row of the list that shows the item, when it is on screen.
    static CoopUnlockedAddRequestElementUIBehaviour* RowOf(const std::string& name) {
        for (auto* row : AddRequest()->gameObject().GetComponentsInChildren<CoopUnlockedAddRequestElementUIBehaviour>()) {
            if (row->gameObject().activeInHierarchy() && row->nameId() == name) {
                return row;
            }
        }
        return nullptr;
    }
    // Taps the item's row through the hit test.
    void Pick(const std::string& name) {
        CoopUnlockedAddRequestElementUIBehaviour* row = RowOf(name);
        ASSERT_NE(row, nullptr) << name << " is on screen";
        ASSERT_TRUE(row->itemCountUI && row->itemCountUI->itemButton);
        ASSERT_TRUE(Tap(*row->itemCountUI->itemButton));
        harness->Step(2);
        ASSERT_EQ(AddRequest()->name_id.value_or(""), name);
    }

    // The co-op's record read again from the stand-in.
    void ReloadCoop() {
        bool reloaded = false;
        CoopHouseBehaviour::data->CurrentCoop()->CheckToLoadDataAndCallback([&] { reloaded = true; }, true, true);
        ASSERT_TRUE(StepUntil([&] { return reloaded; }, 600));
    }

    // The own request made `ago` seconds before now, as the client holds it.
    static void AskedAgo(int ago) {
        const auto request = OwnRequest();
        request->sname = "agro_corn";
        request->requestedCount = 10;
        request->ts = static_cast<int>(TimeManager::currentTime()) - ago;
    }

    static std::string PaidCaption() { return Caption(AddRequest()->requestForRubyButton.Get()); }
};

// The tables as the catalogue walk leaves them on the world's farm: crops and
// fruit by their trees in the silo list; recipes one, two and three deep, the
// fillet, the random drops and the animals' products in the barn list (an
// egg both kinds of animal give counted twice); the workshop's product
// registered for its limit but listed nowhere; hidden recipes, fish and mine
// ore never registered; fish from the fishing configuration at the pier's level.
TEST_F(CoopAddRequestTab, TheCatalogueWalk) {
    ASSERT_TRUE(Entry::inited);
    struct Case {
        const char* name;
        int silo;  // times listed
        int barn;
        std::optional<ItemType> type;  // none: not registered
        std::optional<int> level;
    };
    const Case cases[] = {
        {"agro_wheat", 1, 0, ItemType::Crops, 1},
        {"agro_pumpkin", 1, 0, ItemType::Crops, 5},
        {"fruit_apple", 1, 0, ItemType::Trees, std::nullopt},
        {"fruit_cherry", 1, 0, ItemType::Trees, std::nullopt},
        {"tree_apple", 0, 0, std::nullopt, std::nullopt},
        {"recipe_bread", 0, 1, ItemType::Recipes_1, 2},
        {"recipe_sandwich", 0, 1, ItemType::Recipes_2, 2},
        {"recipe_picnic_basket", 0, 1, ItemType::Recipes_3, 3},
        {"recipe_hammer", 0, 0, ItemType::Recipes_1, 1},
        {"recipe_festive_pie", 0, 0, std::nullopt, std::nullopt},
        {"material_fish_fillet", 0, 1, ItemType::Fish, 3},
        {"material_iron", 0, 1, ItemType::Other, std::nullopt},
        {"material_clay", 0, 1, ItemType::Other, std::nullopt},
        {"material_milk", 0, 1, ItemType::Animals, 2},
        {"material_egg", 0, 2, ItemType::Animals, 1},
        {"material_bone", 0, 1, ItemType::Animals, 1},
        {"fish_perch", 0, 0, std::nullopt, std::nullopt},
        {"material_silver_ore", 0, 0, std::nullopt, std::nullopt},
        {"material_plank", 0, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimesListed(Entry::silo, c.name), c.silo);
        EXPECT_EQ(TimesListed(Entry::barn, c.name), c.barn);
        EXPECT_EQ(Entry::TypeOf(c.name), c.type);
        if (c.level) {
            ASSERT_TRUE(Entry::itemDictionary.contains(c.name));
            EXPECT_EQ(Entry::itemDictionary.at(c.name)->level, *c.level);
        }
    }
    // The silo list in the catalogue's order.
    std::vector<std::string> silo;
    for (const Entry::Ptr& e : *Entry::silo) {
        silo.push_back(e->sname);
    }
    EXPECT_EQ(silo, (std::vector<std::string>{"fruit_apple", "fruit_cherry", "agro_wheat", "agro_corn", "agro_rice",
                                              "agro_pumpkin"}));
    // Every fish of the pier's configuration, from the fishing pier's level.
    EXPECT_EQ(FishingSpotBehaviour::Info::fishTypeSnameList, std::vector<std::string>{"river"});
    EXPECT_EQ(Entry::fishList, (std::map<std::string, int, std::less<>>{{"fish_carp", 3}, {"fish_perch", 3}}));
    EXPECT_EQ(Entry::randomDropResourceList->size(), 10u);
    EXPECT_EQ(Entry::mineResourceList->front(), "material_silver_ore");
    // The limits read the categories: the workshop's product counts.
    EXPECT_EQ(CoopHouseBehaviour::info()->GetMaxRequestCount("recipe_hammer"), 3);
    EXPECT_EQ(CoopHouseBehaviour::info()->GetMaxRequestCount("recipe_picnic_basket"), 1);
    EXPECT_EQ(CoopHouseBehaviour::info()->GetMaxRequestCount("fish_perch"), 0) << "no category";
}

// A cold start's reset leaves the tables to be built again from the
// catalogue, while the mine and random-drop lists, filled once, keep their
// names for the shop, the storages and the map's icons that read them. The
// fishing configuration read again replaces its fish types whole.
TEST_F(CoopAddRequestTab, AResetKeepsTheListsFilledOnce) {
    ASSERT_TRUE(Entry::inited);
    ASSERT_TRUE(Entry::mineResourceList && Entry::randomDropResourceList);
    const std::vector<std::string> mine = *Entry::mineResourceList;
    const std::vector<std::string> drops = *Entry::randomDropResourceList;
    Entry::ResetStaticParams();
    EXPECT_FALSE(Entry::inited);
    EXPECT_TRUE(Entry::itemDictionary.empty());
    EXPECT_TRUE(Entry::fishList.empty());
    EXPECT_FALSE(Entry::cachedJsonNode.IsObject());
    ASSERT_TRUE(Entry::mineResourceList.has_value());
    EXPECT_EQ(*Entry::mineResourceList, mine);
    ASSERT_TRUE(Entry::randomDropResourceList.has_value());
    EXPECT_EQ(*Entry::randomDropResourceList, drops);

    using Fishing = FishingSpotBehaviour::Info;
    const std::vector<std::string> types = Fishing::fishTypeSnameList;
    const auto groups = Fishing::fishTypeDict;
    ASSERT_TRUE(groups.contains("river"));
    Fishing::PreParseFishData(engine::JSONNode::Parse(R"({"fish_types": {"sea": ["fish_cod"]}})"));
    EXPECT_EQ(Fishing::fishTypeSnameList, std::vector<std::string>{"sea"});
    EXPECT_EQ(Fishing::fishTypeDict.size(), 1u);
    EXPECT_FALSE(Fishing::fishTypeDict.contains("river")) << "a type no longer configured";
    Fishing::fishTypeSnameList = types;
    Fishing::fishTypeDict = groups;
}

TEST_F(CoopAddRequestTab, TheCategoryKeysOfTheLimits) {
    const std::pair<const char*, ItemType> cases[] = {
        {"crops", ItemType::Crops},         {"Crops", ItemType::Crops},      {"trees", ItemType::Trees},
        {"animals", ItemType::Animals},     {"recipes_1", ItemType::Recipes_1}, {"Recipes_1", ItemType::Recipes_1},
        {"recipes_3", ItemType::Recipes_3}, {"fish", ItemType::Fish},        {"ore", ItemType::Ore},
        {"RECIPES_1", ItemType::Other},     {"c", ItemType::Other},          {"", ItemType::Other},
        {"pets", ItemType::Other},          {"crops ", ItemType::Other},
    };
    for (const auto& [key, type] : cases) {
        EXPECT_EQ(Entry::ParseType(key), type) << '"' << key << '"';
    }
}

// Least stock first, the higher level first among equal stock; items above
// the player's level are left out; the barn tab shows the barn list.
class CoopAddRequestTabWithStock : public CoopAddRequestTab {
protected:
    void SetUp() override {
        server.SetPlayerItem(kPlayer, "recipe_bread", 4);
        server.SetPlayerItem(kPlayer, "material_milk", 1);
        server.SetPlayerItem(kPlayer, "recipe_butter", 1);
        CoopAddRequestTab::SetUp();
    }
};

TEST_F(CoopAddRequestTabWithStock, TheListOrder) {
    ASSERT_EQ(ProfileManager::level(), 3);
    const std::vector<std::string>& barn = Entry::GetList(1);
    const auto at = [&](const std::string& name) {
        return std::find(barn.begin(), barn.end(), name) - barn.begin();
    };
    // The fillet comes with the pier, at the player's level: listed.
    EXPECT_EQ(std::count(barn.begin(), barn.end(), "material_fish_fillet"), 1);
    for (const char* absent : {"recipe_pot", "recipe_hammer"}) {
        EXPECT_EQ(std::count(barn.begin(), barn.end(), absent), 0) << absent;
    }
    // None in stock: level 3 before level 2 before level 1.
    EXPECT_LT(at("recipe_picnic_basket"), at("recipe_sandwich"));
    EXPECT_LT(at("recipe_sandwich"), at("material_bone"));
    // One in stock after all of those, the level 3 butter before the level 2 milk.
    EXPECT_LT(at("material_bone"), at("recipe_butter"));
    EXPECT_LT(at("recipe_butter"), at("material_milk"));
    // Three eggs (listed twice: both kinds of animal give them), then four, then five.
    EXPECT_LT(at("material_milk"), at("material_egg"));
    EXPECT_EQ(std::count(barn.begin(), barn.end(), "material_egg"), 2);
    EXPECT_LT(at("material_egg"), at("recipe_bread"));
    EXPECT_EQ(barn.back(), "recipe_chicken_feed") << "the most stock last";
    for (std::size_t i = 1; i < barn.size(); ++i) {
        EXPECT_LE(Entry::Compare(barn[i - 1], barn[i]), 0) << barn[i - 1] << " before " << barn[i];
    }

    OpenTheTab();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(AddRequest()->selectedTab(), ListTab::Silo);
    EXPECT_EQ(AddRequest()->listNameIds(), Entry::GetList(0));
    Pick("agro_wheat");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Tap(*AddRequest()->barnButton));
    harness->Step(2);
    EXPECT_EQ(AddRequest()->selectedTab(), ListTab::Barn);
    EXPECT_EQ(AddRequest()->listNameIds(), Entry::GetList(1));
    EXPECT_EQ(AddRequest()->selectedElement(), nullptr) << "switching lists clears the choice";
    EXPECT_FALSE(Shows(AddRequest()->requestButton.Get()));
    EXPECT_FALSE(Shows(AddRequest()->requestForRubyButton.Get()));
    EXPECT_EQ(AddRequest()->itemName->text(), LocalizationManager::GetText("COOP_WINDOW_REQUEST_CREATE_SELECT_MATERIAL_TEXT"));
}

// The price by whole hours left before the next free request: with six
// prices, 5 h 59 min left takes the first and the last hour the last; with
// as many hours left as there are prices, or none configured, it is free.
TEST(CoopAddRequestPrice, ByWholeHoursLeft) {
    struct Case {
        double left;
        std::vector<int> prices;
        int price;
    };
    const Case cases[] = {
        {5 * kHour + 59 * kMinute, kPrices, 2},
        {5 * kHour, kPrices, 2},
        {5 * kHour - 1, kPrices, 4},
        {kHour + 1, kPrices, 10},
        {40 * kMinute, kPrices, 12},
        {1, kPrices, 12},
        {0, kPrices, 0},
        {-30, kPrices, 0},
        {6 * kHour, kPrices, 0},
        {7 * kHour + 30 * kMinute, kPrices, 0},
        {40 * kMinute, {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoopUnlockedAddRequestUIBehaviour::PriceFor(c.left, c.prices), c.price) << c.left << " s left";
    }
}

// On the tab: no request yet asks nothing and counts nothing down; a request
// just made asks the first price, the last hour the last price, each with
// its dialog (the hours counted up); more hours left than prices asks none
// while the time still counts down.
TEST_F(CoopAddRequestTab, ThePriceAndItsDialog) {
    OpenTheTab();
    ASSERT_FALSE(HasFatalFailure());
    CoopUnlockedAddRequestUIBehaviour& tab = *AddRequest();
    ASSERT_EQ(CoopHouseBehaviour::info()->speedupRequestPriceList, kPrices);
    ASSERT_EQ(CoopHouseBehaviour::info()->request_period, kPeriod);
    EXPECT_FALSE(Shows(tab.requestButton.Get())) << "nothing chosen yet";
    EXPECT_FALSE(Shows(tab.itemImage.Get()));
    Pick("agro_wheat");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(tab.itemCount->text(), "10") << "the crops' limit";
    EXPECT_EQ(tab.itemName->text(), LocalizationManager::GetText("agro_wheat"));
    EXPECT_TRUE(Shows(tab.requestButton.Get())) << "no request yet: free";
    EXPECT_FALSE(Shows(tab.requestForRubyButton.Get()));
    EXPECT_FALSE(Shows(tab.timeText.Get()));

    struct Case {
        const char* name;
        int ago;
        int price;
        int hours;  // in the dialog
    };
    const Case cases[] = {
        {"5 h 59 min left", kMinute, 2, 6},
        {"40 min left", kPeriod - 40 * kMinute, 12, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AskedAgo(c.ago);
        harness->Step(2);
        EXPECT_FALSE(Shows(tab.requestButton.Get()));
        ASSERT_TRUE(Shows(tab.requestForRubyButton.Get()));
        EXPECT_EQ(PaidCaption(), std::to_string(c.price));
        EXPECT_TRUE(Shows(tab.timeText.Get()));
        const std::size_t sent = Sent("Coop/request_create").size();
        ASSERT_TRUE(Tap(*tab.requestForRubyButton));
        ASSERT_TRUE(WaitForOverDialog());
        EXPECT_EQ(OverDialog()->descriptionText->text(),
                  LocalizationManager::GetText("NOTIFICATION_WINDOW_COOP_WINDOW_REPLACE_REQUEST_FOR_RUBY", c.hours,
                                               c.price));
        ASSERT_TRUE(Tap(*OverDialog()->defaultButton)) << "no";
        harness->Step(40);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Sent("Coop/request_create").size(), sent) << "no asks nothing";
        EXPECT_EQ(Window()->selectedTab(), Tab::AddRequest);
    }

    // A longer period than the list has prices: free until the list reaches.
    CoopHouseBehaviour::info()->request_period = 8 * kHour;
    AskedAgo(0);
    harness->Step(2);
    EXPECT_TRUE(Shows(tab.requestButton.Get()));
    EXPECT_FALSE(Shows(tab.requestForRubyButton.Get()));
    EXPECT_TRUE(Shows(tab.timeText.Get())) << "the wait still shows";
    EXPECT_EQ(tab.currentPrice(), 0);
    CoopHouseBehaviour::info()->request_period = kPeriod;
}

// Two taps before the answer: one request as the stand-in receives it (the
// chosen item, its category's count), the request started, the requests tab
// back and the "request" line posted as an ordinary line. The first request
// is free; the next one, within its period, costs the first price: both
// taps say yes to the price, and the rubies go once.
TEST_F(CoopAddRequestTab, TwoTapsOneRequestAndItsLine) {
    OpenTheTab();
    ASSERT_FALSE(HasFatalFailure());
    CoopUnlockedAddRequestUIBehaviour& tab = *AddRequest();
    const struct {
        const char* name;
        const char* item;
        int price;
    } cases[] = {
        {"free", "agro_corn", 0},
        {"paid", "agro_rice", kPrices.front()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (Window()->selectedTab() != Tab::AddRequest) {
            // A minute into the period of the request just made, on both sides.
            harness->AdvanceRealtime(kMinute);
            Window()->ShowAddRequestPanel();
            harness->Step(2);
        }
        Pick(c.item);
        ASSERT_FALSE(HasFatalFailure());
        engine::Button* button = c.price > 0 ? tab.requestForRubyButton.Get() : tab.requestButton.Get();
        ASSERT_TRUE(Shows(button));
        const std::size_t lines = PostedLines().size();
        const std::size_t before = Sent("Coop/request_create").size();
        const int rubies = Rubies();
        const auto tap = [&] {
            ASSERT_TRUE(Tap(*button));
            if (c.price > 0) {
                ASSERT_TRUE(WaitForOverDialog());
                ASSERT_TRUE(Tap(*OverDialog()->okButton)) << "yes";
                ASSERT_TRUE(StepUntil([] { return OverDialog() == nullptr; }, 300));
            }
            harness->Step(2);
        };
        server.Script("Coop/request_create", {.times = 1, .hold = true});
        tap();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(tab.isOnCreate);
        tap();
        ASSERT_FALSE(HasFatalFailure());
        harness->Step(3);
        server.Release("Coop/request_create");
        ASSERT_TRUE(StepUntil([&] { return PostedLines().size() == lines + 1; }, 600));
        ASSERT_TRUE(Settle());
        const auto sent = Sent("Coop/request_create");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back().Param("res_name").value_or(""), c.item);
        EXPECT_EQ(sent.back().Param("res_count").value_or(""), "10");
        EXPECT_EQ(sent.back().Param("speedup").value_or(""), c.price > 0 ? "1" : "0");
        EXPECT_EQ(sent.back().Param("coop_id").value_or(""), "7");
        EXPECT_EQ(Rubies(), rubies - c.price);
        EXPECT_EQ(server.PlayerHoldings(Me()).Count("ruby"), rubies - c.price);
        EXPECT_FALSE(tab.isOnCreate);
        EXPECT_EQ(Window()->selectedTab(), Tab::Requests);
        const auto request = OwnRequest();
        EXPECT_EQ(request->sname, c.item);
        EXPECT_EQ(request->requestedCount, 10);
        EXPECT_EQ(request->donatedCount, 0);
        const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
        EXPECT_EQ(PostedLines().back(), s + "request" + s + c.item + s + "10" + s +
                                            std::to_string(request->bonusXP) + s);
        EXPECT_FALSE(Sent("Coop/chat_send").back().Param("system").has_value()) << "an ordinary line";
    }
}

// A request made a minute ago is replaced for the first price: the rubies go
// with the request ("speedup" 1) and the stand-in takes them too. Refused,
// the wallet is read again, so the rubies the tap took are back, and nothing
// starts; a refused free request just leaves the tab as it was.
TEST_F(CoopAddRequestTab, APaidRequestAndARefusedOne) {
    const Json first = As(Me(), "url_path=Coop/request_create&coop_id=7&res_name=agro_wheat&res_count=10");
    ASSERT_TRUE(first.is_object() && first.value("status", false)) << first.dump();
    const int rubies = Rubies();
    ASSERT_GE(rubies, 2);
    const auto paidFor = [&](const char* item) {
        OpenTheTab();
        ASSERT_FALSE(HasFatalFailure());
        ReloadCoop();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(OwnRequest()->sname, "agro_wheat");
        Pick(item);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(PaidCaption(), "2");
        ASSERT_TRUE(Tap(*AddRequest()->requestForRubyButton));
        ASSERT_TRUE(WaitForOverDialog());
        ASSERT_TRUE(Tap(*OverDialog()->okButton)) << "yes";
        harness->Step(2);
        EXPECT_EQ(Rubies(), rubies - 2) << "taken at the tap";
    };

    server.Script("Coop/request_create", {.refused = true, .times = 1});
    const std::size_t lines = PostedLines().size();
    const std::size_t sent = Sent("Coop/request_create").size();
    paidFor("agro_corn");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return Sent("Coop/request_create").size() == sent + 1; }, 600));
    ASSERT_TRUE(StepUntil([&] { return Rubies() == rubies; }, 3000)) << "given back as the server holds them";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/request_create").back().Param("speedup").value_or(""), "1");
    EXPECT_FALSE(AddRequest()->isOnCreate);
    EXPECT_EQ(OwnRequest()->sname, "agro_wheat") << "nothing started";
    EXPECT_EQ(PostedLines().size(), lines);
    EXPECT_EQ(server.PlayerHoldings(Me()).Count("ruby"), rubies);
    CloseTheWindow();

    // Accepted: both sides hold two rubies fewer.
    paidFor("agro_corn");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([&] { return PostedLines().size() == lines + 1; }, 600));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/request_create").back().Param("speedup").value_or(""), "1");
    EXPECT_EQ(OwnRequest()->sname, "agro_corn");
    EXPECT_EQ(Rubies(), rubies - 2);
    EXPECT_EQ(server.PlayerHoldings(Me()).Count("ruby"), rubies - 2);
    EXPECT_EQ(Window()->selectedTab(), Tab::Requests);

    // A free request refused: the tab stays, nothing is read again.
    CoopHouseBehaviour::info()->request_period = 0;
    server.Script("Coop/request_create", {.refused = true, .times = 1});
    TapAdd();
    ASSERT_FALSE(HasFatalFailure());
    Pick("agro_rice");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Shows(AddRequest()->requestButton.Get()));
    const std::size_t before = Sent("Coop/request_create").size();
    ASSERT_TRUE(Tap(*AddRequest()->requestButton));
    ASSERT_TRUE(StepUntil([&] { return Sent("Coop/request_create").size() == before + 1 && !AddRequest()->isOnCreate; },
                          600));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(OwnRequest()->sname, "agro_corn");
    EXPECT_EQ(Window()->selectedTab(), Tab::AddRequest);
    EXPECT_EQ(Rubies(), rubies - 2);
    CoopHouseBehaviour::info()->request_period = kPeriod;
}

// The answer lost after the stand-in made the request; the resent copy is
// answered as already made, and the request starts as the tab sent it.
TEST_F(CoopAddRequestTab, ARequestAnsweredAsAlreadyMadeStarts) {
    OpenTheTab();
    ASSERT_FALSE(HasFatalFailure());
    Pick("agro_rice");
    ASSERT_FALSE(HasFatalFailure());
    server.SetRememberRequestIds(true);
    server.Script("Coop/request_create", {.dropAfterExecuting = true, .times = 1});
    const std::size_t lines = PostedLines().size();
    ASSERT_TRUE(Tap(*AddRequest()->requestButton));
    ASSERT_TRUE(StepUntil([&] { return PostedLines().size() == lines + 1; }, 6000));
    EXPECT_EQ(OwnRequest()->sname, "agro_rice");
    EXPECT_EQ(OwnRequest()->requestedCount, 10);
    EXPECT_EQ(Window()->selectedTab(), Tab::Requests);
    const std::string s = CoopHouseBehaviour::MESSAGE_SEPARATOR;
    EXPECT_EQ(PostedLines().back().rfind(s + "request" + s + "agro_rice" + s + "10" + s, 0), 0u) << PostedLines().back();
}

}  // namespace

namespace {

// A player with one ruby: the paid request opens the bank over the co-op
// window, which hides, and nothing is sent or taken.
class CoopAddRequestTabShortOfRubies : public CoopAddRequestTab {
protected:
    void SetUp() override {
        server.SetPlayerItem(kPlayer, "ruby", 1);
        CoopAddRequestTab::SetUp();
    }
};

TEST_F(CoopAddRequestTabShortOfRubies, OpensTheBank) {
    OpenTheTab();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Rubies(), 1);
    AskedAgo(kMinute);
    Pick("agro_wheat");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(PaidCaption(), "2");
    const std::size_t sent = Sent("Coop/request_create").size();
    testsupport::BankOpenings bankWatch;
    const std::size_t banks = bankWatch.count();
    ASSERT_TRUE(Tap(*AddRequest()->requestForRubyButton));
    ASSERT_TRUE(WaitForOverDialog());
    ASSERT_TRUE(Tap(*OverDialog()->okButton)) << "yes";
    ASSERT_TRUE(StepUntil([] { return !Window()->baseUI->isActive(); }, 300)) << "the co-op window steps aside";
    EXPECT_EQ(bankWatch.count(), banks + 1) << "the bank asked for";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sent("Coop/request_create").size(), sent);
    EXPECT_EQ(Rubies(), 1);
    EXPECT_FALSE(AddRequest()->isOnCreate);
}

}  // namespace
