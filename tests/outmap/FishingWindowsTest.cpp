// The fishing pier's windows over the farm opened against the stand-in's
// default world: a locked spot's unlock window reached by a tap on the spot
// (with the rakes held, without them and back from the buying window, the
// rakes bought there for rubies, its rows against fewer and more items, its
// ruby sums held within range), the catch window crediting its fillet once
// on close, and the pier's information window and its tabs.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishInfoUIBehaviour.h"
#include "src/outmap/fishing/FishingElementUIBehaviour.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/fishing/FishingUIBehaviour.h"
#include "src/outmap/fishing/UnlockFishingSpotUIBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"

namespace {

using FishingLook = TargetUIBehaviour::State;

constexpr const char* kFishingPlayer = "100001";
constexpr const char* kFishingRake = "recipe_rake";
// The world's third small spot: still locked, from level 3, behind the pier,
// for one rake ("Fishing/get/"'s "spot_3").
constexpr MapObjectsManager::MapId kFishingLockedSpot = MapObjectsManager::MAP_ID_FISHING_SPOT_SMALL_3;
constexpr int kFishingSpotRakes = 1;

class FishingWindows : public testsupport::OpenFarmFixture {
protected:
    FishingWindows() : OpenFarmFixture("fishing_windows") {}

    // Rakes the player holds when the farm opens, and his level.
    virtual int RakesHeld() const { return 0; }
    virtual int Level() const { return 3; }

    void SetUp() override {
        PrepareClient();
        ASSERT_FALSE(HasFatalFailure());
        server.SetPlayerItem(kFishingPlayer, kFishingRake, RakesHeld());
        server.SetPlayerLevel(kFishingPlayer, Level());
        ASSERT_TRUE(OpenFarm(*harness, server, testsupport::FirstRunTerms::Accept));
        testsupport::StandInClient::Connect(server);
        ui = UIManager::Singleton();
        ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));
        ASSERT_EQ(ProfileManager::ItemCount(kFishingRake), RakesHeld());
        ASSERT_TRUE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_FISHING)) << "the world's pier is open";
        ASSERT_FALSE(MapObjectsManager::IsUnlocked(kFishingLockedSpot));
        const auto found = MapObjectsManager::Singleton()->fishingSpotBehaviours.find(kFishingLockedSpot);
        ASSERT_NE(found, MapObjectsManager::Singleton()->fishingSpotBehaviours.end());
        spot = found->second.Get();
        ASSERT_NE(spot, nullptr);
        // One record, as "Fishing/get/" configures the spot, is what the tap
        // router checks, what the window lists and what the stand-in charges.
        ASSERT_EQ(spot->info.serverNameId, "spot_3");
        ASSERT_EQ(spot->info.name_id, "outmap_fishing_spot_small_3");
        const std::optional<UnlockUIBehaviour::Info> routed = MainManager::OutmapUnlockInfo(spot->info.name_id);
        ASSERT_TRUE(routed);
        ASSERT_EQ(routed->lvl, 3);
        ASSERT_EQ(routed->unlocks, std::vector<MapObjectsManager::MapId>{MapObjectsManager::MAP_ID_FISHING});
        ASSERT_EQ(routed->items.size(), 1u);
        ASSERT_EQ(routed->items.front().name_id, kFishingRake);
        ASSERT_EQ(routed->items.front().amount(), kFishingSpotRakes);
        ASSERT_EQ(spot->info.unlock.items.size(), 1u);
        ASSERT_EQ(spot->info.unlock.items.front().amount(), kFishingSpotRakes);
        server.ClearRequests();
    }

    static UnlockFishingSpotUIBehaviour& Unlock() { return *UnlockFishingSpotUIBehaviour::Current(); }
    static BaseUIBehaviour& UnlockWindow() { return *Unlock().baseUI; }

    // The player's tap on the locked spot, as the map's router hands it on.
    void TapTheSpot() {
        ASSERT_NE(spot->baseMapObjectBehaviour.Get(), nullptr);
        testsupport::TapOutmapObject(*spot->baseMapObjectBehaviour);
        ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(&UnlockWindow()); })) << "the spot's own unlock window";
    }

    static void Tap(const engine::Component& control) {
        ASSERT_EQ(engine::EventSystem::Click(testsupport::CentreOf(control)), &control.gameObject())
            << control.gameObject().name() << " takes the tap";
    }

    static FishingLook ButtonState() {
        return dynamic_cast<TargetUIBehaviour*>(Unlock().unlockButton->targetGraphic())->state();
    }

    // The rows showing an item, in order, as "name x count".
    static std::vector<std::string> ShownRows() {
        std::vector<std::string> shown;
        for (const auto& element : Unlock().m_Elements) {
            if (element && element->gameObject().activeSelf() && element->item()) {
                shown.push_back(element->item()->name_id + " x" + std::to_string(element->item()->amount()));
            }
        }
        return shown;
    }

    // The stand-in's requests to that command (batch members included).
    std::vector<testserver::RecordedRequest> SentTo(const std::string& command) {
        std::vector<testserver::RecordedRequest> sent;
        for (const auto& request : server.Requests()) {
            if (request.command == command) {
                sent.push_back(request);
            }
            for (const auto& member : request.batchMembers) {
                if (member.command == command) {
                    sent.push_back(member);
                }
            }
        }
        return sent;
    }

    UIManager* ui = nullptr;
    FishingSpotBehaviour* spot = nullptr;
};

