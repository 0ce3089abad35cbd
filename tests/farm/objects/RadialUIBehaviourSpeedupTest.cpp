// The radial menu's info panel: its layout, the timers and price each kind's
// row gives, the end of a timer, the ruby speed-up and the next field.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/client/StubTutorial.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/SpeedupDataMapObjects.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DecorationBehaviour.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/storage/StoreManager.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/farm/production/MapObjectSpeedupByAdData.h"
#include "src/farm/production/PlantBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/outmap/fishing/FishingSpotBehaviour.h"
#include "src/outmap/mine/OutmapMineBehaviour.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/PlacedMapObject.h"

namespace {

using engine::Vector2;

// Checks the info panel by driving the menu's own steps one at a time against a clock the test
// moves. Layout cases call OnUpdatePosition and read sizes and anchored positions back. Timer,
// price and speed-up cases go through Open, which puts the menu into the state of an open one and
// runs one UpdateSpeedupPanel; they then advance the time and update again by hand. Costs,
// decorations, rubies and the mine's cool-down are static client state, so the fixture resets the
// client both before and after a test.
class RadialPanel : public ::testing::Test {
protected:
    // The reset comes first, so that the harness and the menu are built on clean static state. The
    // two assertions are fatal: if the menu came up without its panel or its ruby confirmation,
    // gtest skips the test body instead of letting it dereference them, and TearDown still runs.
    void SetUp() override {
        ClientReset::ResetAll();
        harness = std::make_unique<testsupport::FrameHarness>();
        // The unit is seconds, as the mine case shows: 400 of them take a wait of 600 below five
        // minutes.
        harness->AdvanceRealtime(10000);
        // The sink captures this fixture and appends to its log, so it must not outlive the
        // fixture; TearDown resets the log for that reason.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        hud = engine::GameObject::Create("HUD");
        menu = RadialUIBehaviour::Create(*hud);
        // No tap opens the menu in these tests, so its object is switched on by hand.
        menu->gameObject().SetActive(true);
        ASSERT_TRUE(menu->speedupPanel);
        ASSERT_TRUE(menu->rubyApproveBehaviour);
        // Texts as narrow as the panel's background, so long ones wrap.
        for (engine::Text* text : {menu->speedupTitleText.Get(), menu->speedupDescText.Get()}) {
            engine::RectTransform* rect = engine::RectTransform::Of(text->gameObject());
            // Just the width changes to 150; the height is kept, because the layout under test
            // sets it. With the width fixed, the tests can choose by the length of a text whether
            // it wraps.
            rect->SetSizeDelta(Vector2{150, rect->sizeDelta().y});
        }
    }
    // The harness goes before the client's state is reset, and the log is reset last, so lines
    // written during the teardown still reach a living sink.
    void TearDown() override {
        harness.reset();
        ClientReset::ResetAll();
        engine::Log::ResetStaticParams();
    }

    // The menu's panel on the object as an opening leaves it (the opening
    // itself, by the kinds' rows, is the menu's own).
    void Open(engine::GameObject* press, const std::string& nameId, bool stopUpdate, std::string desc = {}) {
        // Both fields get the same object. After this click() without an argument returns it, and
        // it returns null once the menu has closed itself, which is how the tests tell the two
        // apart.
        menu->m_Press = press;
        menu->m_RealPress = press;
        menu->pressNameId = nameId;
        // With false the end of the timer closes the menu, as for the mine and the fishing spot.
        // With true the panel outlives its timer, as for a decoration or an automatic building.
        menu->isStopUpdate = stopUpdate;
        // Set before the update, because the update looks at the description: with none, a
        // hurdle's panel shrinks to the title, while a decoration with one keeps its panel whole.
        menu->speedupDescText->SetText(std::move(desc));
        menu->speedupPanel->gameObject().SetActive(true);
        // One update at once, so timers, price and a possible closing are already visible when
        // Open returns.
        menu->UpdateSpeedupPanel();
    }

