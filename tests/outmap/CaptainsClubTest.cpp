// The captains club: the model's order, prices and bought flags from its
// three sources (a table of cases), and, over the farm opened against the
// stand-in's default world, the club window reached by a tap on the
// building: the list in order with the points, one purchase for two taps
// within a second, the moving figures of the items that have one (frozen
// behind their still picture while the window moves, and never shown by a
// row given another item), the decoration that glides into view, a refused
// purchase, the decorations placed on a visit and on the way home, two
// placing runs at once placing one decoration, a run outlived by a reset,
// the help pages, the text asset's placement of the building at start-up
// and the building's answers below the event's level and while
// "Regatta/get" is slow.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventInfo.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/TerrainManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/outmap/club/CaptainsClubElementUIBehaviour.h"
#include "src/outmap/club/CaptainsClubHelpInfoPanelUIBehaviour.h"
#include "src/outmap/club/CaptainsClubManager.h"
#include "src/outmap/club/CaptainsClubPrefabUIBehaviour.h"
#include "src/outmap/club/CaptainsClubUIBehaviour.h"
#include "src/outmap/club/OutmapCaptainsClubBehaviour.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/OutmapTap.h"
#include "tests/support/RisingTexts.h"

namespace {

using Club = CaptainsClubManager;

engine::JSONNode Json(const char* text) {
    return engine::JSONNode::Parse(text);
}

// Reads the static list in its present order, so one comparison with the returned names checks
// membership and sorting together.
std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& item : Club::itemList) {
        keys.push_back(item->paramSname);
    }
    return keys;
}

// The model keeps its items, points and flags in static members, so it is reset both before and
// after a test. Without that, a test such as the one expecting an empty list would see what an
// earlier test had read in.
class CaptainsClubModel : public ::testing::Test {
protected:
    void SetUp() override { Club::ResetStaticParams(); }
    void TearDown() override { Club::ResetStaticParams(); }
};

// One model is carried through the whole test: first the settings, then a server answer, then the
// profiles of the table one after another. Nothing is reset in between, so each expectation
// depends on the steps before it.
TEST_F(CaptainsClubModel, OrderPricesAndBoughtFlagsFromEverySource) {
    // Sort first, then price; a value without "cost" is no item.
    Club::InitConfigFromSettings(Json(R"({"outmap_captains_club": {"objects": {
        "c": {"sort": 2, "cost": 10}, "a": {"sort": 1, "cost": 50}, "b": {"sort": 1, "cost": 30},
        "x": {"sort": 0}}}})"));
    // "a" and "b" share sort 1, so their prices 50 and 30 decide and "b" leads. "x" would come
    // first with its sort 0 if it had a price.
    ASSERT_EQ(Keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(Club::isInitedDataFromServer);
    // The co-op event's answer moves "c" to the front and brings "d"; its profile comes with it.
    Club::InitConfigFromServer(Json(R"({"conf": {"captainsclub": {"c": {"sort": 0, "cost": 10},
        "d": {"sort": 3, "cost": 5}}}, "profile": {"coop": {"wheels": 40, "captainclub": {"c": 1}}}})"));
    // "a" and "b" are not named in the answer and still stay, so a server answer is merged into
    // the items already read and does not replace them. "c" now sorts by 0 instead of 2, and "d"
    // with 3 goes last.
    ASSERT_EQ(Keys(), (std::vector<std::string>{"c", "b", "a", "d"}));
    EXPECT_EQ(Club::pointsCount, 40);
    const auto item = [](int i) { return Club::GetItemAtIndex(i); };
    // With four items the valid indexes are 0 to 3; one step outside on either side gives null and
    // not a wrapped or clamped item.
    EXPECT_EQ(item(-1), nullptr);
    EXPECT_EQ(item(4), nullptr);

    // The state expected after the answer has been applied. Both flag lists follow the list order
    // c, b, a, d, whose prices are 10, 30, 50 and 5.
    struct Case {
        const char* what;
        const char* answer;
        int points;
        std::vector<bool> bought;
        std::vector<bool> buyable;
    };
    // The order of the cases matters, since each starts from the state the last one left. In the
    // first, "c" is already bought and "b" costs 30 of the 40 points, so only "b" can be bought;
    // "d" costs just 5 but waits for "b" and "a". Later "b" is bought, and "a" opens at exactly 50
    // points and closes again at 49. When "c" falls back to 0 in the last case it becomes the one
    // item on offer, although "b" behind it stays bought.
    const Case cases[] = {
        {"the first bought; the next within the points",
         "{}",
         40,
         {true, false, false, false},
         {false, true, false, false}},
        {"enough points, but an earlier item open",
         R"({"profile": {"coop": {"wheels": 500}}})",
         500,
         {true, false, false, false},
         {false, true, false, false}},
        {"a profile without \"wheels\" keeps the points; any value above 0 is bought",
         R"({"profile": {"coop": {"captainclub": {"b": 2}}}})",
         500,
         {true, true, false, false},
         {false, false, true, false}},
        {"a profile without \"coop\" changes nothing",
         R"({"profile": {"coins": 3}})",
         500,
         {true, true, false, false},
         {false, false, true, false}},
        {"an answer without a profile changes nothing",
         R"({"coop": {"wheels": 1}})",
         500,
         {true, true, false, false},
         {false, false, true, false}},
        {"points exactly the price",
         R"({"profile": {"coop": {"wheels": 50}}})",
         50,
         {true, true, false, false},
         {false, false, true, false}},
        {"one short",
         R"({"profile": {"coop": {"wheels": 49}}})",
         49,
         {true, true, false, false},
         {false, false, false, false}},
        {"a 0 takes a bought flag back",
         R"({"profile": {"coop": {"wheels": 49, "captainclub": {"c": 0}}}})",
         49,
         {false, true, false, false},
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Club::UpdateDataFromProfile(Json(c.answer));
        EXPECT_EQ(Club::pointsCount, c.points);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(item(i)->isCollected, c.bought[static_cast<std::size_t>(i)]) << "item " << i;
            // An item can be bought when three things hold together: it is not bought yet, each
            // item before it is bought, and its price is no higher than the points.
            EXPECT_EQ(item(i)->canCollect(), c.buyable[static_cast<std::size_t>(i)]) << "item " << i;
        }
    }
    // The avatar locks read the same table.
    EXPECT_TRUE(Club::HasItem("b"));
    // These answers rest on the last case above: "b" still has its flag from the value 2, "a" is
    // known but was not bought, and the last name is in no source.
    EXPECT_TRUE(Club::IsItemCollected("b"));
    EXPECT_FALSE(Club::IsItemCollected("a"));
    EXPECT_FALSE(Club::HasItem("nothing"));
}

