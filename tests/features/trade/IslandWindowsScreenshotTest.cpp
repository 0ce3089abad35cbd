// The island windows as the farm opened against the stand-in draws them:
// amber's market with a slot resting and one waiting for reputation, the key
// exchange on amber's tab, the chart of the islands with their chains, and
// amber's collection with pieces found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/objects/MapTapContext.h"
#include "src/farm/objects/OutmapTapReactions.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandKeyListUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/IslandMarketElementUIBehaviour.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/features/trade/IslandTreasureCollectionUIBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OffscreenFarmFixture.h"

namespace {

using testsupport::Rgb;

// Draws four island windows off-screen and judges them by missing pictures and by how many pixels
// have the expected colour. Each test first puts in place the state its window is to show, opens
// the window by a map tap, by Show or by Set, and ends in Keep, which waits for rest, captures,
// saves and checks. SetUp has to see the islands' answer in before a test runs, because Amber()
// takes the first entry of the shared island list without a check.
class IslandWindowsScreenshot : public testsupport::OffscreenFarmFixture {
protected:
    IslandWindowsScreenshot() : OffscreenFarmFixture("island-windows-screenshot") {}
    void SetUp() override {
        server.SetPlayerItem("100001", "material_wheat", 12);
        server.SetPlayerItem("100001", "recipe_amber_bowl", 2);
        OffscreenFarmFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the wait below would run on a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
    }
    // A reference into the shared list: what a test writes through it changes the model itself,
    // not a copy.
    static TreasureIslandBehaviour::Data& Amber() { return *TreasureIslandBehaviour::islandList()[0]; }
    static UIManager& Ui() { return *UIManager::Singleton(); }
    // A null window counts as not at rest, so a wait goes on stepping instead of dereferencing it.
    static bool AtRest(const engine::Ref<BaseUIBehaviour>& window) {
        return window && window->isActive() && !window->isInTransition();
    }
    // Calls the tap reaction directly with a context built by hand; no screen position is
    // involved, and the map id is looked up from the same name.
    void Tap(const std::string& name_id) {
        MapTapContext context;
        context.hud = Ui().hudUI;
        context.name_id = name_id;
        context.map_id = MapObjectsManager::GetMapId(name_id);
        context.tag = std::string("Outmap");
        OutmapTapReactions::Click(context);
    }
    // The window at rest, drawn and kept; the pictures it asked for all found.
    // `paper` is the colour the window's own picture fills most of it with.
    void Keep(const engine::Ref<BaseUIBehaviour>& window, const std::string& name, Rgb paper = {238, 214, 168}) {
        // On a timeout this returns from Keep alone, which is why Keep stands last in the tests
        // that call it.
        ASSERT_TRUE(StepUntil([&] { return AtRest(window); }));
        harness->Step(5);
        const std::vector<std::uint8_t> frame = view->Capture();
        view->Keep(frame, name);
        for (const std::string& picture : MissingContent::Pictures()) {
            // The first letter is left off so that both "Island" and "island" match without
            // folding case; the same goes for "ollection".
            EXPECT_EQ(picture.find("sland"), std::string::npos) << picture;
            EXPECT_EQ(picture.find("ollection"), std::string::npos) << picture;
        }
        // A pixel counts when it is within 12 of the paper colour, and exactly 20000 such pixels
        // still fail. A window that did not draw its own picture is caught here even if no picture
        // was reported missing.
        EXPECT_GT(view->Count(frame, [&](Rgb p) { return p.Near(paper, 12); }), 20000) << name;
    }
};

TEST_F(IslandWindowsScreenshot, TheMarketWithARestingSlotAndOneWaitingForReputation) {
    // Set before the tap, so the market opens with amber as the current island; the title awaited
    // below confirms it.
    IslandContainerBehaviour::currentIslandData = &Amber();
    Tap("outmap_island_market");
    ASSERT_TRUE(StepUntil([] { return AtRest(Ui().islandMarketUI); }));
    ASSERT_TRUE(StepUntil([] { return IslandMarketUIBehaviour::Current()->titleText->text() == "Amber Island"; }));
    IslandMarketElementUIBehaviour& first = *IslandMarketUIBehaviour::Current()->m_Elements[0];
    ASSERT_TRUE(first.exchangeButton->Press());
    // Both conditions are awaited because the slot has to be resting and its exchange over before
    // the picture is taken.
    ASSERT_TRUE(StepUntil([&] { return first.isResting() && !first.isOnExchange; }));
    harness->StepSeconds(1.5);
    Keep(Ui().islandMarketUI, "island-market.png", {150, 205, 235});
}

TEST_F(IslandWindowsScreenshot, TheKeyExchangeOnAmbersTab) {
    // Without user info there is no flag to set; with it, the flag is true before the tap happens.
    if (MainManager::myUserInfo) {
        MainManager::myUserInfo->pirate_drake_tutorial = true;
    }
    Tap("outmap_pirate_drake");
    Keep(Ui().islandKeyListUI, "island-key-list.png");
}

TEST_F(IslandWindowsScreenshot, TheChartOfTheIslands) {
    IslandListUIBehaviour* chart = Ui().islandListUI->gameObject().GetComponent<IslandListUIBehaviour>();
    ASSERT_NE(chart, nullptr);
    // Opened as the harbour's tap opens it.
    Ui().Show(Ui().islandListUI->gameObject().name());
    Keep(Ui().islandListUI, "island-list.png", {92, 168, 210});
}

TEST_F(IslandWindowsScreenshot, TheCollectionWithPiecesFound) {
    // The three lists give three stages in one picture: all of 1 to 4, a gap at 3, and a single
    // piece. They are written into amber's live data, so they must be in place before Set is
    // called.
    auto& items = Amber().collectionData.itemList;
    items[0].collectedIndexList = {1, 2, 3, 4};
    items[1].collectedIndexList = {1, 2, 4};
    items[2].collectedIndexList = {3};
    IslandContainerBehaviour::currentIslandData = &Amber();
    IslandTreasureCollectionUIBehaviour::Set(Amber());
    Keep(Ui().islandTreasureCollectionUI, "island-collection.png");
}

}  // namespace