// --- the spot unlock window --------------------------------------------------------

class FishingWindowsWithRakes : public FishingWindows {
protected:
    int RakesHeld() const override { return kFishingSpotRakes; }
};

TEST_F(FishingWindowsWithRakes, OneTapOnTheUnlockButtonTakesTheRakesAndClearsTheSpot) {
    TapTheSpot();
    EXPECT_EQ(Unlock().headerText->text(), LocalizationManager::GetTextByNameId("outmap_fishing_spot_small_3"));
    EXPECT_EQ(Unlock().descriptionText->text(), LocalizationManager::GetText("FISHING_SPOT_UNLOCK_WINDOW_DESC"));
    EXPECT_EQ(ShownRows(), std::vector<std::string>{"recipe_rake x1"});
    EXPECT_EQ(Unlock().m_RubyCount, 0);
    EXPECT_EQ(ButtonState(), FishingLook::Selected) << "nothing is missing";
    EXPECT_FALSE(Unlock().rubyText->gameObject().activeSelf());
    EXPECT_TRUE(Unlock().isActive);

    // The router's own callback, watched for what the window hands it.
    std::vector<bool> bought;
    const UnlockFishingSpotUIBehaviour::UnlockAction router = Unlock().OnUnlock;
    ASSERT_TRUE(router);
    Unlock().OnUnlock = [&bought, router](bool value) {
        bought.push_back(value);
        router(value);
    };
    Tap(*Unlock().unlockButton);
    EXPECT_EQ(bought, std::vector<bool>{false}) << "once, nothing bought";
    EXPECT_EQ(ProfileManager::ItemCount(kFishingRake), 0) << "the rakes are taken";
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(kFishingLockedSpot));
    EXPECT_FALSE(Unlock().isActive);
    ASSERT_TRUE(StepUntil([] { return !UnlockWindow().isActive(); }));
    ASSERT_TRUE(StepUntilAnswered([&] { return !SentTo("Fishing/clear/").empty(); }));
    const auto clears = SentTo("Fishing/clear/");
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears.front().Param("spot_id").value_or(""), "3");
    EXPECT_TRUE(ui->emptyAndNotShowing()) << "no resources window";
}