// Here the prices come as a list and not as an object with named entries. No item is made of them
// and the flag for server data stays false, yet the 12 points of the profile in the same answer
// are taken over.
TEST_F(CaptainsClubModel, AnAnswerWithoutPricesStillBringsItsProfile) {
    Club::InitConfigFromServer(
        Json(R"({"conf": {"captainsclub": [1, 2]}, "profile": {"coop": {"wheels": 12}}})"));
    EXPECT_TRUE(Club::itemList.empty());
    EXPECT_FALSE(Club::isInitedDataFromServer);
    EXPECT_EQ(Club::pointsCount, 12);
}

// Letters, digits, underscores, hyphens and a dot inside the name pass. An empty name, a slash in
// either direction, ".." and a trailing space do not, so a name cannot lead the lookup into
// another folder. The dot cannot simply be banned or allowed everywhere: "Deco-2.v1" is plain and
// ".." is not.
TEST(CaptainsClubNames, OnlyPlainNamesAreLookedUp) {
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"captains_club_anchor_prefab", true},
        {"Deco-2.v1", true},
        {"", false},
        {"../farm_map/Prefabs/x", false},
        {"a/b", false},
        {"a\\b", false},
        {"..", false},
        {"anchor ", false},
        {"/abs", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Club::IsPlainName(c.name), c.plain) << '"' << c.name << '"';
    }
}

// --- over the farm ---------------------------------------------------------------------

class CaptainsClub : public testsupport::OpenFarmFixture {
protected:
    CaptainsClub() : OpenFarmFixture("captains-club") {}
    // The world's player who meets the club's level and sails with a co-op.
    static constexpr const char* kCaptain = "100020";

    void SetUp() override {
        OpenTheFarmAs(kCaptain);
        // A failed ASSERT inside a called function returns only from that function. The check
        // stops the set-up here, so the steps below do not run against a farm that never opened.
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        // The tests tap the building on the map, so they start only once the UI manager reports
        // that it is empty and showing nothing.
        ASSERT_TRUE(StepUntil([] { return UIManager::Singleton()->emptyAndNotShowing(); }));
    }

    static OutmapCaptainsClubBehaviour* Building() {
        // Null while there is no map or no club building on it, so callers can assert on the
        // result instead of crashing.
        MapObjectsManager* map = MapObjectsManager::Singleton();
        return map != nullptr ? map->captainsClub.Get() : nullptr;
    }
    static BaseUIBehaviour* Window() { return UIManager::Singleton()->captainsClubUI.Get(); }
    // Null until the shell exists and has its body, which lets the tests use it as a condition to
    // wait for. It is read anew on each call and holds no state of its own.
    static CaptainsClubPrefabUIBehaviour* Body() {
        CaptainsClubUIBehaviour* shell = CaptainsClubUIBehaviour::Current();
        return shell != nullptr ? shell->mainPrefabWindow() : nullptr;
    }

    // Checks the building before touching it. Its ASSERTs end only this helper, so a test has to
    // look at HasFatalFailure() after the call before it goes on.
    void TapTheClub() {
        OutmapCaptainsClubBehaviour* club = Building();
        ASSERT_NE(club, nullptr);
        ASSERT_NE(club->baseMapObjectBehaviour.Get(), nullptr);
        testsupport::TapOutmapObject(*club->baseMapObjectBehaviour);
    }

    void OpenTheClub() {
        TapTheClub();
        ASSERT_FALSE(HasFatalFailure());
        // Both conditions are needed: the body can be there while the window is still moving, and
        // the rows show frozen stills during a transition. Pictures and figures may arrive later
        // still, so tests that look at them wait again.
        ASSERT_TRUE(StepUntilAnswered([] { return Body() != nullptr && testsupport::AtRest(Window()); }))
            << "the window opens with its body";
        harness->Step(2);
    }

    // The shown row of item `index`, or null.
    static CaptainsClubElementUIBehaviour* Row(int index) {
        // Rows are found by the item they hold and not by their place in the container, because
        // the list gives a row another item when it reuses it. The body must exist before this is
        // called.
        for (const auto& ref : Body()->scrollRectElements) {
            CaptainsClubElementUIBehaviour* row = ref.Get();
            // The check for item data is not redundant: GetItemAtIndex gives null for an index
            // outside the list, and a row without an item would otherwise match it.
            if (row != nullptr && row->gameObject().activeInHierarchy() && row->itemData() &&
                row->itemData() == Club::GetItemAtIndex(index)) {
                return row;
            }
        }
        return nullptr;
    }