    // An outer-map feature of the name id, tagged as the router finds it.
    PlacedMapObject Outmap(const std::string& nameId) {
        PlacedMapObject made = PlacedMapObject::Make(nameId);
        // The speed-up row is looked up by the root's tag, so all outer-map kinds share this one
        // and are told apart by their name id.
        made.root->SetTag("Outmap");
        // The mine's component can be added here because its cool-down is a static value. A
        // fishing spot keeps its wait in its own component, so its case adds that one and sets the
        // time itself.
        if (nameId == "outmap_mine") {
            made.own->AddComponent<OutmapMineBehaviour>();
        }
        return made;
    }

    Vector2 BackgroundSize() const { return engine::RectTransform::Of(menu->speedupBackground->gameObject())->sizeDelta(); }
    // Positions are relative to the widget's anchor with y growing upwards, so "lower" in these
    // tests means a smaller y.
    Vector2 At(engine::Component& widget) const { return engine::RectTransform::Of(widget.gameObject())->anchoredPosition(); }
    bool Logged(std::string_view part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<testsupport::FrameHarness> harness;
    engine::GameObject* hud = nullptr;
    RadialUIBehaviour* menu = nullptr;
    std::vector<std::string> log;
};

TEST_F(RadialPanel, WidthsFollowTheSpeedUpTheDescriptionAndTheVideoButton) {
    const std::string longDesc = "Grows a little faster";  // 21 characters
    struct Row {
        // The expected values are finished sizes, not differences. Compared with the ruby row, the
        // video button adds 8 to the width and 64 to the height: 159 by 92 becomes 167 by 156. The
        // title-only flag is expected just where there is neither a description nor a speed-up.
        const char* name;
        std::string desc;
        bool isSpeedup;
        bool isSpeedupAd;
        Vector2 background;
        float panelWidth;
        bool onlyTitle;
    };
    const std::vector<Row> rows = {
        {"title only", "", false, false, {180, 60}, 360, true},
        {"ruby speed-up", "", true, false, {159, 92}, 360, false},
        {"speed-up and video", "", true, true, {167, 156}, 360, false},
        {"short description", "Harvests: 3", false, false, {150, 60}, 360, false},
    };
    for (const Row& row : rows) {
        // The text goes both to the widget and into the call. The layout takes the string's length
        // from the argument and the number of rendered lines from the widget, so the two have to
        // agree here.
        menu->speedupDescText->SetText(row.desc);
        // The arguments after the two texts are the first-pass flag, the ruby speed-up and the
        // video button; the seventh asks for the removal timer and the last is the length of a
        // product list.
        menu->OnUpdatePosition("Wheat", row.desc, false, row.isSpeedup, row.isSpeedupAd, false, false, false, 0);
        EXPECT_FLOAT_EQ(BackgroundSize().x, row.background.x) << row.name;
        EXPECT_FLOAT_EQ(BackgroundSize().y, row.background.y) << row.name;
        EXPECT_FLOAT_EQ(menu->speedupPanel->sizeDelta().x, row.panelWidth) << row.name;
        EXPECT_EQ(menu->isShowOnlyTitle, row.onlyTitle) << row.name;
    }
    // A long description widens by 30 whether it takes one line or two.
    for (const bool video : {false, true}) {
        menu->speedupDescText->SetText(longDesc);
        menu->OnUpdatePosition("Wheat", longDesc, false, true, video, false, false, false, 0);
        // The same 30 is added to both widths of the table: 159 becomes 189, and with the video
        // button 167 becomes 197. The whole panel goes from 360 to 346 in either case.
        EXPECT_FLOAT_EQ(BackgroundSize().x, video ? 197 : 189) << video;
        EXPECT_FLOAT_EQ(menu->speedupPanel->sizeDelta().x, 346) << video;
    }
    // The video button stands 115 below the ruby button, both 30 lower with it.
    menu->speedupDescText->SetText("");
    menu->OnUpdatePosition("Wheat", "", false, true, false, false, false, false, 0);
    // 97 - 56.25 gives 40.75. With the video button the ruby button drops to 10.75, and the video
    // button stands at -104.25.
    EXPECT_FLOAT_EQ(At(*menu->speedupButton).y, 97 - 45 * 1.25f);
    menu->OnUpdatePosition("Wheat", "", false, true, true, false, false, false, 0);
    EXPECT_FLOAT_EQ(At(*menu->speedupButton).y, 97 - 45 * 1.25f - 30);
    EXPECT_FLOAT_EQ(At(*menu->speedupAdButton).y, 97 - 45 * 1.25f - 30 - 115);
}

TEST_F(RadialPanel, WrappedTitleCountsOnlyOnTheSecondPass) {
    const std::string title = "Golden sunflower seeds";
    // Twenty-two characters in a box 150 wide. The widget keeps this text to the end of the test,
    // also when a shorter string is passed to the layout.
    menu->speedupTitleText->SetText(title);
    // Asking for the lines makes sure that the text really wraps. With a single line the
    // second-pass rows would have nothing to measure, so the test stops here instead of failing on
    // sizes.
    ASSERT_GT(menu->speedupTitleText->cachedTextGenerator().lines.size(), 1u) << "the title must wrap for this case";
    // In the first pass the wrap is ignored, and the heights 92 and 156 are those of a one-line
    // title. The second pass adds 20 to the background in both cases, 112 and 176, and brings the
    // title down to 100, from 125 without the video button or from 115 with it.
    struct Row {
        bool isFirst;
        bool video;
        float titleY;
        float titleHeight;
        float backgroundHeight;
    };
    for (const Row row : {Row{true, false, 125, 60, 92}, Row{false, false, 100, 96, 112}, Row{true, true, 115, 60, 156},
                          Row{false, true, 100, 86, 176}}) {
        menu->OnUpdatePosition(title, "", row.isFirst, true, row.video, false, false, false, 0);
        EXPECT_FLOAT_EQ(At(*menu->speedupTitleText).y, row.titleY) << row.isFirst << row.video;
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(menu->speedupTitleText->gameObject())->sizeDelta().y, row.titleHeight)
            << row.isFirst << row.video;
        EXPECT_FLOAT_EQ(BackgroundSize().y, row.backgroundHeight) << row.isFirst << row.video;
    }
    // Fourteen characters stay on one line whatever they render as.
    menu->OnUpdatePosition("Golden sunflow", "", false, true, false, false, false, false, 0);
    // The widget was left with the long, wrapped title, so the first-pass height of 125 in a
    // second-pass call can come just from the length of the string passed in.
    EXPECT_FLOAT_EQ(At(*menu->speedupTitleText).y, 125);
}

TEST_F(RadialPanel, TwoLineDescriptionMovesTheRemovalTimerFortyLower) {
    menu->speedupDescText->SetText("Short words");
    menu->OnUpdatePosition("Statue", "Short words", false, false, false, false, true, false, 0);
    // Kept as a reference, so the test checks the distance between the two layouts and not the
    // timer's absolute place.
    const float oneLine = At(*menu->timer2Text).y;
    const std::string wrapped = "A decoration that lasts for a limited time only";
    menu->speedupDescText->SetText(wrapped);
    // Without a real second line the timer would have no reason to move, so the wrap is required
    // before the comparison.
    ASSERT_GT(menu->speedupDescText->cachedTextGenerator().lines.size(), 1u);
    menu->OnUpdatePosition("Statue", wrapped, false, false, false, false, true, false, 0);
    EXPECT_FLOAT_EQ(At(*menu->timer2Text).y, oneLine - 40);
}

TEST_F(RadialPanel, SectorIndexRanksEveryDirection) {
    struct Row {
        int x, y, sector;
    };
    // The sign of each offset decides and not its size: (3, 0) ranks as one step to the right
    // would. The rank falls from 8 for up and right to 0 for down and left, and x weighs more than
    // y, so (1, -1) with 5 beats (-1, 1) with 4. No offset at all shares rank 0 with (-1, -1).
    for (const Row row : {Row{1, 1, 8}, Row{3, 0, 7}, Row{0, 2, 6}, Row{1, -1, 5}, Row{-1, 1, 4}, Row{0, -5, 3},
                          Row{-2, 0, 2}, Row{-1, -1, 0}, Row{0, 0, 0}}) {
        EXPECT_EQ(RadialUIBehaviour::GetSectorIndex(row.x, row.y), row.sector) << row.x << "," << row.y;
    }
}

// The next field after a crop's speed-up: the nearest by bottom tile, then
// the one with more time left, then the larger sector.
TEST_F(RadialPanel, NextFieldIsTheNearestThenTheLongestThenTheLargerSector) {
    // Fields are added one by one below, and each new one beats the previous answer by exactly one
    // rule, so a wrong result points at the rule that broke.
    MapObjectsManager* manager = MakeMapObjectsManager();
    const auto field = [manager](engine::Vector2Int at, double left, std::string crop = "agro_wheat") {
        PlacedMapObject made = PlacedMapObject::Make("field", manager->player_objects.Get());
        // The search goes through the manager's registered objects, so a field has to be
        // registered and given its tile before it can be found.
        manager->RegisterMapObjectBehaviour(made.mapObject, 0);
        made.mapObject->bottomIndexes(at);
        auto* plot = made.own->AddComponent<FieldBehaviour>();
        // The sign of left picks the state: below zero the field stays empty, zero gives a ripe
        // crop, and a positive value is the number of seconds the crop still needs.
        if (left >= 0) {
            auto* plant = made.own->CreateChild("plant")->AddComponent<PlantBehaviour>();
            plant->info.name_id = std::move(crop);
            plant->ts = TimeManager::time() + left;
            if (left == 0) {
                plant->MakeGrown();
            }
            plot->plant = plant;
        }
        return made.mapObject;
    };
    // The sped-up field is ripe already, as it is after a speed-up, and so it does not come back
    // as its own successor.
    MapObjectBehaviour* spedUp = field({10, 10}, 0);
    // None of these qualify: empty, ripe, another crop.
    field({11, 10}, -1);
    // These are closer than the wheat added later, so they would win by distance if ripeness or
    // the kind of crop were not checked first.
    field({10, 11}, 0);
    field({9, 10}, 100, "agro_corn");
    EXPECT_EQ(RadialUIBehaviour::FindNextField(*spedUp, "agro_wheat"), nullptr) << "the last growing wheat";

    // Four tiles away and with the longest time of all, this field is the answer just as long as
    // no nearer wheat exists.
    MapObjectBehaviour* far = field({14, 10}, 500);
    EXPECT_EQ(RadialUIBehaviour::FindNextField(*spedUp, "agro_wheat"), far);
    // Distance comes before time: one tile diagonally with 100 seconds left beats four tiles with
    // 500.
    MapObjectBehaviour* nearShort = field({9, 9}, 100);
    EXPECT_EQ(RadialUIBehaviour::FindNextField(*spedUp, "agro_wheat"), nearShort) << "nearer wins";
    // As near as the previous one, but mirrored in x, so the 300 seconds against 100 decide.
    MapObjectBehaviour* nearLong = field({11, 9}, 300);
    EXPECT_EQ(RadialUIBehaviour::FindNextField(*spedUp, "agro_wheat"), nearLong) << "more time left wins";
    // Distance and time are now both equal, which leaves the sector: 8 for (+1, +1) against 5 for
    // (+1, -1).
    MapObjectBehaviour* nearLongUp = field({11, 11}, 300);
    EXPECT_EQ(RadialUIBehaviour::FindNextField(*spedUp, "agro_wheat"), nearLongUp) << "(+1,+1) before (+1,-1)";

    // The chooser alone, both orders: (+1, +1) beats (-1, -1).
    MapObjectBehaviour* downLeft = field({9, 9}, 300);
    // The second argument is the present selection and the third the candidate, followed by their
    // times in the same order; true means that the candidate takes over. The times are passed in
    // and not read from the plants.
    EXPECT_TRUE(RadialUIBehaviour::ChooseNewMapObjectByPosition(*spedUp, *downLeft, *nearLongUp, 300, 300));
    EXPECT_FALSE(RadialUIBehaviour::ChooseNewMapObjectByPosition(*spedUp, *nearLongUp, *downLeft, 300, 300));
    EXPECT_FALSE(RadialUIBehaviour::ChooseNewMapObjectByPosition(*spedUp, *nearLongUp, *downLeft, 300, 200))
        << "the selection's more time left keeps it";
}

// The rows subsystem 7's kinds fill: what the panel counts down and what
// the end of it does.
TEST_F(RadialPanel, KindsRowsGiveTheTimersAndThePrice) {
    auto costs = std::make_shared<MainManager::SpeedupDataMapObjects>();
    // A price row holds a range in minutes and its cost. The 600 seconds set below are 10 minutes,
    // which fall into 5 to 60 and cost 9.
    costs->mine = {{0, 5, 3}, {5, 60, 9}};
    MainManager::speedupCostConfig = costs;

    // The mine: ten minutes left cost the second row's price.
    PlacedMapObject mine = Outmap("outmap_mine");
    // Despite its name the field holds the moment the cool-down ends, so a value ahead of the
    // clock means that the mine is still waiting.
    OutmapMineBehaviour::lastMineTime = static_cast<int>(TimeManager::time()) + 600;
    Open(mine.root, "outmap_mine", false);
    EXPECT_EQ(menu->lastCost, 9);
    EXPECT_EQ(menu->speedupButtonCostText->text(), "9");
    EXPECT_FALSE(menu->timerText->text().empty());
    EXPECT_EQ(menu->progressText->text(), menu->timerText->text());
    // Under five minutes the first row's.
    harness->AdvanceRealtime(400);
    // 600 - 400 leaves 200 seconds, a little over three minutes, which fall into the row from 0 to
    // 5 and cost 3. Time passing alone does not change the texts here; the test asks for the
    // update.
    menu->UpdateSpeedupPanel();
    EXPECT_EQ(menu->speedupButtonCostText->text(), "3");
    // A tutorial that is not the main one leaves the price as it is.
    EXPECT_TRUE(testsupport::StubTutorial::Run());
    menu->UpdateSpeedupPanel();
    EXPECT_EQ(menu->speedupButtonCostText->text(), "3");
    testsupport::StubTutorial::EndRunning();
    // The end of the timer closes the menu.
    harness->AdvanceRealtime(300);
    // Another 300 seconds take the clock 100 past the end. The mine was opened with the stop flag
    // off, so this update closes the menu instead of showing an empty timer.
    menu->UpdateSpeedupPanel();
    EXPECT_EQ(menu->click(), nullptr);
    EXPECT_FALSE(menu->speedupPanel->gameObject().activeSelf());

    // A fishing spot counts down its own wait.
    PlacedMapObject pier = Outmap("outmap_fishing_spot_small_1");
    auto* spot = pier.own->AddComponent<FishingSpotBehaviour>();
    // The wait is the spot's own end time, 90 seconds ahead, unlike the mine's static one.
    spot->m_ts = TimeManager::time() + 90;
    Open(pier.root, "outmap_fishing_spot_small_1", false);
    EXPECT_EQ(menu->timerText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(90));
    EXPECT_EQ(menu->click(), pier.root);

    // The visited island's treasure counts down to the end of its search;
    // without an island there is nothing to count.
    PlacedMapObject treasure = Outmap("outmap_island_treasure");
    // No current island is set yet, so the update inside Open finds no timer and closes the menu
    // straight away.
    Open(treasure.root, "outmap_island_treasure", false);
    EXPECT_EQ(menu->click(), nullptr);
    TreasureIslandBehaviour::InitIslandDatas();
    IslandContainerBehaviour::currentIslandData = TreasureIslandBehaviour::GetDataByMapId(251);
    // The cast drops the fraction of a second, so a little less than 301 seconds may remain. The
    // expected text is therefore computed from the stored time and not from 301.
    IslandContainerBehaviour::currentIslandData->treasureData.estTime = static_cast<int>(TimeManager::time()) + 301;
    Open(treasure.root, "outmap_island_treasure", false);
    EXPECT_EQ(menu->click(), treasure.root);
    EXPECT_EQ(menu->timerText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(
                                           IslandContainerBehaviour::currentIslandData->treasureData.estTime -
                                           TimeManager::time()));

    // A hurdle runs nothing down: its panel stays, shrunk to the title.
    PlacedMapObject hurdle = PlacedMapObject::Make("hurdle_stone");
    hurdle.root->SetTag("Hurdle");
    // The layout starts from a ruby speed-up, which is not title-only, so the flag and the width
    // of 154 checked below must come from the update.
    menu->OnUpdatePosition("Stone", "", false, true, false, false, false, false, 0);
    Open(hurdle.root, "hurdle_stone", true);
    EXPECT_EQ(menu->click(), hurdle.root);
    EXPECT_TRUE(menu->isShowOnlyTitle);
    EXPECT_FLOAT_EQ(BackgroundSize().x, 154);
    EXPECT_FLOAT_EQ(At(*menu->speedupTitleText).y, 100);

    // A decoration of limited life with a description counts its removal
    // down and keeps its panel when the time is over.
    DecorationBehaviour::Info record;
    record.name_id = "decoration_statue";
    record.abilityDescription = "Speeds crops up";
    record.lifeTime = 120;
    // The update finds the record by the object's name id, so the key, the record and the placed
    // object have to carry the same one.
    StoreManager::decorations_info["decoration_statue"] = record;
    MakeMapObjectsManager();
    PlacedMapObject statue = PlacedMapObject::Make("decoration_statue");
    statue.root->SetTag("Decoration");
    DecorationBehaviour::Data built;
    built.tile.map_id = 77;
    built.tile.name_id = "decoration_statue";
    // Built 20 seconds ago with a life of 120, so 100 seconds remain.
    built.build_ts = TimeManager::time() - 20;
    statue.own->AddComponent<DecorationBehaviour>()->data(built);
    menu->OnUpdatePosition("Statue", "Speeds crops up", false, false, false, false, true, false, 0);
    Open(statue.root, "decoration_statue", true, "Speeds crops up");
    EXPECT_TRUE(menu->timer2Text->gameObject().activeSelf());
    // The timer's text is searched and not compared whole, since it may hold words around the
    // time.
    EXPECT_NE(menu->timer2Text->text().find(MainManager::SecondsAuto2MaxNoLeadingZeroes(100)), std::string::npos)
        << menu->timer2Text->text();
    // One second past the end: the timer is hidden, but the panel stays because the menu was
    // opened with the stop flag on.
    harness->AdvanceRealtime(101);
    menu->UpdateSpeedupPanel();
    EXPECT_FALSE(menu->timer2Text->gameObject().activeSelf());
    EXPECT_EQ(menu->click(), statue.root);
    EXPECT_FALSE(menu->isShowOnlyTitle) << "a description keeps the panel whole";
}

TEST_F(RadialPanel, AnAutomaticBuildingCountsDownItsProductAndItsLifeAndNeverClosesOnTheLatter) {
    // A single product and a product list use different panels, so at most one of production and
    // multiProduction is expected. The removal timer is independent of both.
    struct Case {
        const char* what;
        bool listed;
        double produce;
        double remove;
        bool production, multiProduction, removal;
    };
    const std::vector<Case> cases = {
        {"one named product, an hour of life", false, 90, 3600, true, false, true},
        {"a product list", true, 90, 0, false, true, false},
        {"the product ready, life still running", false, 0, 600, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacedMapObject stand = PlacedMapObject::Make("autobuilding_stand");
        stand.root->SetTag("AutoBuilding");
        auto* building = stand.own->AddComponent<AutoBuildingBehaviour>();
        AutoBuildingBehaviour::Info info;
        info.name_id = "autobuilding_stand";
        if (c.listed) {
            info.productItems = {{"coins", 5}, {"xp", 2}};
        }
        building->info(info);
        building->produceLeftTime = c.produce;
        building->removeLeftTime = c.remove;
        // The layout is told about the removal timer and the number of listed products before the
        // update fills in the times; the eighth argument marks the automatic building.
        menu->OnUpdatePosition("Stand", "", false, false, false, false, c.remove > 0, true, c.listed ? 2 : 0);
        Open(stand.root, "autobuilding_stand", true);
        EXPECT_EQ(menu->productionPanel->activeSelf(), c.production);
        EXPECT_EQ(menu->multiProductionPanel->activeSelf(), c.multiProduction);
        EXPECT_EQ(menu->timer2Text->gameObject().activeSelf(), c.removal);
        if (c.production) {
            // Both cases that show a production time set it to 90 seconds, so the literal holds
            // for either panel.
            EXPECT_EQ(menu->productionTimeText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(90));
        }
        if (c.multiProduction) {
            EXPECT_EQ(menu->multiProductionTimeText->text(), MainManager::SecondsAuto2MaxNoLeadingZeroes(90));
        }
        EXPECT_EQ(menu->click(), stand.root) << "a building's life running down keeps its panel";
        EXPECT_EQ(menu->SpeedupButtonClick(), RadialUIBehaviour::SpeedupResult::None) << "nothing to speed up";
        engine::Object::Destroy(stand.root);
        // A frame passes after the removal, so the next case does not start beside this stand.
        harness->Step();
    }
}

TEST_F(RadialPanel, TagWithoutARowIsLoggedOnceAndOffersNothing) {
    // A zone sign takes no speed-up; no kind fills a row for it.
    PlacedMapObject tree = PlacedMapObject::Make("tree_apple");
    tree.root->SetTag("Sign");
    ProfileManager::AddItem("ruby", 20);
    Open(tree.root, "tree_apple", true, "Harvests: 3");
    // Open has already updated once. This second update is what shows that the message is not
    // repeated for the same tag.
    menu->UpdateSpeedupPanel();
    EXPECT_EQ(menu->GetSpeedupRow("Sign"), nullptr);
    int lines = 0;
    for (const std::string& line : log) {
        lines += line.find("no speed-up row for the tag \"Sign\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
    // A price is forced, because without one the unchanged ruby count would prove nothing: a wrong
    // approval would now leave 15 of the 20.
    menu->lastCost = 5;
    menu->SpeedupButtonApproved();
    EXPECT_EQ(menu->click(), tree.root) << "nothing was sped up, the menu stays";
    EXPECT_EQ(ProfileManager::rubies(), 20) << "nothing sped up, nothing paid";
}

TEST_F(RadialPanel, RubySpeedUpTakesThePriceOnTheSecondTap) {
    auto costs = std::make_shared<MainManager::SpeedupDataMapObjects>();
    // The 10 minutes left fall into the single range from 0 to 60, so the price is 4, one more
    // than the 3 rubies held at first.
    costs->mine = {{0, 60, 4}};
    MainManager::speedupCostConfig = costs;
    PlacedMapObject mine = Outmap("outmap_mine");
    OutmapMineBehaviour::lastMineTime = static_cast<int>(TimeManager::time()) + 600;
    ProfileManager::AddItem("ruby", 3);
    Open(mine.root, "outmap_mine", false);
    // Open does not go through the tap that would show the button, so it is switched on before it
    // is pressed.
    menu->speedupButton->gameObject().SetActive(true);

    // Too few rubies: nothing is sped up and the menu stays.
    menu->speedupButton->Press();
    menu->speedupButton->Press();
    EXPECT_EQ(ProfileManager::rubies(), 3);
    EXPECT_GT(OutmapMineBehaviour::lastMineTime, TimeManager::time()) << "the cool-down runs on";
    EXPECT_EQ(menu->click(), mine.root);

    // Enough: the first tap arms, the second pays and speeds up.
    ProfileManager::AddItem("ruby", 7);
    // A single press takes nothing, which also shows that the failed attempt did not leave the
    // button armed.
    menu->speedupButton->Press();
    EXPECT_EQ(ProfileManager::rubies(), 10);
    menu->speedupButton->Press();
    // 3 + 7 rubies minus the price of 4.
    EXPECT_EQ(ProfileManager::rubies(), 6);
    EXPECT_LE(OutmapMineBehaviour::lastMineTime, TimeManager::time()) << "the cool-down ended";
    EXPECT_EQ(menu->click(), nullptr);
}

}  // namespace