TEST_F(FishingWindows, WithoutTheRakesTheButtonHandsOverToTheResourcesWindowAndItsBackReturns) {
    TapTheSpot();
    EXPECT_EQ(ButtonState(), FishingLook::Normal) << "rakes are missing";
    Tap(*Unlock().unlockButton);
    BuyResourcesUIBehaviour* buy = ui->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(buy->baseUI.Get()); }));
    EXPECT_FALSE(UnlockWindow().isActive());
    EXPECT_FALSE(Unlock().isActive);
    ASSERT_EQ(buy->items().size(), 1u);
    EXPECT_EQ(buy->items().front().name_id, kFishingRake);
    EXPECT_EQ(buy->items().front().amount(), kFishingSpotRakes);
    EXPECT_EQ(buy->headerText->text(), LocalizationManager::GetText("FISHING_SPOT_BUY_MATERIALS_WINDOW_TITLE"));
    EXPECT_FALSE(MapObjectsManager::IsUnlocked(kFishingLockedSpot));
    EXPECT_EQ(ProfileManager::ItemCount(kFishingRake), 0);

    // Closed without buying: the player is back at the same spot's window.
    buy->Back();
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(&UnlockWindow()); }));
    EXPECT_TRUE(Unlock().isActive);
    EXPECT_EQ(Unlock().m_Spot.Get(), spot);
    EXPECT_EQ(Unlock().headerText->text(), LocalizationManager::GetTextByNameId("outmap_fishing_spot_small_3"));
    EXPECT_TRUE(Unlock().OnUnlock) << "the router's callback is kept for the return";
    EXPECT_FALSE(MapObjectsManager::IsUnlocked(kFishingLockedSpot));

    // The rakes came meanwhile, to the server's holdings as to the client's:
    // the same window now clears the spot, and the stand-in takes them too.
    server.SetPlayerItem(kFishingPlayer, kFishingRake, kFishingSpotRakes);
    ProfileManager::AddItem(kFishingRake, kFishingSpotRakes);
    Unlock().OnCheckItems();
    EXPECT_EQ(ButtonState(), FishingLook::Selected);
    Tap(*Unlock().unlockButton);
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(kFishingLockedSpot));
    EXPECT_EQ(ProfileManager::ItemCount(kFishingRake), 0);
    ASSERT_TRUE(StepUntilAnswered([&] { return server.PlayerHoldings(kFishingPlayer).Count(kFishingRake) == 0; }))
        << "the stand-in clears it for the same rakes";

    // The back button forgets the callback.
    ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));
    Unlock().Set(*spot, [](bool) { ADD_FAILURE() << "no unlock after the back button"; });
    ASSERT_TRUE(ui->Show(UnlockWindow().gameObject().name()));
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(&UnlockWindow()); }));
    Tap(*UnlockWindow().backButton);
    EXPECT_FALSE(Unlock().OnUnlock);
    EXPECT_FALSE(Unlock().isActive);
}

// The world prices its rakes in rubies: a player short of them sees the price
// on the spot's window, buys them in the resources window at the price the
// stand-in charges, and is back at the window that now clears the spot.
TEST_F(FishingWindows, MissingRakesAreBoughtForRubiesAndTheSpotThenClears) {
    const int price = BuyResourcesUIBehaviour::RubyPrice({MainManager::Item(kFishingRake, kFishingSpotRakes)});
    ASSERT_GT(price, 0) << "the world prices its rakes";
    TapTheSpot();
    EXPECT_EQ(Unlock().m_RubyCount, price);
    EXPECT_TRUE(Unlock().rubyText->gameObject().activeSelf());
    EXPECT_EQ(Unlock().rubyText->text(), std::to_string(price));
    Tap(*Unlock().unlockButton);
    BuyResourcesUIBehaviour* buy = ui->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(buy->baseUI.Get()); }));
    EXPECT_TRUE(buy->offersToBuy());
    EXPECT_EQ(buy->rubyCount(), price);
    const int rubies = ProfileManager::ItemCount("ruby");
    ASSERT_GE(rubies, price) << "the world's player can pay for a rake";
    const long long held = server.PlayerHoldings(kFishingPlayer).Count("ruby");
    buy->Buy();
    EXPECT_EQ(ProfileManager::ItemCount(kFishingRake), kFishingSpotRakes);
    EXPECT_EQ(ProfileManager::ItemCount("ruby"), rubies - price);
    ASSERT_TRUE(StepUntilAnswered(
        [&] { return server.PlayerHoldings(kFishingPlayer).Count(kFishingRake) == kFishingSpotRakes; }));
    EXPECT_EQ(server.PlayerHoldings(kFishingPlayer).Count("ruby"), held - price);
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(&UnlockWindow()); }));
    EXPECT_EQ(ButtonState(), FishingLook::Selected);
    Tap(*Unlock().unlockButton);
    EXPECT_TRUE(MapObjectsManager::IsUnlocked(kFishingLockedSpot));
    ASSERT_TRUE(StepUntilAnswered([&] { return server.PlayerHoldings(kFishingPlayer).Count(kFishingRake) == 0; }))
        << "the stand-in clears the spot for the rakes it sold";
}

struct FishingRowsCase {
    const char* name;
    std::vector<MainManager::Item> items;
    std::vector<std::string> shown;
    friend void PrintTo(const FishingRowsCase& row, std::ostream* os) { *os << row.name; }
};

class FishingUnlockRows : public FishingWindows, public ::testing::WithParamInterface<FishingRowsCase> {};

