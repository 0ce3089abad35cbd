// The storage windows and the HUD's capacity bar on the farm the client
// opens against the stand-in on 127.0.0.1: the tab a building opens, the
// rows, the upgrade button's states, the upgrade and its buy-out as the
// stand-in receives them, the guidance arrow, and the bar following a real
// harvest's icons on the frame clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/coop/team/CoopUnlockedAddRequestUIBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/storage/CapacityIndicatorUIBehaviour.h"
#include "src/farm/storage/CapacityUIBehaviour.h"
#include "src/farm/storage/StorageBehaviour.h"
#include "src/farm/storage/StorageElementUIBehaviour.h"
#include "src/farm/storage/StorageEntity.h"
#include "src/farm/storage/StorageUIBehaviour.h"
#include "src/farm/storage/StorageUpgradeCompleteUIBehaviour.h"
#include "src/farm/storage/StorageUpgradeUIBehaviour.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/farm/storage/UpgradableBehaviour.h"
#include "src/features/quests/PerkManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/CountUIBehaviour.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/ItemProgressElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/BankWatch.h"

namespace {

using StorageTab = StorageUIBehaviour::SelectedTab;

// Opens the farm for each test and holds the windows and the two storage buildings the tests work
// on. The tests drive the client through its own entry points, advance the clock through the
// harness, and read the outcome from three places: the widgets, the static profile and storage
// data, and the requests the server recorded.
class StorageWindows : public testsupport::OpenFarmFixture {
protected:
    StorageWindows() : OpenFarmFixture("storage-windows") {}

    // Order matters here: the farm must be open before the UI manager, the windows or the map
    // objects can be looked up, and the request log is cleared last.
    void SetUp() override {
        OpenTheFarm();
        // A failed ASSERT inside OpenTheFarm leaves that function alone, so the failure has to be
        // checked here before anything that needs the farm is touched.
        if (HasFatalFailure()) {
            return;
        }
        ui = UIManager::Singleton();
        ASSERT_NE(ui, nullptr);
        window = StorageUIBehaviour::Current();
        ASSERT_NE(window, nullptr);
        // The UI manager's entry leads to the window's object; the concrete behaviour is a
        // component on that same object.
        upgrade = ui->storageUpgradeUIBehaviour->gameObject().GetComponent<StorageUpgradeUIBehaviour>();
        complete = ui->storageUpgradeCompleteUIBehaviour->gameObject().GetComponent<StorageUpgradeCompleteUIBehaviour>();
        buy = ui->buyResourcesUI.Get();
        ASSERT_NE(upgrade, nullptr);
        ASSERT_NE(complete, nullptr);
        ASSERT_NE(buy, nullptr);
        // The map ids 201 and 202 are the silo and the barn of the test world.
        silo = MapObjectsManager::GetMapObject<StorageBehaviour>(201);
        barn = MapObjectsManager::GetMapObject<StorageBehaviour>(202);
        ASSERT_NE(silo, nullptr);
        ASSERT_NE(barn, nullptr);
        // Drops the requests made while opening the farm, so that Got and Purchases start from
        // zero in every test.
        server.ClearRequests();
    }

    // Frames until the condition holds, each once the client's transfers are
    // answered: frames stepped while a loaded machine holds the stand-in back
    // would run the client's clock past its request timeout.
    bool StepUntil(const std::function<bool()>& done, int frames = 6000) { return StepUntilAnswered(done, frames); }
    // A second of frames, enough for a window to finish opening or closing before its state is
    // read.
    void Settle() { harness->StepSeconds(1.0); }
    // No window showing reads as an empty string, so a comparison with an expected name fails
    // cleanly.
    std::string Showing() const { return ui->currentShowingBaseUIName().value_or(""); }
    // Checks what a player would need before pressing: the button exists and is visible, and it
    // accepts the press. The ASSERTs need a void function and leave only this one, so the test
    // that called it carries on after a failure.
    static void Press(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name() << " is not shown";
        ASSERT_TRUE(button->Press()) << button->gameObject().name();
    }
    // A missing text gives a marker and not a null access, so the mismatch is reported as an
    // ordinary failed comparison.
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }

    // Every request the stand-in received since the set-up, by route.
    std::size_t Got(const std::string& route) const { return server.RequestsTo(route).size(); }
    // Counts the separate purchases of the two upgrade materials. The upgrade tests expect zero,
    // because the missing items are bought by the upgrade request itself.
    std::size_t Purchases() const {
        return Got("Material/buyforyourself/material_plank") + Got("Material/buyforyourself/material_nail");
    }

    // These pointers are borrowed from the running client, which owns the objects; they are filled
    // by SetUp and stay null if it stops early.
    UIManager* ui = nullptr;
    StorageUIBehaviour* window = nullptr;
    StorageUpgradeUIBehaviour* upgrade = nullptr;
    StorageUpgradeCompleteUIBehaviour* complete = nullptr;
    BuyResourcesUIBehaviour* buy = nullptr;
    StorageBehaviour* silo = nullptr;
    StorageBehaviour* barn = nullptr;
};

// Opens the window for one building after the other to show that the building decides the tab,
// then compares the barn's rows with the storage's own data.
TEST_F(StorageWindows, TheBarnOpensOnTheBarnTabWhateverWasLastUsedAndListsItsItemsLargestFirst) {
    StorageUIBehaviour::Show(silo);
    Settle();
    EXPECT_EQ(Showing(), "default_storage");
    EXPECT_EQ(window->selectedTab(), StorageTab::Silo);
    EXPECT_EQ(TextOf(window->windowTitle), "Silo");
    // The silo tab was the last used; the barn still opens on its own.
    window->baseUI->Hide();
    Settle();
    // Hiding clears both the tab and the rows, so what the next opening shows has been built anew
    // and is not left over.
    EXPECT_EQ(window->selectedTab(), StorageTab::None);
    EXPECT_TRUE(window->mainScrollRectNameIds.empty());
    StorageUIBehaviour::Show(barn);
    Settle();
    EXPECT_EQ(window->selectedTab(), StorageTab::Barn);
    EXPECT_EQ(TextOf(window->windowTitle), "Barn");
    // A tab switch by hand, then the barn again.
    Press(window->siloButton);
    EXPECT_EQ(window->selectedTab(), StorageTab::Silo);
    Press(window->barnButton);
    EXPECT_EQ(window->selectedTab(), StorageTab::Barn);

    // The rows: exactly the barn's held ids, largest count first.
    const std::vector<std::string>& rows = window->mainScrollRectNameIds;
    std::set<std::string> held;
    for (const auto& [name, count] : StoragesManager::storages[1]->items()) {
        // An item can stay in the storage's map with a count of zero; such an entry must not get a
        // row.
        if (count > 0) {
            held.insert(name);
        }
    }
    // Comparing as sets leaves the order out, and a duplicate row would go unnoticed; the order is
    // checked by the loop below.
    EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()), held);
    EXPECT_GE(rows.size(), 5u);
    // Neighbours may be equal, so items with the same count can stand in either order.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GE(StoragesManager::ItemCount(rows[i - 1]), StoragesManager::ItemCount(rows[i])) << rows[i];
    }
    EXPECT_EQ(rows.front(), "material_wheat");  // 12, the world's largest
    // The scroll list must hold one element per id, which also catches ids that were collected but
    // never made into rows.
    ASSERT_EQ(window->mainScrollRect->realElementsCount(), static_cast<int>(rows.size()));
    // The cast confirms that the row has the storage window's own element type before its item is
    // read.
    auto* first = dynamic_cast<StorageElementUIBehaviour*>(window->mainScrollRect->GetElementByRealNumber(0));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->itemCountUI->item().has_value());
    EXPECT_EQ(first->itemCountUI->item()->name_id, "material_wheat");
    EXPECT_EQ(first->itemCountUI->item()->amount(), 12);
}