    // The decorations of a kind standing among the player's objects.
    static int Standing(const std::string& objectName) {
        int count = 0;
        for (const engine::GameObject* child : MapObjectsManager::Singleton()->player_objects->children()) {
            // A destroyed object may still be among the children, so it is left out of the count.
            // Otherwise a decoration just removed could look like a second one.
            count += child->name() == objectName && !child->IsDestroyed() ? 1 : 0;
        }
        return count;
    }

    bool PlacingDone() {
        // Idle is asked for twice with one frame between, so a run that begins in the frame after
        // the first idle moment makes the result false instead of slipping through. The comma
        // expression takes the step only when the first wait succeeded.
        return StepUntil([] { return Club::IsPlacingIdle(); }) && (harness->Step(), Club::IsPlacingIdle());
    }
};

TEST_F(CaptainsClub, TheTapOpensTheListInOrderWithThePoints) {
    // Counted before the window is opened, so the anchor's place on the map cannot come from
    // opening the club.
    EXPECT_EQ(Standing("captains_club_anchor"), 1) << "the bought anchor stands from the start";
    EXPECT_EQ(Standing("captains_club_lighthouse"), 0);
    OpenTheClub();
    ASSERT_FALSE(HasFatalFailure());
    CaptainsClubPrefabUIBehaviour& body = *Body();
    EXPECT_EQ(body.headerText->text(), "Captains club");
    EXPECT_EQ(body.pointsText->text(), "70");
    // The model holds five items, while the table below asks only for the rows of the first four.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"anchor", "lighthouse", "ship_wheel", "buoy", "mast"}));
    const struct {
        int index;
        const char* title;
        bool button;
        bool usable;
        bool mark;
        const char* price;
    } rows[] = {
        {0, "Old anchor", false, false, true, "20"},
        {1, "Little lighthouse", true, true, false, "40"},
        // Within the points, held back by the lighthouse.
        {2, "Ship's wheel", true, false, false, "60"},
        {3, "Striped buoy", true, false, false, "90"},
    };
    // With 70 points the lighthouse at 40 is the first open item and the only usable one. The buoy
    // at 90 is beyond the points as well as behind two open items. The bought anchor has its price
    // text filled in too, though its button is hidden and the mark stands in its place.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        CaptainsClubElementUIBehaviour* row = Row(r.index);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->titleText->text(), r.title);
        EXPECT_EQ(row->buyButton->gameObject().activeSelf(), r.button);
        EXPECT_EQ(row->buyButton->interactable(), r.usable);
        EXPECT_EQ(row->markImage->gameObject().activeSelf(), r.mark);
        EXPECT_EQ(row->buyButtonText->text(), r.price);
    }
    // A row is filled with its texts before its picture has necessarily arrived, so the picture
    // gets a wait of its own. The row is looked up again in each frame and may be null in between.
    ASSERT_TRUE(StepUntil([] {
        CaptainsClubElementUIBehaviour* row = Row(0);
        return row != nullptr && row->rewardImage->sprite() != nullptr &&
               row->rewardImage->gameObject().activeSelf();
    })) << "the anchor's picture";
    EXPECT_EQ(MissingContent::Pictures(), std::vector<std::string>{});
    EXPECT_EQ(MissingContent::Texts(), std::vector<std::string>{});
    // The body's own cross closes the window when the player taps it.
    ASSERT_TRUE(body.closeWindowButton) << "the cross in the body's panel is its close";
    // The click goes to a point on the screen and not straight to the handler, and its result is
    // the object that took it. The comparison therefore also fails when something else lies over
    // the cross.
    EXPECT_EQ(engine::EventSystem::Click(testsupport::CentreOf(*body.closeWindowButton)),
              &body.closeWindowButton->gameObject());
    EXPECT_TRUE(StepUntil([] { return !Window()->isActive(); })) << "the cross closes the club";
}

// The figure a row shows, when it shows one.
const engine::SkeletonGraphic* ShownFigure(const CaptainsClubElementUIBehaviour& row) {
    const engine::SkeletonGraphic* spine = row.rewardSpineImage.Get();
    // The figure's own object and its parents must all be active. A figure that is loaded but
    // hidden counts as none, which is what the checks during a transition rely on.
    return spine != nullptr && spine->gameObject().activeInHierarchy() ? spine : nullptr;
}

bool ShowsStill(const CaptainsClubElementUIBehaviour& row) {
    // An active image is not enough: until its real sprite has arrived, the row does not count as
    // showing its still picture.
    return row.rewardImage->gameObject().activeInHierarchy() && MainManagerSprites::IsRealSprite(row.rewardImage->sprite());
}