TEST_P(FishingUnlockRows, ShowAsManyItemsAsThereAreRows) {
    spot->info.unlock.items = GetParam().items;
    TapTheSpot();
    EXPECT_EQ(ShownRows(), GetParam().shown);
    ASSERT_EQ(Unlock().m_Elements.size(), static_cast<std::size_t>(UnlockFishingSpotUIBehaviour::kElementCount));
    for (std::size_t i = GetParam().shown.size(); i < Unlock().m_Elements.size(); ++i) {
        EXPECT_FALSE(Unlock().m_Elements[i]->gameObject().activeSelf()) << "row " << i << " stays empty";
    }
    // Every row's item held: an item past the rows is still asked for, and
    // while it is missing the button hands over to the resources window.
    for (std::size_t i = 0; i < GetParam().shown.size(); ++i) {
        ProfileManager::AddItem(GetParam().items[i]);
    }
    Unlock().OnCheckItems();
    EXPECT_EQ(Unlock().m_RubyCount, 0);
    Tap(*Unlock().unlockButton);
    const bool allShown = GetParam().items.size() == GetParam().shown.size();
    EXPECT_EQ(MapObjectsManager::IsUnlocked(kFishingLockedSpot), allShown);
    BuyResourcesUIBehaviour* buy = ui->buyResourcesUI.Get();
    ASSERT_NE(buy, nullptr);
    if (!allShown) {
        ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(buy->baseUI.Get()); }));
        ASSERT_EQ(buy->items().size(), 1u);
        EXPECT_EQ(buy->items().front().name_id, GetParam().items.back().name_id);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fishing, FishingUnlockRows,
    ::testing::Values(FishingRowsCase{"OneItemTwoEmptyRows", {MainManager::Item(kFishingRake, 2)}, {"recipe_rake x2"}},
                      FishingRowsCase{"FourItemsThreeRows",
                               {MainManager::Item(kFishingRake, 2), MainManager::Item("material_wheat", 1),
                                MainManager::Item("material_corn", 1), MainManager::Item("material_egg", 100000)},
                               {"recipe_rake x2", "material_wheat x1", "material_corn x1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishingWindows, RubiesOfHugeShortagesAreHeldAtTheLargestPriceNotWrapped) {
    const std::string priced = "material_egg";
    const auto price = StoreManager::GetInstantPrice(priced);
    ASSERT_TRUE(price && !price->empty() && price->front().amount() >= 2) << "the world prices eggs";
    // Each row alone costs more than an int holds, and so do the three together.
    const int huge = std::numeric_limits<int>::max() - 10;
    spot->info.unlock.items = {MainManager::Item(priced, huge), MainManager::Item(priced, huge),
                               MainManager::Item(priced, huge)};
    TapTheSpot();
    for (const auto& element : Unlock().m_Elements) {
        EXPECT_EQ(element->needRubies(), std::numeric_limits<int>::max());
    }
    EXPECT_EQ(Unlock().m_RubyCount, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Unlock().rubyText->text(), std::to_string(std::numeric_limits<std::int32_t>::max()));
    EXPECT_EQ(ButtonState(), FishingLook::Normal);
    Tap(*Unlock().unlockButton);
    EXPECT_FALSE(MapObjectsManager::IsUnlocked(kFishingLockedSpot)) << "never unlocked for a wrapped price";
}

// --- the catch window ---------------------------------------------------------------

TEST_F(FishingWindows, TheCatchIsCreditedWhenTheWindowClosesAndOnlyOnce) {
    FishInfoUIBehaviour* info = FishInfoUIBehaviour::Current();
    ASSERT_NE(info, nullptr);
    const int before = ProfileManager::ItemCount("material_fish_fillet");
    // What the spot hands the window from its catch answer.
    info->jsonNodeDrop = engine::JSONNode::Parse(R"([{"material":"material_fish_fillet","count":3},{"count":7}])");
    info->fishNameId = "fish_perch";
    info->filletCount = "3";
    BaseUIBehaviour& window = *info->baseUI;
    ASSERT_TRUE(ui->Show(window.gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(&window); }));
    EXPECT_EQ(info->filletAmount->text(), "x3");
    EXPECT_EQ(info->fishText->text(), LocalizationManager::GetTextByNameId("fish_perch"));
    EXPECT_EQ(ProfileManager::ItemCount("material_fish_fillet"), before) << "nothing before the close";

    Tap(*window.backButton);
    EXPECT_EQ(ProfileManager::ItemCount("material_fish_fillet"), before + 3);
    EXPECT_FALSE(info->jsonNodeDrop.Exists());
    ASSERT_TRUE(StepUntil([&] { return !window.isActive(); }));

    // Shown and closed again without a new catch: nothing more.
    ASSERT_TRUE(ui->Show(window.gameObject().name()));
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(&window); }));
    Tap(*window.backButton);
    ASSERT_TRUE(StepUntil([&] { return !window.isActive(); }));
    EXPECT_EQ(ProfileManager::ItemCount("material_fish_fillet"), before + 3);
}

