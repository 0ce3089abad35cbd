// The inventory window on the farm the client opens against the stand-in:
// its rows in the stand-in's added order, the HUD's button and badge (kept
// across a restart), the wait for a removal's answer with its loading panel,
// and taking an object out for free.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/data/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/ClientReset.h"
#include "src/core/LimitsManager.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/storage/InventoryElelmentUIBehaviour.h"
#include "src/farm/storage/InventoryUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/StandInPlayer.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using standinplayer::kUid;

class InventoryWindow : public testsupport::OpenFarmFixture {
protected:
    InventoryWindow() : OpenFarmFixture("inventory-window") {}

    void SetUp() override {
        OpenTheFarm();
        // A fatal assertion inside a helper returns from that helper alone, so the caller has to
        // look for it before going on to use a farm that never opened.
        if (HasFatalFailure()) {
            return;
        }
        Bind();
    }

    // Kept apart from SetUp because Restart needs it too: the window, HUD and base pointers belong
    // to one run of the client and dangle once its harness is gone.
    void Bind() {
        window = InventoryUIBehaviour::Registered();
        ASSERT_NE(window, nullptr);
        hud = UIManager::Singleton()->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        base = window->gameObject().GetComponent<BaseUIBehaviour>();
        ASSERT_NE(base, nullptr);
        base->CheckIsInitialized();
    }

    // The client closed and started again on the same device.
    void Restart() {
        // The old harness goes before the static state is reset and a new harness is built, so two
        // clients never exist side by side. The server is not touched, so the player's objects
        // there carry over.
        harness.reset();
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        // Opened before the farm, so that values stored by the previous run, the badge count among
        // them, can be read while the client starts.
        engine::StoredSettings::Open(folder.Path() / "settings.json");
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        Bind();
    }

    bool Open() {
        InventoryUIBehaviour::Show();
        // Being active is not enough: the window is active while it still slides in, and the tests
        // read rows and feed touches at their resting places.
        return StepUntil([&] { return base->isActive() && !base->isInTransition(); });
    }
    bool Close() {
        base->Hide();
        return StepUntil([&] { return !base->isActive(); });
    }

    // The count a player would see: a hidden indicator reads as 0 whatever text it still holds.
    // While it shows, its text must be a number, since std::stoi throws otherwise.
    int Badge() const {
        const engine::Text* text = hud->inventoryIndicatorText.Get();
        return text != nullptr && text->gameObject().parent()->activeSelf() ? std::stoi(text->text()) : 0;
    }

    // Null when no row carries the name, so tests assert on the result before using it.
    InventoryElelmentUIBehaviour* Row(const std::string& name_id) const {
        for (InventoryElelmentUIBehaviour* row : window->gameObject().GetComponentsInChildren<InventoryElelmentUIBehaviour>()) {
            if (row->m_NameId == name_id) {
                return row;
            }
        }
        return nullptr;
    }

    InventoryUIBehaviour* window = nullptr;
    HudUIBehaviour* hud = nullptr;
    BaseUIBehaviour* base = nullptr;
};

TEST_F(InventoryWindow, ListsTheStandInsObjectsNewestFirstWithTheirCounts) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(window->mainScrollRectNameIds,
              (std::vector<std::string>{"autobuilding_wishing_well", "decorationlifetime_lantern", "decoration_bench",
                                        "decoration_hammock", "decoration_birdhouse"}));
    ASSERT_NE(Row("decorationlifetime_lantern"), nullptr);
    EXPECT_EQ(Row("decorationlifetime_lantern")->countText->text(), "x2");
    EXPECT_EQ(Row("decoration_bench")->countText->text(), "x1");
    // The list keeps the rows of this screen.
    const float height = UIManager::Singleton()->canvasRectTransform->rect().height;
    EXPECT_EQ(window->mainScrollRect->elementsCount.y, InventoryUIBehaviour::ListRows(height));
    EXPECT_FLOAT_EQ(window->mainScrollRect->contentRectTransform->rect().height,
                    InventoryUIBehaviour::ListRows(height) * InventoryUIBehaviour::kRowHeight);
}

TEST_F(InventoryWindow, TheBadgeCountsAutomaticBuildingsUntilClosedAlsoAcrossARestart) {
    // Two automatic buildings with a decoration between them: the bench adds nothing, so the badge
    // reads 2 and not 3.
    ProfileManager::AddItem("autobuilding_lemonade_stand", 1);
    ProfileManager::AddItem("decoration_bench", 1);
    ProfileManager::AddItem("autobuilding_lemonade_stand", 1);
    EXPECT_EQ(Badge(), 2);
    // The default of -1 tells a key that was never written from a stored count. It matters most
    // after closing, where 0 has to have been saved and not merely be missing.
    EXPECT_EQ(engine::StoredSettings::GetInt(InventoryUIBehaviour::KEY, -1), 2);
    Restart();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(Badge(), 2) << "the badge came back from the stored setting";
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Close());
    EXPECT_EQ(Badge(), 0);
    EXPECT_EQ(engine::StoredSettings::GetInt(InventoryUIBehaviour::KEY, -1), 0);
    // The second restart shows that the cleared badge stays cleared and the earlier 2 does not
    // come back.
    Restart();
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(Badge(), 0);
}