// Follows the two figures through a whole round: at rest, while the window hides, while it shows
// again, and at rest once more. The anchor serves as the item that has no figure at any time.
TEST_F(CaptainsClub, TheLighthouseAndTheWheelMoveAndStandStillWhileTheWindowMoves) {
    OpenTheClub();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] {
        return Row(1) != nullptr && Row(2) != nullptr && ShownFigure(*Row(1)) != nullptr &&
               ShownFigure(*Row(2)) != nullptr;
    })) << "the figures arrive";
    for (int index : {1, 2}) {
        CaptainsClubElementUIBehaviour& row = *Row(index);
        SCOPED_TRACE(row.itemData()->paramSname);
        engine::SkeletonGraphic& spine = *row.rewardSpineImage;
        EXPECT_TRUE(row.isHaveSkeletonDataAsset);
        // The name of the object on the map is also the key to the figure. For the wheel it is
        // "captains_club_ship_wheel", and the asset checked below carries that name with
        // "_skeletondata" added.
        EXPECT_EQ(row.lastSkeletonNameId, row.itemData()->objectOnMapName);
        ASSERT_NE(spine.skeletonDataAsset(), nullptr);
        EXPECT_EQ(spine.skeletonDataAsset()->name, row.itemData()->objectOnMapName + "_skeletondata") << "bundle names are lower case";
        EXPECT_EQ(spine.currentAnimation(), "idle");
        EXPECT_FALSE(spine.freeze());
        EXPECT_GE(spine.quadTextures().size(), 2u) << "drawn from its cut parts";
        EXPECT_FALSE(row.rewardImage->gameObject().activeSelf()) << "the still gives way to the figure";
        EXPECT_TRUE(MainManagerSprites::IsRealSprite(row.rewardImage->sprite())) << "and waits for the transitions";
        // This must be a copy. A reference would follow the animation, and the comparison after
        // 0.7 seconds would set the vertices against themselves.
        const std::vector<engine::UIVertex> pose = spine.vertices();
        harness->StepSeconds(0.7);
        EXPECT_NE(spine.vertices(), pose) << "the idle animation moves it";
    }
    CaptainsClubElementUIBehaviour& anchor = *Row(0);
    EXPECT_FALSE(anchor.isHaveSkeletonDataAsset);
    EXPECT_EQ(ShownFigure(anchor), nullptr);
    EXPECT_TRUE(ShowsStill(anchor)) << "an item without a figure keeps its still picture";

    // While the window hides and while it shows again, still pictures and frozen figures.
    CaptainsClubElementUIBehaviour* moving[] = {Row(1), Row(2)};
    // The two row pointers were taken while the window was at rest. Row() finds only active rows,
    // so they keep the rows within reach while the window goes away.
    CaptainsClubUIBehaviour::Current()->CloseWindow();
    int hidingFrames = 0;
    // The bound of 300 frames keeps a window that never finishes hiding from hanging the test; the
    // wait after the loop then reports it.
    for (; Window()->isHiding() && hidingFrames < 300; ++hidingFrames) {
        for (CaptainsClubElementUIBehaviour* row : moving) {
            EXPECT_EQ(ShownFigure(*row), nullptr);
            EXPECT_TRUE(row->rewardSpineImage->freeze());
            EXPECT_TRUE(ShowsStill(*row));
        }
        // The time is read just before the step and compared just after it, so each frame is
        // checked by itself and even a single advance during the transition is noticed.
        const float time = moving[0]->rewardSpineImage->trackTime();
        harness->Step();
        EXPECT_FLOAT_EQ(moving[0]->rewardSpineImage->trackTime(), time) << "a frozen figure does not advance";
    }
    // Without this check a window that vanished at once would skip the loop, and none of the
    // expectations inside it would have been tested.
    EXPECT_GT(hidingFrames, 0) << "the window hid with a transition";
    ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); }));
    TapTheClub();
    ASSERT_FALSE(HasFatalFailure());
    // Waits for a moment in the middle of opening, when the row is already there. Waiting for the
    // window to rest would miss the stills checked next.
    ASSERT_TRUE(StepUntil([] { return Window()->isShowing() && Row(1) != nullptr; }));
    EXPECT_EQ(ShownFigure(*Row(1)), nullptr);
    EXPECT_TRUE(ShowsStill(*Row(1)));
    ASSERT_TRUE(StepUntil([] { return testsupport::AtRest(Window()); }));
    // One more frame after the window has come to rest gives the rows their chance to change from
    // still picture to figure.
    harness->Step();
    for (int index : {1, 2}) {
        EXPECT_NE(ShownFigure(*Row(index)), nullptr) << index;
        EXPECT_FALSE(Row(index)->rewardSpineImage->freeze()) << index;
        EXPECT_FALSE(Row(index)->rewardImage->gameObject().activeSelf()) << index;
    }
}

// A figure is loaded over several frames, and the row can be given another item in the meantime.
// The test holds the bundle back so that this gap is certain to occur, then watches that the late
// figure does not end up on the wrong item.
TEST_F(CaptainsClub, ARowGivenAnotherItemShowsThatItemsPictureAndNeverTheFigureBefore) {
    OpenTheClub();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] { return Row(1) != nullptr && ShownFigure(*Row(1)) != nullptr; }));
    CaptainsClubElementUIBehaviour& row = *Row(1);
    const auto buoy = Club::itemDict.at("buoy");
    // The club's bundle let go and on its way again, so the next figure
    // waits frames for it.
    auto& partitions = MainManagerAssetLoaders::m_StaticAssetBundlePartitionList;
    // The list may have empty places, so each entry is checked before its name is read.
    const auto found = std::find_if(partitions.begin(), partitions.end(),
                                    [](const auto& r) { return r && r->sname == Club::kBundle; });
    ASSERT_NE(found, partitions.end());
    const auto record = *found;
    record->UnloadBundle(false);
    // The flag is set by hand while nothing is being loaded yet. Loading really begins only at
    // StartLoadAssetBundle below, so the test decides how many frames the row has to wait.
    record->inLoadProgress = true;
    // As the list reuses a row: first the wheel, whose figure starts loading,
    // then at once the buoy, which has only its still picture.
    row.virtualNumber(2);
    // No frame is stepped between the two assignments, so the wheel's figure is still on its way
    // when the buoy takes the row.
    row.virtualNumber(3);
    ASSERT_EQ(row.itemData(), buoy);
    // During these frames the bundle is still held back. The row must show neither the wheel's
    // figure nor the buoy's picture yet.
    harness->Step(3);
    EXPECT_EQ(ShownFigure(row), nullptr);
    EXPECT_FALSE(ShowsStill(row)) << "the row lets the figure's load land first";
    // Starts the real load; its callback takes back the flag set above, which lets whatever waits
    // for the bundle go on.
    record->StartLoadAssetBundle([](const auto& loaded) { loaded->inLoadProgress = false; });
    // The figure is checked in each frame up to the buoy's picture, so a wheel that flashed up for
    // just one frame would fail too. The limit of 200 frames leaves the verdict to the ASSERT
    // after the loop.
    for (int frame = 0; frame < 200 && !ShowsStill(row); ++frame) {
        EXPECT_EQ(ShownFigure(row), nullptr) << "frame " << frame;
        harness->Step();
    }
    ASSERT_TRUE(ShowsStill(row)) << "the buoy's picture";
    EXPECT_EQ(row.rewardImage->sprite()->name, "captains_club_buoy");
    // A figure that landed late would come after the picture, so more frames pass before the row
    // is checked again.
    harness->Step(30);
    EXPECT_EQ(ShownFigure(row), nullptr) << "no late figure lands on the buoy's row";
    EXPECT_FALSE(row.isHaveSkeletonDataAsset);
    EXPECT_EQ(row.rewardImage->sprite()->name, "captains_club_buoy");
    // The end of a transition is when a row changes from its still back to its figure. The buoy
    // has none, so the call must not bring back the wheel's.
    row.UpdateRewardImageDuringWindowTransition(false);
    EXPECT_EQ(ShownFigure(row), nullptr) << "leaving a transition shows no figure either";

    // Given the wheel for good, the row shows the wheel's figure, posed anew.
    row.virtualNumber(2);
    // The same item was given to this row before and dropped while loading. That dropped load must
    // not leave the row believing the wheel's figure is already in place, or this wait would never
    // end.
    ASSERT_TRUE(StepUntil([&row] { return ShownFigure(row) != nullptr; }));
    EXPECT_EQ(row.rewardSpineImage->skeletonDataAsset()->name, "captains_club_ship_wheel_skeletondata");
    EXPECT_EQ(row.lastSkeletonNameId, "captains_club_ship_wheel");
    EXPECT_FALSE(row.rewardImage->gameObject().activeSelf());
}