// Interactable and animated are separate states: a level still to come keeps the button usable
// even when items are missing, while the animation also needs the full cost in hand.
TEST_F(StorageWindows, TheUpgradeButtonIsInertAtTheLastLevelAndAnimatedOnlyWithEveryCostItemHeld) {
    // The silo's next level costs 4 planks and 2 nails; the world holds 6 and 3.
    struct Case {
        const char* what;
        int planksTaken;
        bool lastLevel;
        bool interactable;
        bool animated;
    };
    // Taking 5 of the 6 planks leaves 1 where 4 are needed, hence 3 short. The last case keeps all
    // items, so the level alone accounts for the dead button.
    const Case cases[] = {
        {"every cost item held", 0, false, true, true},
        {"planks short by 3", 5, false, true, false},
        {"at the last level", 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is kept because the cases share one farm; what a case takes has to be given
        // back before the next one starts.
        const int planks = ProfileManager::ItemCount("material_plank");
        ProfileManager::TakeItem("material_plank", c.planksTaken);
        const int level = silo->lvl();
        if (c.lastLevel) {
            // The last level equals the number of upgrades the building has: with that many done,
            // none is left.
            silo->upgradableBehaviour->lvl(static_cast<int>(silo->info().upgrades.size()));
        }
        StorageUIBehaviour::Show(silo);
        Settle();
        ASSERT_EQ(window->selectedTab(), StorageTab::Silo);
        EXPECT_EQ(window->upgradeButton->interactable(), c.interactable);
        EXPECT_EQ(window->isUpgradeAnimated(), c.animated);
        // The window is closed between cases so that the next Show works out the button's state
        // afresh.
        window->baseUI->Hide();
        Settle();
        EXPECT_FALSE(window->isUpgradeAnimated()) << "stopped once hidden";
        silo->upgradableBehaviour->lvl(level);
        // Adds back just the difference: 6 - 1 = 5 planks after the second case, and 0 after the
        // others.
        ProfileManager::AddItem("material_plank", planks - ProfileManager::ItemCount("material_plank"));
    }
}

// A long press and a tap begin the same way, so the test holds the icon until the tooltip opens
// and then lets go at the same spot, with a counter in place of the click handler.
TEST_F(StorageWindows, HoldingARequirementsIconNamesItInTheTooltipAndTheReleaseIsNoTap) {
    StorageUIBehaviour::Show(silo);
    Settle();
    Press(window->upgradeButton);
    Settle();
    ASSERT_EQ(Showing(), "default_storage_upgrade");
    ItemProgressElementUIBehaviour* plank = nullptr;
    for (const auto& element : upgrade->elements()) {
        // A slot can be empty or carry no item, so both are checked before the name is read.
        if (element && element->item() && element->item()->name_id == "material_plank") {
            plank = element.Get();
        }
    }
    ASSERT_NE(plank, nullptr);
    ASSERT_TRUE(plank->itemTargetUIBehaviour);
    HintUIBehaviour* hint = ui->hintUI.Get();
    ASSERT_NE(hint, nullptr);
    int taps = 0;
    // Takes the place of the element's own handler; a release wrongly treated as a tap shows up as
    // a count of 1.
    plank->OnClick = [&taps] { ++taps; };

    const engine::Vector2 at = testsupport::CentreOf(*plank->itemTargetUIBehaviour);
    engine::EventSystem::PointerDown(at);
    harness->StepSeconds(1.0);
    ASSERT_TRUE(hint->gameObject().activeSelf()) << "held, the icon opens the tooltip";
    ASSERT_FALSE(hint->textUIs.empty());
    std::string title = LocalizationManager::GetTextByNameId("material_plank");
    // The tooltip writes its title in capitals, so the localized name is raised the same way. The
    // parameter is unsigned because toupper is undefined for negative values other than EOF.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_EQ(TextOf(hint->textUIs[0]), title);
    engine::EventSystem::PointerUp(at);
    harness->Step();
    EXPECT_FALSE(hint->gameObject().activeSelf()) << "the release closes it";
    EXPECT_EQ(taps, 0) << "the release after the tooltip is no tap";
    EXPECT_EQ(Showing(), "default_storage_upgrade");
}

// How the upgrade goes from the storage window, against the stand-in.
struct UpgradeCase {
    // Names the case in the test's name and in failure messages.
    const char* name;
    int planksTaken;   // of the 6 held; the level costs 4 planks and 2 nails
    int rubies;        // held when the upgrade starts
    bool buyWindow;    // the upgrade hands over to the buy-for-rubies window
    // A null pointer means that no upgrade request may be sent; the test chooses its second half
    // by it.
    const char* sent;  // the upgrade request, or none
    int planksAfter;
    int rubiesAfter;
};

// Lets the test framework print a case by its name and not as raw bytes.
std::ostream& operator<<(std::ostream& out, const UpgradeCase& c) { return out << c.name; }

// Joins the farm fixture with a parameter, so every case runs on a freshly set up farm and nothing
// has to be restored.
class StorageUpgrade : public StorageWindows, public ::testing::WithParamInterface<UpgradeCase> {};

// Follows one press of the upgrade button to its end: straight to the upgrade request, through the
// buying window to the combined request, or to the bank with nothing changed. The holdings set up
// front decide which path is taken.
TEST_P(StorageUpgrade, GoesAsTheHoldingsAllow) {
    const UpgradeCase& c = GetParam();
    // The holdings are set before the window opens, since its price and animation are worked out
    // from them.
    ProfileManager::TakeItem("material_plank", c.planksTaken);
    ProfileManager::SetRubies(c.rubies);
    NotInClient::ResetStaticParams();
    const int level = silo->lvl();

    StorageUIBehaviour::Show(silo);
    Settle();
    Press(window->upgradeButton);
    Settle();
    ASSERT_EQ(Showing(), "default_storage_upgrade");
    EXPECT_EQ(upgrade->storageNameId(), "storage_silo");
    EXPECT_EQ(TextOf(upgrade->increaseCapacityButtonText), "Capacity: 400");
    EXPECT_EQ(upgrade->isAnimated(), !c.buyWindow);
    // One plank is left of the 4 needed, so 3 are missing and 3 x 2 = 6 rubies are asked. With
    // everything held the price is 0.
    EXPECT_EQ(upgrade->rubyCount(), c.buyWindow ? 6 : 0) << "3 planks short at 2 rubies each";
    Press(upgrade->button);
    Settle();
    if (c.buyWindow) {
        ASSERT_EQ(Showing(), "default_buy_resources");
        EXPECT_FALSE(upgrade->isActive);
        EXPECT_EQ(TextOf(buy->headerText), "Upgrade the Silo");
        EXPECT_EQ(TextOf(buy->descriptionText), "One item is missing to upgrade the Silo");
        // One entry for three planks: the title text counts kinds of item, which is why it speaks
        // of one item missing.
        ASSERT_EQ(buy->items().size(), 1u);
        EXPECT_EQ(buy->items()[0].name_id, "material_plank");
        EXPECT_EQ(buy->items()[0].amount(), 3);
        EXPECT_TRUE(buy->isMerged());
        EXPECT_FALSE(buy->useMovings());
        EXPECT_EQ(buy->rubyCount(), 6);
        // The purchase may ask for a confirmation first, so the press goes through a helper that
        // is given the approval behaviour along with the press itself.
        testsupport::PressThroughRubyApprove(buy->rubyApproveBehaviour.Get(),
                                             [&] { return Press(buy->m_Button()); });
        Settle();
    }
    if (c.sent == nullptr) {
        // Short of rubies: the bank, and nothing bought, taken or sent.
        EXPECT_TRUE(testsupport::WaitForBankWindow(*harness));
        // Two more seconds give a request sent late the chance to appear before the counts are
        // expected to be zero.
        harness->StepSeconds(2.0);
        EXPECT_EQ(Got("Sklad/upgrade") + Got("Sklad/buy_and_upgrade"), 0u);
        EXPECT_EQ(Purchases(), 0u);
        EXPECT_EQ(Showing(), UIManager::Singleton()->bankUI->gameObject().name()) << "the bank alone";
        EXPECT_EQ(silo->lvl(), level);
    } else {
        // Waits for the request to arrive at the server, since it travels over a real connection
        // and is not there right after the press.
        ASSERT_TRUE(StepUntil([&] { return Got(c.sent) == 1; }));
        const auto request = server.RequestsTo(c.sent).front();
        EXPECT_EQ(request.Param("storage_type"), "silo");
        // The sum over both routes is 1, so the other route was not used as well.
        EXPECT_EQ(Got("Sklad/upgrade") + Got("Sklad/buy_and_upgrade"), 1u);
        EXPECT_EQ(Purchases(), 0u) << "the upgrade request buys what was missing";
        // The nails were never short: 3 held less 2 for the level leaves 1 on either successful
        // path.
        EXPECT_EQ(ProfileManager::ItemCount("material_nail"), 1);
        ASSERT_EQ(Showing(), "default_storage_upgrade_complete");
        EXPECT_EQ(TextOf(complete->oldCapacityText), "300");
        EXPECT_EQ(TextOf(complete->newCapacityText), "400");
        EXPECT_EQ(TextOf(complete->descriptionText), "The silo holds more now");
        EXPECT_EQ(silo->lvl(), level) << "the level waits for the window";
        // Closed by its back button, not by OK: the level rises all the same, once.
        ASSERT_TRUE(complete->baseUI->PressBackButton());
        harness->StepSeconds(2.0);
        // Exactly one level up, and the upgrade counter at 1, show that closing the window applies
        // the change a single time.
        EXPECT_EQ(silo->lvl(), level + 1);
        EXPECT_EQ(silo->upgrades, 1);
        // Entry 0 of the storages is the silo; its capacity must follow the building's level.
        EXPECT_EQ(StoragesManager::storages[0]->capacity, 400);
    }
    // With the items held, 6 - 4 = 2 planks remain and the rubies stay at 20. Bought, 1 + 3 - 4 =
    // 0 planks and 20 - 6 = 14 rubies. Short of rubies, the 1 plank and the 5 rubies are
    // untouched.
    EXPECT_EQ(ProfileManager::ItemCount("material_plank"), c.planksAfter);
    EXPECT_EQ(ProfileManager::rubies(), c.rubiesAfter);
}

// The second and third cases differ in the rubies alone: 20 covers the price of 6 and 5 falls just
// under it.
INSTANTIATE_TEST_SUITE_P(
    Silo, StorageUpgrade,
    ::testing::Values(UpgradeCase{"ItemsHeld", 0, 20, false, "Sklad/upgrade", 2, 20},
                      UpgradeCase{"OnePlankItemShortByThree", 5, 20, true, "Sklad/buy_and_upgrade", 0, 14},
                      UpgradeCase{"RubiesShort", 5, 5, true, nullptr, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls the two windows' Set directly with plain capacities, so the perk's share is the only thing
// added to the numbers shown.
TEST_F(StorageWindows, TheCapacitiesShownCarryTheSiloPerkRoundedDown) {
    // Ten percent on the silo: 200 becomes 220.
    PerkManager::SetActivePerk(PerkAbilityType::IncreaseSilo, 10, 0, 2'000'000'000);
    upgrade->Set("storage_silo", "", {MainManager::Item("material_plank", 1)}, 200, {}, {});
    EXPECT_EQ(TextOf(upgrade->increaseCapacityButtonText), "Capacity: 220");
    complete->Set("storage_silo", 155, 200, {});
    // 155 with ten percent is 170.5, and the fraction is dropped. This value is what tells
    // rounding down from rounding to the nearest.
    EXPECT_EQ(TextOf(complete->oldCapacityText), "170");
    EXPECT_EQ(TextOf(complete->newCapacityText), "220");
    // The barn's perk is another one: the world's player holds 50 %.
    complete->Set("storage_barn", 155, 200, {});
    // 200 with fifty percent is 300; the silo's ten percent would have given 220, so the right
    // perk was picked by the storage's name.
    EXPECT_EQ(TextOf(complete->newCapacityText), "300");
    EXPECT_EQ(TextOf(complete->descriptionText), "The barn holds more now");
}

// Follows the arrow through its whole course: a delay, the storage window's button, the upgrade
// window's button, and then nothing.
TEST_F(StorageWindows, TheGuidancePointsAtTheUpgradeThenAtTheUpgradeWindowsButton) {
    TutorialArrowUIBehaviour* arrow = ui->hudUI->tutorialArrowUI.Get();
    ASSERT_NE(arrow, nullptr);
    // The request for guidance is set before the window is shown, and opening it uses the request
    // up: the field is empty again once the arrow stands.
    window->search_name_id = "silo_upgrade";
    StorageUIBehaviour::Show(silo);
    harness->StepSeconds(0.3);
    EXPECT_FALSE(arrow->isActive()) << "half a second first";
    // Together with the first wait this makes 0.7 seconds, past the half second the arrow holds
    // back.
    harness->StepSeconds(0.4);
    ASSERT_TRUE(arrow->isActive());
    EXPECT_EQ(arrow->target.Get(), &window->upgradeButton->gameObject());
    // The arrow, turned to face the button from its right.
    EXPECT_TRUE(arrow->arrowImage->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(engine::Transform::Of(arrow->gameObject())->eulerAngles().z,
                    TutorialArrowUIBehaviour::Angle(TutorialArrowUIBehaviour::Side::Right));
    // Corner 2 lies on the button's right edge, so a larger x means that the arrow stands clear of
    // it on that side.
    EXPECT_GT(engine::Transform::Of(arrow->gameObject())->position().x,
              engine::RectTransform::Of(window->upgradeButton->gameObject())->GetWorldCorners()[2].x);
    EXPECT_TRUE(window->search_name_id.empty());

    // The player's tap on the upgrade button: the arrow goes with the finger.
    engine::Input::FeedTouchDown(0, {20.0f, 20.0f});
    harness->Step();
    EXPECT_TRUE(arrow->isActive()) << "until the finger lifts";
    engine::Input::FeedTouchUp(0, {20.0f, 20.0f});
    // The lifted finger and the press are both handed in before the next step, as in a real tap,
    // where they belong to the same moment.
    Press(window->upgradeButton);
    harness->Step();
    EXPECT_FALSE(arrow->isActive());
    Settle();
    ASSERT_EQ(Showing(), "default_storage_upgrade");
    ASSERT_TRUE(arrow->isActive()) << "the upgrade window's button, once the window stands";
    EXPECT_EQ(arrow->target.Get(), &upgrade->button->gameObject());
    // The next press anywhere ends the guidance.
    engine::Input::FeedTouchDown(0, {20.0f, 20.0f});
    harness->Step();
    EXPECT_FALSE(arrow->isActive());
    engine::Input::FeedTouchUp(0, {20.0f, 20.0f});
    harness->Step();
    // Waits past the half-second delay, so an arrow that was started again would have had time to
    // appear.
    Settle();
    EXPECT_FALSE(arrow->isActive()) << "nothing points again";
}

// --- the capacity bar ---------------------------------------------------------------------

class CapacityBar : public StorageWindows {
protected:
    // Runs the base set-up first and checks for its failure again, because an ASSERT that failed
    // there returned to this function and not out of the test.
    void SetUp() override {
        StorageWindows::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        bar = ui->hudUI->capacityUI.Get();
        ASSERT_NE(bar, nullptr);
    }
    bool Shown() const { return bar->isShown(); }

    CapacityUIBehaviour* bar = nullptr;
};

// Follows the bar's two counters through a harvest: times, the arrivals still expected, and timer,
// the time since the last one. The bar hides when the timer reaches its duration.
TEST_F(CapacityBar, AHarvestOfTwoSiloItemsShowsItOnceAndItHidesADurationAfterTheLastArrival) {
    // The world's ripe rice field m1206 drops a rice and a wheat, both for the silo.
    FieldBehaviour* field = MapObjectsManager::GetMapObject<FieldBehaviour>(WWWManager::Singleton().GetClientMapId("m1206"));
    ASSERT_NE(field, nullptr);
    field->Collect(std::nullopt);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(bar->times(), 2.0f) << "one expected arrival per silo item of the drop";
    CapacityIndicatorUIBehaviour* indicator = bar->capacityIndicatorUIBehaviour.Get();
    EXPECT_EQ(indicator->storageNumber(), 0);
    // The static number names the storage being shown and must agree with the indicator's own.
    EXPECT_EQ(CapacityUIBehaviour::storageNumber(), 0);
    // Shown with the fill before the drop: the icons are still in the air.
    const int fill = StoragesManager::storages[0]->count;
    // The storage already counts the harvest while the bar still shows the amount without its 2
    // items, so the number on screen rises when the icons land.
    EXPECT_EQ(TextOf(indicator->valueText), std::to_string(fill - 2) + "/300");
    // The two icons land together: both arrivals refresh the numbers.
    ASSERT_TRUE(StepUntil([&] { return bar->times() < 2.0f; }));
    // Falling from 2 to 0 in the same step means that both arrivals were counted, and the timer
    // starts from zero with them.
    EXPECT_EQ(bar->times(), 0.0f);
    EXPECT_EQ(bar->timer(), 0.0f);
    EXPECT_EQ(TextOf(indicator->valueText), std::to_string(fill) + "/300");
    EXPECT_TRUE(Shown());
    // A later arrival, as the HUD's counter takes it, restarts the timer.
    harness->StepSeconds(bar->duration * 0.5);
    // Half of the duration has passed, so the reset to zero below is a visible change.
    EXPECT_GT(bar->timer(), 0.0f);
    ui->hudUI->OnValuesChangedFromFlyingIcons("agro_wheat", true, 1, 0);
    EXPECT_EQ(bar->timer(), 0.0f);
    // An arrival nobody announced takes the count below zero. It is still accepted while the bar
    // is shown.
    EXPECT_EQ(bar->times(), -1.0f);
    // Now 0.5 + 0.6 = 1.1 durations have passed since the first arrivals but only 0.6 since the
    // last, so a timer that had not been restarted would have hidden the bar by now.
    harness->StepSeconds(bar->duration * 0.6);
    EXPECT_TRUE(Shown()) << "the first arrivals' time is gone, not the last's";
    // Hidden `duration` after the last arrival, not before.
    harness->StepSeconds(bar->duration * 0.4 - 0.1);
    // The wait stopped a tenth of a second before the full duration; the next one of 0.2 goes a
    // tenth beyond it.
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(bar->baseUI->isHiding());
    harness->StepSeconds(0.2);
    // Hiding takes some frames of its own, so a bar that is still visible but on its way out
    // counts as well.
    EXPECT_TRUE(!Shown() || bar->baseUI->isHiding());
    Settle();
    EXPECT_FALSE(Shown());
    // With the bar gone, -1 stands for no storage.
    EXPECT_EQ(CapacityUIBehaviour::storageNumber(), -1);
}

// While the silo's bar is up, both calls for a barn item must leave its storage and its expected
// arrivals alone.
TEST_F(CapacityBar, ABarnItemDoesNotSwitchTheSiloBar) {
    CapacityUIBehaviour::Show("agro_wheat");
    harness->Step();
    ASSERT_TRUE(Shown());
    CapacityUIBehaviour::Show("material_plank");
    CapacityUIBehaviour::Set("material_plank");
    harness->Step();
    EXPECT_EQ(bar->capacityIndicatorUIBehaviour->storageNumber(), 0);
    // Still 1, from the first wheat: neither the plank's Show added an arrival nor its Set took
    // one off. The next wheat then raises it to 2.
    EXPECT_EQ(bar->times(), 1.0f);
    CapacityUIBehaviour::Show("agro_wheat");
    EXPECT_EQ(bar->times(), 2.0f);
    // Arrivals while it is hidden are ignored.
    CapacityUIBehaviour::ResetUI();
    // Longer than the bar's duration, so it has hidden by itself before the late arrival is tried.
    harness->StepSeconds(bar->duration + 1.0);
    ASSERT_FALSE(Shown());
    CapacityUIBehaviour::Set("agro_wheat");
    // Had the arrival been counted, this would be -1, as for a bar that is shown.
    EXPECT_EQ(bar->times(), 0.0f);
}

// Goes through the items and the states that must keep the bar away, and ends by showing it for an
// ordinary item, which proves that the refusals were not due to a bar that cannot open.
TEST_F(CapacityBar, NoBarForWhatNeitherStorageShowsNorDuringATutorialOrWhileLoading) {
    // The lure and the fish are recognised through these static lists, so they are filled before
    // the cases run.
    FishingSpotBehaviour::Info::lureSnameList = {"material_lure_red"};
    CoopUnlockedAddRequestUIBehaviour::AddRequestElementItem::fishList = {{"material_fish_carp", 1}};
    struct Case {
        const char* what;
        const char* name_id;
        bool tutorial;
        bool loading;
    };
    // The first six cases vary the item under normal conditions. The last two use wheat, which
    // does open the bar otherwise, so there the tutorial or the loading flag is what stops it.
    const Case cases[] = {
        {"coins", "coins", false, false},
        {"rubies", "ruby", false, false},
        {"a lure", "material_lure_red", false, false},
        {"a fish", "material_fish_carp", false, false},
        {"event points", "material_postman_point", false, false},
        {"a map object", "decoration_bench", false, false},
        {"a tutorial runs", "agro_wheat", true, false},
        {"the game loads", "agro_wheat", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(testsupport::StubTutorial::Set(c.tutorial));
        MainManager::Singleton()->isLoading = c.loading;
        CapacityUIBehaviour::Show(c.name_id);
        harness->Step();
        EXPECT_FALSE(Shown());
        // Both states are cleared after each case, or the following one would be refused for the
        // wrong reason.
        testsupport::StubTutorial::EndRunning();
        MainManager::Singleton()->isLoading = false;
    }
    // The silo's building off the map being shown: no bar either.
    silo->gameObject().SetActive(false);
    CapacityUIBehaviour::Show("agro_wheat");
    harness->Step();
    EXPECT_FALSE(Shown()) << "the silo off the map";
    silo->gameObject().SetActive(true);
    CapacityUIBehaviour::Show("agro_wheat");
    harness->Step();
    // Wheat was refused three times above, for the tutorial, the loading and the missing silo;
    // with all of them lifted it brings the bar up.
    EXPECT_TRUE(Shown()) << "the same item once nothing holds it back";
}

// Fills the silo beyond its plain capacity but within the one the perk gives, so the text can tell
// which of the two is used.
TEST_F(CapacityBar, TheValueIsTheFillOverTheCapacityWithThePerk) {
    StorageEntity& storage = *StoragesManager::storages[0];
    // Written straight into the entity to get round numbers: 25 percent on 100 makes 125.
    storage.capacity = 100;
    // Adds whatever is missing to 120, so the test does not depend on what the world starts with.
    // The assert after it confirms that items are accepted beyond the plain capacity of 100.
    ProfileManager::AddItem("agro_wheat", 120 - storage.count);
    ASSERT_EQ(storage.count, 120);
    PerkManager::SetActivePerk(PerkAbilityType::IncreaseSilo, 25, 0, 2'000'000'000);
    CapacityUIBehaviour::Show("agro_wheat");
    harness->Step();
    ASSERT_TRUE(Shown());
    CapacityIndicatorUIBehaviour* indicator = bar->capacityIndicatorUIBehaviour.Get();
    EXPECT_EQ(TextOf(indicator->valueText), "120/125");
    EXPECT_EQ(TextOf(indicator->nameText), "Silo");
    // The bar's maximum must carry the perk as well. With 100 as its maximum the fill of 120 would
    // run past the end while the text read correctly.
    EXPECT_EQ(indicator->ProgressBar->GetMax(), 125);
    EXPECT_EQ(indicator->ProgressBar->value(), 120);
}

}  // namespace