TEST_F(InventoryWindow, TheButtonShowsOnlyOnTheOwnFarmWithSomethingToPlace) {
    using Type = HudUIBehaviour::ButtonsHideType;
    engine::GameObject& button = hud->inventoryButton->gameObject();
    struct Case {
        const char* name;
        Type type;
        bool forced;
        bool emptied;
        bool visiting;
        bool shown;
    };
    const Case cases[] = {
        {"own farm, objects waiting", Type::None, false, false, false, true},
        {"a window hides the HUD's buttons", Type::DefaultWindow, false, false, false, false},
        {"the HUD forces it", Type::DefaultWindow, true, false, false, true},
        {"visiting", Type::None, false, false, true, false},
        {"nothing waiting", Type::None, false, true, false, false},
    };
    MainManager* main = MainManager::Singleton();
    ASSERT_NE(main, nullptr);
    // Holds on to the real storage while a case swaps in an empty one, so that it can be put back
    // afterwards.
    const auto items = StoragesManager::storages[StoragesManager::DECORATION_STORAGE_NUMBER];
    for (const Case& c : cases) {
        // Each case sets all three conditions anew, so nothing leaks from the one before. The
        // second and third cases differ only in the forced flag, which alone turns the hidden
        // button back on.
        hud->inventoryButtonIgnoreHudActivity = c.forced;
        main->visiting = c.visiting ? MainManager::Visiting::Friend : MainManager::Visiting::None;
        StoragesManager::storages[StoragesManager::DECORATION_STORAGE_NUMBER] =
            c.emptied ? std::make_shared<StorageEntity>(StorageEntity::Items{}, std::nullopt) : items;
        hud->UpdateButtonsVisibility(c.type);
        EXPECT_EQ(button.activeSelf(), c.shown) << c.name;
    }
    // Put back before the click, so the window opens on the player's own farm with the real
    // objects in storage.
    hud->inventoryButtonIgnoreHudActivity = false;
    main->visiting = MainManager::Visiting::None;
    StoragesManager::storages[StoragesManager::DECORATION_STORAGE_NUMBER] = items;
    hud->UpdateButtonsVisibility(Type::None);
    // The button opens the window.
    hud->inventoryButton->onClick().Emit();
    EXPECT_TRUE(StepUntil([&] { return base->isActive() && !base->isInTransition(); }));
}

TEST_F(InventoryWindow, ARemovalAwaitedOpensOnTheLoadingPanelAndAfterThirtySecondsTheServerEndsTheWait) {
    // Two minutes is far beyond the wait the window allows, so the answer cannot arrive during the
    // test and end the wait by itself.
    server.Script("Map/remove", testserver::Behaviour{.delayMs = 120000});
    // The removal sent again in a batch once its wait is over gets no answer either.
    server.Script("/over_http_batch.php", testserver::Behaviour{.drop = true});
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    const auto flowerbeds = manager->GetMapObjects("decoration_flowerbed");
    ASSERT_FALSE(flowerbeds.empty());
    StoreManager::Sell(flowerbeds.front(), std::nullopt, true, false);
    // The wait starts with the sale itself, before any frame has been stepped or the request has
    // reached the server.
    EXPECT_TRUE(InventoryUIBehaviour::isWaitRequest);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Map/remove").empty(); }));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(window->isLoadingPanelShown());
    EXPECT_FALSE(window->mainScrollRect->gameObject().activeSelf());
    ASSERT_TRUE(Close());

    // Just past the thirty seconds. Moving the clock by hand spares the test from really waiting;
    // the window then finds the wait expired when it is shown again.
    harness->AdvanceRealtime(31.0);
    // Forgets the requests made while the farm opened, so the single inventory load counted below
    // is the one this opening caused.
    server.ClearRequests();
    InventoryUIBehaviour::Show();
    ASSERT_TRUE(StepUntil([&] { return base->isActive() && !InventoryUIBehaviour::isWaitRequest; }));
    EXPECT_FALSE(window->isLoadingPanelShown());
    EXPECT_TRUE(window->mainScrollRect->gameObject().activeSelf());
    // The inventory came from the server itself, which has not taken the
    // flowerbed in yet, and the rows show that answer.
    EXPECT_EQ(server.RequestsTo("Sklad/get_sklad").size(), 1u);
    EXPECT_EQ(window->mainScrollRectNameIds, StoragesManager::GetSortedInventoryList());
    EXPECT_EQ(window->mainScrollRect->realElementsCount(), static_cast<int>(window->mainScrollRectNameIds.size()));
}