TEST_F(CaptainsClub, TwoTapsWithinASecondBuyOnceAndTheDecorationGlidesIn) {
    OpenTheClub();
    ASSERT_FALSE(HasFatalFailure());
    CaptainsClubElementUIBehaviour* row = Row(1);
    ASSERT_NE(row, nullptr);
    // The server's count runs on from the start of the test, so later checks compare with this
    // value and not with zero.
    const std::size_t before = server.CountOfRequestsTo("Regatta/captainclub_purchase");
    // The handler is called directly and a second time one frame later, before the purchase has to
    // be answered. Only the first call may send a request, which the count below confirms.
    row->BuyButtonClick();
    harness->Step();
    row->BuyButtonClick();
    const auto lighthouse = Club::itemDict.at("lighthouse");
    ASSERT_TRUE(StepUntilAnswered([&] { return lighthouse->isCollected; }));
    ASSERT_TRUE(StepUntilAnswered([] { return Club::pointsCount == 30; })) << "the answer's profile: 70 - 40";
    EXPECT_EQ(server.CountOfRequestsTo("Regatta/captainclub_purchase"), before + 1);

    // The decoration comes, hidden, and the window closes for the glide.
    ASSERT_TRUE(StepUntil([] { return Club::PlacedObject("lighthouse") != nullptr; }));
    BaseMapObjectBehaviour* placed = Club::PlacedObject("lighthouse");
    EXPECT_EQ(placed->gameObject().name(), "captains_club_lighthouse");
    ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); })) << "the window closes";
    EXPECT_FALSE(placed->gameObject().activeSelf()) << "hidden until the camera is there";
    ASSERT_TRUE(StepUntil([] { return CameraManager::Singleton()->isMoving(); })) << "the glide";
    // Compared in world coordinates with the item's place in the model, while the camera is still
    // under way. The decoration therefore stands where it belongs before it can be seen.
    const engine::Vector3 at = engine::Transform::Of(placed->gameObject())->position();
    EXPECT_FLOAT_EQ(at.x, lighthouse->positionOnMap.x);
    EXPECT_FLOAT_EQ(at.y, lighthouse->positionOnMap.y);
    ASSERT_TRUE(StepUntil([placed] { return placed->gameObject().activeSelf(); })) << "shown after the glide";
    EXPECT_FLOAT_EQ(placed->completeEffectOffset.y, lighthouse->placeEffectOffset.y);
    EXPECT_EQ(Standing("captains_club_lighthouse"), 1);

    // Once the guard is over a tap sends again, but only for an item that can be bought.
    PassSeconds(2);
    OpenTheClub();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(Row(2), nullptr);
    EXPECT_FALSE(Row(2)->buyButton->interactable()) << "the ship's wheel costs 60 of the 30 left";
    // Calling the handler directly goes round the disabled button. It shows that the handler
    // itself checks whether the item can be bought: the wheel costs 60 and 30 points are left.
    Row(2)->BuyButtonClick();
    harness->Step(5);
    EXPECT_EQ(server.CountOfRequestsTo("Regatta/captainclub_purchase"), before + 1);
}

// A purchase answered while the window still opens closes it all the same
// once it has opened, and the decoration glides in.
TEST_F(CaptainsClub, APurchaseAnsweredWhileTheWindowOpensStillClosesIt) {
    // OpenTheClub() would wait until the window rests, which is too late here. The test waits only
    // for the lighthouse's row and then asserts that the window is still in its transition.
    TapTheClub();
    ASSERT_TRUE(StepUntilAnswered([] { return Body() != nullptr && Row(1) != nullptr; }));
    ASSERT_TRUE(Window()->isInTransition()) << "bought while the window opens";
    // The answer is held at the server until the request is known to have arrived there, so the
    // test and not chance decides when it is given.
    server.Script("Regatta/captainclub_purchase", {.times = 1, .hold = true});
    Row(1)->BuyButtonClick();
    ASSERT_TRUE(
        StepUntilDelivered([this] { return server.WaitForHeld("Regatta/captainclub_purchase", 1, 0); }));
    server.Release("Regatta/captainclub_purchase");
    ASSERT_TRUE(StepUntilAnswered([] { return Club::itemDict.at("lighthouse")->isCollected; }));
    ASSERT_TRUE(StepUntil([] { return !Window()->isActive(); })) << "the window closes by itself";
    ASSERT_TRUE(StepUntil([] {
        BaseMapObjectBehaviour* placed = Club::PlacedObject("lighthouse");
        return placed != nullptr && placed->gameObject().activeSelf();
    })) << "the lighthouse glides in";
}