// --- the information window -------------------------------------------------------

// willow as the world makes him (level 3, his ship dock still closed): the
// pier he fishes at lets his tap through to its window.
class FishingWindowsAtThePier : public FishingWindows {
protected:
    void SetUp() override {
        FishingWindows::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(MapObjectsManager::IsUnlocked(MapObjectsManager::MAP_ID_SHIP_ORDERS));
        ASSERT_EQ(ProfileManager::level(), 3);
    }
};

TEST_F(FishingWindowsAtThePier, ThePiersTapOpensTheSpotsTabAndATabSelectedTwiceChangesNothing) {
    BaseMapObjectBehaviour* pier = MapObjectsManager::GetMapObject<BaseMapObjectBehaviour>(MapObjectsManager::MAP_ID_FISHING);
    ASSERT_NE(pier, nullptr);
    testsupport::TapOutmapObject(*pier);
    FishingUIBehaviour* fishing = FishingUIBehaviour::Current();
    ASSERT_NE(fishing, nullptr);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(fishing->baseUI.Get()); }));
    using Tab = FishingUIBehaviour::SelectedTab;
    const auto state = [](const engine::Ref<engine::Button>& button) {
        return dynamic_cast<TargetUIBehaviour*>(button->targetGraphic())->state();
    };
    const auto look = [&] {
        return std::vector<bool>{fishing->spotTabContent->activeSelf(), fishing->lureTabContent->activeSelf(),
                                 fishing->backgroundSpotContent->activeSelf(),
                                 fishing->backgroundLureContent->activeSelf(),
                                 state(fishing->spotButton) == FishingLook::Selected,
                                 state(fishing->lureButton) == FishingLook::Selected};
    };
    EXPECT_EQ(fishing->selectedTab(), Tab::Spot);
    EXPECT_EQ(look(), (std::vector<bool>{true, false, true, false, true, false}));
    EXPECT_EQ(fishing->titleText->text(), LocalizationManager::GetText("FISHING_INFO_WINDOW_TITLE"));
    const auto rows = fishing->spotTabContent->GetComponentsInChildren<FishingElementUIBehaviour>(true);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2]->chanceText->text(), LocalizationManager::GetText("FISHING_INFO_WINDOW_SPOT_SUBWINDOW_CHANCE_3"));
    const auto lures = fishing->lureTabContent->GetComponentsInChildren<FishingElementUIBehaviour>(true);
    ASSERT_EQ(lures.size(), 2u);
    EXPECT_EQ(lures[1]->nameSecondText->text(), LocalizationManager::GetText("FISHING_INFO_WINDOW_LURE_SUBWINDOW_LURE_4"));

    Tap(*fishing->lureButton);
    harness->Step();
    const std::vector<bool> lureLook{false, true, false, true, false, true};
    EXPECT_EQ(fishing->selectedTab(), Tab::Lure);
    EXPECT_EQ(look(), lureLook);
    // The same tab again: nothing changes.
    Tap(*fishing->lureButton);
    harness->Step();
    fishing->selectedTab(Tab::Lure);
    EXPECT_EQ(fishing->selectedTab(), Tab::Lure);
    EXPECT_EQ(look(), lureLook);

    // Hidden it drops to no tab, and the next opening is on the spots again.
    Tap(*fishing->baseUI->backButton);
    ASSERT_TRUE(StepUntil([&] { return !fishing->baseUI->isActive(); }));
    EXPECT_EQ(fishing->selectedTab(), Tab::None);
    testsupport::TapOutmapObject(*pier);
    ASSERT_TRUE(StepUntil([&] { return testsupport::AtRest(fishing->baseUI.Get()); }));
    EXPECT_EQ(fishing->selectedTab(), Tab::Spot);
    EXPECT_EQ(look(), (std::vector<bool>{true, false, true, false, true, false}));
}

}  // namespace