// The removal's answer never came; when the window opens on that old wait,
// another reload of the inventory is already running. The window's reload
// joins it and its end ends the wait all the same.
TEST_F(InventoryWindow, AnOldWaitEndsWhenTheWindowOpensDuringAnotherReload) {
    server.Script("Map/remove", testserver::Behaviour{.delayMs = 120000});
    const auto flowerbeds = MapObjectsManager::Singleton()->GetMapObjects("decoration_flowerbed");
    ASSERT_FALSE(flowerbeds.empty());
    StoreManager::Sell(flowerbeds.front(), std::nullopt, true, false);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Map/remove").empty(); }));
    harness->AdvanceRealtime(31.0);
    int other = 0;
    StoragesManager::UpdateData([&other] { ++other; }, false);
    // Guards the premise: if this reload had already finished, the window would start one of its
    // own and the joining would go untested.
    ASSERT_TRUE(StoragesManager::m_IsDataUpdating);
    InventoryUIBehaviour::Show();
    ASSERT_TRUE(StepUntil([&] { return !InventoryUIBehaviour::isWaitRequest; }));
    // The first caller's callback still runs, and exactly once, although the window joined the
    // same reload.
    EXPECT_EQ(other, 1);
    ASSERT_TRUE(StepUntil([&] { return base->isActive() && !base->isInTransition(); }));
    EXPECT_FALSE(window->isLoadingPanelShown());
    EXPECT_TRUE(window->mainScrollRect->gameObject().activeSelf());
}

TEST_F(InventoryWindow, TakingAnObjectOutPlacesItForOneInventoryItemAndNoCoins) {
    ASSERT_TRUE(Open());
    InventoryElelmentUIBehaviour* bench = Row("decoration_bench");
    ASSERT_NE(bench, nullptr);
    const int coins = ProfileManager::coins();
    bench->Take();
    EXPECT_EQ(hud->selectedNameId(), std::optional<std::string>("decoration_bench"));
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    // Take marks the placement as coming from the inventory, and ToolsApply below then spends an
    // item in place of coins.
    EXPECT_TRUE(manager->isInventory);
    server.ClearRequests();
    manager->ToolsApply();
    // Checked before any frame is stepped: the client lowers its own count at once and does not
    // wait for the server's answer.
    EXPECT_EQ(StoragesManager::ItemCount("decoration_bench"), 0);
    EXPECT_EQ(ProfileManager::coins(), coins);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Shop/buy_product").empty(); }));
    const auto sent = server.RequestsTo("Shop/buy_product").front();
    EXPECT_EQ(sent.Param("sname"), "decoration_bench");
    EXPECT_EQ(sent.Param("from_sklad"), "1");
}

// The finger on the screen pulls the bench's row out to the left, away from
// the window's side: the window hides and the bench follows the finger.
TEST_F(InventoryWindow, TheFingerPullsARowOutOfTheWindow) {
    ASSERT_TRUE(Open());
    InventoryElelmentUIBehaviour* bench = Row("decoration_bench");
    ASSERT_NE(bench, nullptr);
    // The touch starts at the picture's position in the row and moves left from there.
    const engine::Vector3 at = engine::RectTransform::Of(bench->itemImage->gameObject())->position();
    const engine::Vector2 from{at.x, at.y};
    engine::Input::FeedTouchDown(0, from);
    harness->Step();
    // Twenty moves of 15 make 300 to the left, the same point where the finger is lifted. A frame
    // is stepped after each move so the client sees a drag and not one jump.
    for (int s = 1; s <= 20; ++s) {
        engine::Input::FeedTouchMove(0, {from.x - 15.0f * static_cast<float>(s), from.y});
        harness->Step();
    }
    engine::Input::FeedTouchUp(0, {from.x - 300.0f, from.y});
    harness->Step();
    EXPECT_EQ(hud->selectedNameId(), std::optional<std::string>("decoration_bench"));
    EXPECT_TRUE(MapObjectsManager::Singleton()->isInventory);
    EXPECT_TRUE(StepUntil([&] { return !base->isActive(); }));
    // The input state is static and would reach the next test. No fatal assertion stands between
    // the first touch and this line, so it is always reached.
    engine::Input::ResetStaticParams();
}

// Two flowerbeds stand on the farm and three are allowed; two more wait in the inventory.
class InventoryWindowWithFlowerbeds : public InventoryWindow {
protected:
    void SetUp() override {
        // Set before the base SetUp opens the farm, so that the inventory the client loads already
        // holds the two flowerbeds.
        server.SetPlayerItem(kUid, "decoration_flowerbed", 2);
        InventoryWindow::SetUp();
    }
};

TEST_F(InventoryWindowWithFlowerbeds, AnObjectAtItsMapLimitIsNotTakenOut) {
    ASSERT_TRUE(Open());
    InventoryElelmentUIBehaviour* row = Row("decoration_flowerbed");
    ASSERT_NE(row, nullptr);
    row->Take();
    EXPECT_EQ(hud->selectedNameId(), std::optional<std::string>("decoration_flowerbed"));
    MapObjectsManager::Singleton()->ToolsApply();
    // Now three stand: the next one stays in the inventory.
    EXPECT_EQ(LimitsManager::Exists("decoration_flowerbed", false), 3);
    // One flowerbed is still in the inventory (2 - 1), so it is the limit of three on the map that
    // refuses this second take, not an empty stock.
    row->Take();
    EXPECT_EQ(hud->selectedNameId(), std::nullopt);
}

}  // namespace