TEST_F(CaptainsClub, ARefusedPurchaseLeavesTheItemOpen) {
    server.Script("Regatta/captainclub_purchase", {.refused = true});
    OpenTheClub();
    ASSERT_FALSE(HasFatalFailure());
    // Taken after the window has opened, so that answers to earlier requests do not pass for the
    // answer to the purchase.
    const std::size_t answered = server.AnsweredCount();
    Row(1)->BuyButtonClick();
    ASSERT_TRUE(
        StepUntilAnswered([&] { return server.CountOfRequestsTo("Regatta/captainclub_purchase") >= 1; }));
    ASSERT_TRUE(StepUntilAnswered([&] { return server.AnsweredCount() > answered; }));
    // The checks below are about things that must not happen, so the client first gets 30 frames
    // in which it could wrongly mark or place the item.
    harness->Step(30);
    EXPECT_FALSE(Club::itemDict.at("lighthouse")->isCollected);
    EXPECT_EQ(Club::pointsCount, 70);
    EXPECT_EQ(Club::PlacedObject("lighthouse"), nullptr);
    EXPECT_EQ(Standing("captains_club_lighthouse"), 0);
}

TEST_F(CaptainsClub, AVisitShowsTheVisitedDecorationsAndTheWayHomeTheOwn) {
    // The visits begin only when the placing from the start-up is over; otherwise a run still
    // under way could change the counts.
    ASSERT_TRUE(PlacingDone());
    ASSERT_EQ(Standing("captains_club_anchor"), 1);
    MainManager& main = *MainManager::Singleton();
    const struct {
        const char* uid;
        std::vector<int> standing;  // anchor, lighthouse, buoy
    } visits[] = {
        // His anchor and lighthouse; his buoy's value is 2, no decoration.
        {"100003", {1, 1, 0}},
        // A farm whose profile names none: the own anchor goes too.
        {"100005", {0, 0, 0}},
    };
    // Each visit starts from the own farm and ends there. The first brings a lighthouse the player
    // does not own, which must be gone at home; the second takes the anchor away, which must come
    // back.
    for (const auto& v : visits) {
        SCOPED_TRACE(v.uid);
        main.StartVisitingPlayer(v.uid, true);
        ASSERT_TRUE(StepUntilAnswered([&] { return !main.isLoading && !main.isVisitRunning(); }));
        ASSERT_TRUE(PlacingDone());
        EXPECT_EQ(Standing("captains_club_anchor"), v.standing[0]);
        EXPECT_EQ(Standing("captains_club_lighthouse"), v.standing[1]);
        EXPECT_EQ(Standing("captains_club_buoy"), v.standing[2]);
        main.CancellVisitingPlayer();
        // The way home loads the farm again, so the visit has to be over and the placing finished
        // before anything is counted.
        ASSERT_TRUE(StepUntilAnswered([&] { return !main.isLoading && !main.isVisitRunning(); }));
        ASSERT_TRUE(PlacingDone());
        EXPECT_EQ(Standing("captains_club_anchor"), 1) << "home: the own anchor again";
        EXPECT_EQ(Standing("captains_club_lighthouse"), 0);
    }
}

TEST_F(CaptainsClub, TwoPlacingRunsAtOncePlaceEachDecorationOnce) {
    ASSERT_TRUE(PlacingDone());
    // The flags are set directly in the model without a purchase, so no request or glide places
    // these items and only the runs below can do it.
    Club::itemDict.at("lighthouse")->isCollected = true;
    Club::itemDict.at("buoy")->isCollected = true;
    // Both start in one frame, each finding no lighthouse yet.
    Club::PlaceItemsOnMap();
    Club::PlaceItemsOnMap();
    // The third run goes through the overload that takes a JSON node, here an empty one. It has to
    // take its turn with the other two, and it must leave the decorations standing as they are.
    Club::PlaceItemsOnMap(engine::JSONNode());
    ASSERT_TRUE(PlacingDone());
    EXPECT_EQ(Standing("captains_club_anchor"), 1);
    EXPECT_EQ(Standing("captains_club_lighthouse"), 1);
    EXPECT_EQ(Standing("captains_club_buoy"), 1);
    // The mast is in the list but was not marked as bought, so placing the others must not bring
    // it along.
    EXPECT_EQ(Standing("captains_club_mast"), 0);
}

TEST_F(CaptainsClub, ARunBegunBeforeAResetEndsAtItsNextStep) {
    ASSERT_TRUE(PlacingDone());
    // A run asked for with the lighthouse bought, not yet stepped: the
    // world's loads all finish within their frame, so this is the step an
    // old run meets after a reset.
    Club::itemDict.at("lighthouse")->isCollected = true;
    // This overload hands back the routine without stepping it. Holding it in a variable lets the
    // test run it later, after the state it was made for has been thrown away.
    engine::Routine old = Club::PlaceItemsOnMap(
        engine::JSONNode(), engine::Ref<engine::GameObject>(MapObjectsManager::Singleton()->player_objects.Get()));
    // The client reset under it and the model read anew: only the buoy bought.
    Club::ResetStaticParams();
    // Reading the model anew makes new items, so the lighthouse marked above is no longer bought
    // in this state. Only the buoy is marked again below.
    Club::InitConfigFromBundle();
    ASSERT_TRUE(Club::itemDict.count("buoy"));
    Club::itemDict.at("buoy")->isCollected = true;
    Club::PlaceItemsOnMap();
    ASSERT_TRUE(PlacingDone());
    ASSERT_NE(Club::PlacedObject("buoy"), nullptr);
    // The old run gets its first step only now, when the new state has already placed its buoy and
    // come to rest. Any trace it leaves can be told apart from the new state's own work.
    RunToEnd(*MainManager::Singleton(), std::move(old));
    EXPECT_TRUE(Club::IsPlacingIdle()) << "the old run is not counted in the new state";
    EXPECT_EQ(Club::PlacedObject("lighthouse"), nullptr) << "the old run wrote nothing into the new table";
    EXPECT_EQ(Standing("captains_club_lighthouse"), 0) << "nor placed what the old state had bought";
    // The new state's runs still take their turns: a second places nothing twice.
    Club::PlaceItemsOnMap();
    // Had the old run disturbed the turn-taking, these two could both place a buoy or never become
    // idle; the wait and the count below cover both.
    Club::PlaceItemsOnMap();
    ASSERT_TRUE(PlacingDone());
    EXPECT_NE(Club::PlacedObject("buoy"), nullptr);
    EXPECT_EQ(Standing("captains_club_buoy"), 1);
}

TEST_F(CaptainsClub, TheHelpPagesTurnWithTheirDotsAndArrows) {
    OpenTheClub();
    ASSERT_FALSE(HasFatalFailure());
    CaptainsClubPrefabUIBehaviour& body = *Body();
    ASSERT_TRUE(body.helpButton->gameObject().activeSelf()) << "the world has three pages";
    ASSERT_FALSE(body.panelHint->activeSelf());
    body.ToggleHintPanel();
    ASSERT_TRUE(body.panelHint->activeSelf());
    auto& help = *body.panelHint->GetComponent<CaptainsClubHelpInfoPanelUIBehaviour>();
    // The panel has a fixed five dots and the world three pages, so the first three dots are shown
    // and the last two stay hidden.
    ASSERT_EQ(help.dotTargets.size(), 5u);
    // The first step turns nothing and checks the page the help opens on. The steps build on each
    // other: the third NextChapter is called on the last page and must stay at 2 instead of
    // wrapping to 0 or running past the end.
    const struct {
        void (CaptainsClubHelpInfoPanelUIBehaviour::*turn)();
        int page;
        const char* title;
        bool prev;
        bool next;
    } steps[] = {
        {nullptr, 0, "Co-op points", false, true},
        {&CaptainsClubHelpInfoPanelUIBehaviour::NextChapter, 1, "One after another", true, true},
        {&CaptainsClubHelpInfoPanelUIBehaviour::NextChapter, 2, "On your farm", true, false},
        {&CaptainsClubHelpInfoPanelUIBehaviour::NextChapter, 2, "On your farm", true, false},
        {&CaptainsClubHelpInfoPanelUIBehaviour::PrevChapter, 1, "One after another", true, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.page);
        if (s.turn != nullptr) {
            (help.*s.turn)();
        }
        EXPECT_EQ(help.currentChapterIndex, s.page);
        EXPECT_EQ(help.titleText->text(), s.title);
        EXPECT_EQ(help.prevButton->gameObject().activeSelf(), s.prev);
        EXPECT_EQ(help.nextButton->gameObject().activeSelf(), s.next);
        for (std::size_t k = 0; k < help.dotTargets.size(); ++k) {
            EXPECT_EQ(help.dotTargets[k]->gameObject().activeSelf(), k < 3) << "dot " << k;
        }
        // Exactly the dot of the current page may be selected. On page 1, for example, dots 0 and
        // 2 must be back to normal, so turning a page also has to clear the dot it leaves.
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(help.dotTargets[k]->state(), static_cast<int>(k) == s.page
                                                       ? TargetUIBehaviour::State::Selected
                                                       : TargetUIBehaviour::State::Normal)
                << "dot " << k;
        }
    }
    body.ToggleHintPanel();
    EXPECT_FALSE(body.panelHint->activeSelf());

    // One page: no arrows; no pages: no help button.
    Club::chapterList.resize(1);
    // The panel was closed just before, and opening it reads the shortened list again. The
    // reference to the help still holds because closing only deactivates the panel.
    body.ToggleHintPanel();
    EXPECT_FALSE(help.prevButton->gameObject().activeSelf());
    EXPECT_FALSE(help.nextButton->gameObject().activeSelf());
    Club::chapterList.clear();
    // The panel is still open from the step before. Starting to show the window without pages must
    // therefore close it as well as hide the button that opens it.
    body.OnStartShow();
    EXPECT_FALSE(body.helpButton->gameObject().activeSelf());
    EXPECT_FALSE(body.panelHint->activeSelf());
}

TEST_F(CaptainsClub, TheTextAssetsPlacementReachesTheBuildingAtStartUp) {
    // The start-up read the asset before the map placed its buildings; the
    // building took the place and turn when it was placed.
    ASSERT_TRUE(Club::mainMapObjectData);
    EXPECT_TRUE(Club::mainMapObjectData->rotated) << "the world's asset turns the club";
    BaseMapObjectBehaviour* base = Building()->baseMapObjectBehaviour.Get();
    ASSERT_NE(base, nullptr);
    engine::Transform& building = *engine::Transform::Of(base->gameObject());
    // The turn is a single degree about the first axis: -1 when the asset asks for it and 1 when
    // it does not, as the second part of the test shows.
    EXPECT_FLOAT_EQ(building.localEulerAngles().x, -1.f);
    const engine::Vector3 place = Club::mainMapObjectData->positionOnMap;
    EXPECT_FLOAT_EQ(building.localPosition().x, place.x);
    EXPECT_FLOAT_EQ(building.localPosition().y, place.y);
    EXPECT_FLOAT_EQ(building.localPosition().z, place.z);
    // The world puts it where its tile does, so it still stands on its tile.
    const engine::Vector3 tile = TerrainManager::GetTile({55, 3}).position;
    // The place in the asset is local to the container, while the tile's position is compared with
    // the building's world position. The two agree only if the container's own placement is taken
    // into account.
    EXPECT_FLOAT_EQ(building.position().x, tile.x);
    EXPECT_FLOAT_EQ(building.position().y, tile.y);
    // The map's container of fixed objects stays where it is.
    engine::GameObject* container = base->gameObject().parent();
    ASSERT_NE(container, nullptr);
    // The turn belongs to the building alone. Applied to the container, it would tilt the other
    // fixed objects in it as well.
    EXPECT_FLOAT_EQ(engine::Transform::Of(*container)->localEulerAngles().x, 0.f);

    // Without the turn the first angle is 1; the others stay.
    const float turnedZ = building.localEulerAngles().z;
    Club::CaptainsClubMapObjectData unturned(Json(R"({"position_on_map": [6, 7, 8]})"));
    // A second placement is applied to the building that was already turned. Its node says nothing
    // of a turn, so the first angle goes from -1 to 1, while the third keeps the value read
    // before. The last number of the list, 8, becomes the local z.
    unturned.ApplyParamsToMapObject(base);
    EXPECT_FLOAT_EQ(building.localEulerAngles().x, 1.f);
    EXPECT_FLOAT_EQ(building.localEulerAngles().z, turnedZ);
    EXPECT_FLOAT_EQ(building.localPosition().z, 8.f);
    // Defaults for what a node leaves out.
    const Club::CaptainsClubMapObjectData defaults(Json("{}"));
    EXPECT_FLOAT_EQ(defaults.positionOnMap.x, 31.f);
    EXPECT_FLOAT_EQ(defaults.positionOnMap.y, -7.f);
    EXPECT_FALSE(defaults.rotated);
}

TEST_F(CaptainsClub, BelowTheEventsLevelTheTapShowsTheLevel) {
    ASSERT_TRUE(CoopEventBehaviour::info() && CoopEventBehaviour::info()->unlock);
    // Raises the required level in the live event data above the player's, instead of changing the
    // player.
    CoopEventBehaviour::info()->unlock->lvl = 40;
    // The co-op house is open, so it cannot be the reason the tap is turned away; only the level
    // is left.
    ASSERT_TRUE(CoopHouseBehaviour::m_IsUnlocked()) << "the level comes first even with the co-op house";
    const std::size_t gets = server.CountOfRequestsTo("Regatta/get");
    // Rising texts may already be there from the start-up, so the test looks for one more than
    // before and then reads the last.
    const std::size_t risen = testsupport::RisingTexts().size();
    TapTheClub();
    harness->Step(30);
    const auto texts = testsupport::RisingTexts();
    ASSERT_EQ(texts.size(), risen + 1) << "the club has no unlock-information entry: a flying text";
    const std::string message = LocalizationManager::GetText("MAP_OBJECT_FLYUP_BLOCK_BY_LEVEL", 40);
    // The expected message comes from the same lookup the client could use, so a text whose number
    // was never filled in would still compare equal. Looking for "40" rules that out.
    EXPECT_NE(message.find("40"), std::string::npos) << message;
    EXPECT_EQ(testsupport::TextOf(*texts.back()), message);
    EXPECT_EQ(texts.back()->fontSize, 42);
    EXPECT_FALSE(Window()->isActive());
    // The tap is answered from the level alone, without asking the server for the event's data.
    EXPECT_EQ(server.CountOfRequestsTo("Regatta/get"), gets);
}

TEST_F(CaptainsClub, WithoutPricesTheTapAsksAndOpensAfterTheWaitWithoutAnAnswer) {
    // Puts the model back to the state before any server prices, which is what makes a tap ask for
    // them. The items read earlier stay in the list.
    Club::isInitedDataFromServer = false;
    server.Script("Regatta/get", {.hold = true});
    const std::size_t gets = server.CountOfRequestsTo("Regatta/get");
    TapTheClub();
    harness->Step();
    EXPECT_FALSE(Window()->isActive()) << "the window waits for the prices";
    // A second tap while asking sends nothing more.
    TapTheClub();
    // The count starts after the second tap, about a frame later than the first, so the limit
    // below allows two frames less than the full wait. With frames of 0.02 s, for example, 73
    // frames or 1.46 s would be enough.
    const std::int64_t start = harness->frame();
    ASSERT_TRUE(StepUntil([] { return Window()->isActive(); })) << "opens after 1.5 s without the answer";
    // On the frame clock: the wait is counted in frame times.
    EXPECT_GE(static_cast<double>(harness->frame() - start) * harness->frameSeconds(),
              OutmapCaptainsClubBehaviour::kDataWait - 2 * harness->frameSeconds());
    EXPECT_EQ(server.CountOfRequestsTo("Regatta/get"), gets + 1);
    // The answer is let go only when the window is already open, so the wait has run out before
    // it. It must still be read, or each later tap would have to ask and wait again.
    server.Release("Regatta/get");
    ASSERT_TRUE(StepUntilAnswered([] { return Club::isInitedDataFromServer; }))
        << "the late answer still counts";
}

}  // namespace
