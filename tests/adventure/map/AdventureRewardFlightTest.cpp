// Reward flights: how many icons a gain becomes, how they are paced over
// frames, and what lands on the island's HUD.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/adventure/map/AdventureCameraManager.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/objects/AdventureObjectItem.h"
#include "src/adventure/objects/AdventureObjectState.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureHUD.h"
#include "src/adventure/ui/AdventureMovingObjectBehaviour.h"
#include "src/adventure/ui/AdventureMovingUIAnimatedItem.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/farm/objects/DropCountTextBehaviour.h"
#include "src/net/ProfileManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"

namespace rewardflighttest {

using Adventures::AdventureMainManager;
using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureMovingObjectBehaviour;
using Adventures::AdventureMovingUIAnimatedItem;
using Adventures::AdventureObjectItem;
using Adventures::AdventureObjectState;
using adventuretest::Json;

// A flattened copy of a flight's params, so a whole list of icons compares in one EXPECT_EQ. The
// callback is kept only as present or absent, because what it does can't be compared.
struct Icon {
    std::string item;
    int count = 0;
    int order = 0;
    bool withCallback = false;
    // Compares all four fields, and the vector comparisons below rest on it. A field added here
    // joins the comparison at once, so MapIconList and Units must fill it too.
    bool operator==(const Icon&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Icon.
// Eleven coins at order 4 with a callback print as {coins x11 #4 cb}.
std::ostream& operator<<(std::ostream& out, const Icon& icon) {
    return out << "{" << icon.item << " x" << icon.count << " #" << icon.order << (icon.withCallback ? " cb" : "")
               << "}";
}

// Watches a reward in the two places it can be: dropped icons under the map manager's
// temp_objects, and flying icons under the canvas. Both lists are read afresh from the scene on
// each call, so the pointers they return are good only while those icons live.
class AdventureRewardFlights : public adventuretest::AdventureMapScene {
protected:
    // Frames until the condition holds, bounded (twenty seconds of flights).
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 640) {
        // The condition is asked before each step, so one that already holds costs no frame, and
        // an icon that never lands ends the loop at maxFrames instead of hanging the run.
        for (int i = 0; i < maxFrames && !done(); ++i) harness.Step();
        // Asked once more to tell success from running out of frames, so the condition must give
        // the same answer when repeated.
        return done();
    }
    // The dropped icons now among the map's short-lived objects, in the order made.
    std::vector<AdventureMovingObjectBehaviour*> MapIcons() const {
        std::vector<AdventureMovingObjectBehaviour*> icons;
        // Reads through manager, so this may be called only while the map object exists; tests
        // that destroy it must not come back here before they have a new one.
        for (engine::GameObject* child : manager->temp_objects->children()) {
            if (auto* icon = child->GetComponent<AdventureMovingObjectBehaviour>()) {
                // An icon already given to Destroy may still hang under its parent until the frame
                // is over, and it must not be counted.
                if (!child->IsDestroyed()) {
                    icons.push_back(icon);
                }
            }
        }
        return icons;
    }
    std::vector<Icon> MapIconList() const {
        std::vector<Icon> list;
        for (const auto* icon : MapIcons()) {
            const auto& p = icon->params();
            // The cast is needed because a braced initialiser does not apply an explicit
            // conversion to bool by itself.
            list.push_back({p.itemId, p.count, p.order, static_cast<bool>(p.callback)});
        }
        return list;
    }
    // The scene's interface: a canvas, the HUD and its UI manager.
    Adventures::AdventureUIManager* AddInterface() {
        // Nothing is stepped in here; the tests that fly icons step once themselves after calling
        // it, so that the new components have had a frame before the first flight.
        engine::GameObject* ui = harness.scene().CreateObject("AdventureUI");
        auto* canvas = ui->AddComponent<engine::Canvas>();
        auto* uiManager = ui->AddComponent<Adventures::AdventureUIManager>();
        uiManager->screenCanvas = canvas;
        uiManager->canvasRectTransform = engine::RectTransform::Of(*ui);
        // The HUD hangs directly under the canvas object, beside the flying icons, so UIIcons
        // meets it too and passes over it for lack of the icon component.
        engine::GameObject* hud = ui->CreateChild("AdventureHUD");
        uiManager->hudUI = hud->AddComponent<Adventures::UIComponents::AdventureHUD>();
        return uiManager;
    }
    // Looks at direct children of the canvas and no deeper. An icon inside a nested layer is not
    // found, which the test with the moving icons' layer uses.
    std::vector<AdventureMovingUIAnimatedItem*> UIIcons(Adventures::AdventureUIManager& ui) const {
        std::vector<AdventureMovingUIAnimatedItem*> icons;
        for (engine::GameObject* child : ui.canvasRectTransform->gameObject().children()) {
            if (auto* icon = child->GetComponent<AdventureMovingUIAnimatedItem>(); icon != nullptr && !child->IsDestroyed()) {
                icons.push_back(icon);
            }
        }
        return icons;
    }
};

// The expected list for a gain that flies unit by unit: n icons of count 1 with consecutive
// orders, the callback at most on the first. Units("coins", 4, 3, true) gives orders 4, 5 and 6,
// with the callback on 4.
std::vector<Icon> Units(const std::string& item, int from, int n, bool firstCallback) {
    std::vector<Icon> icons;
    for (int i = 0; i < n; ++i) {
        icons.push_back({item, 1, from + i, firstCallback && i == 0});
    }
    return icons;
}

// Both sides of each bound are tried: 10 coins are ten icons and 11 are one icon carrying 11,
// while wood changes over between 20 and 21.
TEST_F(AdventureRewardFlights, AGainFliesAsOneIconPerUnitUpToTheItemsSliceCountAndAsOneCountedIconAbove) {
    // Far above the icons of any case here, so pacing holds none back and the list can be read
    // straight after the call.
    AdventureMainManager::dropIconsCountByFrame = 1000;
    struct Case {
        const char* item;
        int amount;
        int answer;
        std::vector<Icon> icons;
    };
    // Orders begin at 4 because the call below passes 4 as its first running order, so ten coins
    // are numbered 4 to 13.
    const Case cases[] = {
        {"coins", 10, 10, Units("coins", 4, 10, true)},
        {"coins", 11, 1, {{"coins", 11, 4, true}}},
        {"xp", 10, 10, Units("xp", 4, 10, true)},
        {"xp", 11, 1, {{"xp", 11, 4, true}}},
        {"energy", 11, 1, {{"energy", 11, 4, true}}},
        {"adv_wood", 20, 20, Units("adv_wood", 4, 20, true)},
        {"adv_wood", 21, 1, {{"adv_wood", 21, 4, true}}},
        {"", 20, 20, Units("", 4, 20, true)},
        {"coins", 0, 0, {}},
        {"coins", -3, -3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " x" + std::to_string(c.amount));
        // Icons of the case before would otherwise be in the list. The step after this lets them
        // go and also opens a new frame for the start counters.
        for (auto* icon : MapIcons()) {
            engine::Object::Destroy(&icon->gameObject());
        }
        harness.Step();
        const int answer =
            AdventureMapObjectsManager::TweenRewardInventory(c.item, c.amount, {1.f, 0.5f, 7.f}, false, [] {}, 4);
        // For a gain above zero the answer is the number of icons. For zero or less nothing flies
        // and the amount itself comes back, so -3 answers -3.
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(MapIconList(), c.icons);
        for (auto* icon : MapIcons()) {
            EXPECT_EQ(engine::Transform::Of(icon->gameObject())->position().x, 1.f) << "starts at the gain";
        }
    }
}

// Each kind is tried against its own bound: 3 coins over a bound of 2 are one icon, 3 xp on a
// bound of 3 stay three, and 5 energy over 4 are one.
TEST_F(AdventureRewardFlights, TheSliceCountsComeFromTheAdventureListsMapSettings) {
    AdventureMainManager::dropIconsCountByFrame = 1000;
    AdventureMapObjectsManager::InitStaticParams(Json(
        R"({"map_settings": {"slice_icon_by_count_coins": 2, "slice_icon_by_count_xp": 3,
                              "slice_icon_by_count_energy": 4, "slice_icon_by_count_other": 5}})"));
    EXPECT_EQ(AdventureMapObjectsManager::TweenRewardInventory("coins", 3, {}, false, nullptr, 0), 1);
    EXPECT_EQ(AdventureMapObjectsManager::TweenRewardInventory("xp", 3, {}, false, nullptr, 0), 3);
    EXPECT_EQ(AdventureMapObjectsManager::TweenRewardInventory("energy", 5, {}, false, nullptr, 0), 1);
    // The overload taking an item object follows the same rule. Rope has no key of its own, so it
    // falls under the "other" bound, and 5 ropes on a bound of 5 still fly singly.
    EXPECT_EQ(AdventureMapObjectsManager::TweenRewardInventory(AdventureObjectItem("adv_rope", 5, ""), {}, false,
                                                               nullptr, 0),
              5);
    // The settings are static and hold until they are reset. The reset brings back 10 for coins
    // and 20 for an item without its own key.
    AdventureMapObjectsManager::ResetStaticParams();
    EXPECT_EQ(AdventureMapObjectsManager::SliceCount("coins"), 10);
    EXPECT_EQ(AdventureMapObjectsManager::SliceCount("adv_rope"), 20);
}

// With this reward type the number of icons is the amount divided by the units per icon, rounded
// up: 12 coins at 5 per icon are 5, 5 and 2. The callback still goes on the first icon alone.
TEST_F(AdventureRewardFlights, AStateCountingPerIconSplitsTheGainIntoIconsOfItsUnitsWithTheLastCarryingTheRest) {
    AdventureMainManager::dropIconsCountByFrame = 1000;
    // The queue and circle values differ from what a plain state gives, as the end of the test
    // shows, so finding them on an icon proves they were carried over from the state.
    AdventureObjectState state(Json(R"({"reward_type": "count_per_icon", "reward_count_per_icon": 5,
        "reward_count_per_icon_by_queue": true, "reward_count_per_icon_queue_interval": 0.2,
        "reward_count_per_icon_is_circle": true, "reward_count_per_icon_circle_radius": 1.5})"));
    struct Case {
        int amount;
        int answer;
        std::vector<Icon> icons;
    };
    // Orders begin at 2, the last argument of the call below, so 12 coins take orders 2, 3 and 4.
    const Case cases[] = {
        {12, 3, {{"coins", 5, 2, true}, {"coins", 5, 3, false}, {"coins", 2, 4, false}}},
        {3, 1, {{"coins", 3, 2, true}}},
        // The slicing counts play no part: 30 coins are six icons, not one.
        {30, 6, {{"coins", 5, 2, true}, {"coins", 5, 3, false}, {"coins", 5, 4, false}, {"coins", 5, 5, false},
                 {"coins", 5, 6, false}, {"coins", 5, 7, false}}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        for (auto* icon : MapIcons()) {
            engine::Object::Destroy(&icon->gameObject());
        }
        harness.Step();
        EXPECT_EQ(AdventureMapObjectsManager::TweenRewardInventoryByState(AdventureObjectItem("coins", c.amount, ""),
                                                                          state, {}, false, [] {}, 2),
                  c.answer);
        EXPECT_EQ(MapIconList(), c.icons);
        // For a gain of 0 the list is empty and this loop checks nothing; the comparison above has
        // already shown that no icon was made.
        for (auto* icon : MapIcons()) {
            // The map flight takes the state's queue and circle.
            EXPECT_TRUE(icon->params().isQueue);
            EXPECT_FLOAT_EQ(icon->params().orderDelay, 0.2f);
            EXPECT_TRUE(icon->params().isDropCircle);
            EXPECT_FLOAT_EQ(icon->params().dropCircleRadius, 1.5f);
        }
    }
    // The plain rule's icons take neither: a random drop within the icon's own reach.
    AdventureObjectState plain(Json(R"({})"));
    // An empty state has no reward type, so the slicing bounds apply again and 2 coins, well under
    // 10, are two icons.
    EXPECT_EQ(AdventureMapObjectsManager::TweenRewardInventoryByState(AdventureObjectItem("coins", 2, ""), plain, {},
                                                                      false, nullptr, 0),
              2);
    // The last case in the table made no icons and cleared those before it, so what is listed here
    // comes from the plain state alone.
    const auto icons = MapIcons();
    ASSERT_FALSE(icons.empty());
    EXPECT_FALSE(icons.back()->params().isQueue);
    // A radius of -1 means that the icon picks its own reach, up to kMaxDropRadius.
    EXPECT_FLOAT_EQ(icons.back()->params().dropCircleRadius, -1.f);
}

TEST_F(AdventureRewardFlights, NineIconsStartAtThreeAFrameWhileTheWaitingOnesHoldTheirUnits) {
    AdventureMainManager::dropIconsCountByFrame = 3;
    // Opens a fresh frame, so the counters have no earlier starts in them when the nine icons are
    // asked for.
    harness.Step();
    // The answer is the full nine at once, although only three icons exist so far; it counts icons
    // promised, not icons made.
    ASSERT_EQ(AdventureMapObjectsManager::TweenRewardInventory("coins", 9, {}, false, nullptr, 0), 9);
    // Frame by frame: icons made so far, and the units still waiting.
    const int made[] = {3, 5, 8, 9};
    // Always nine less the icons made. The starts per frame are 3, 2, 3 and 1, so the pace is a
    // ceiling for a frame and not a steady rate.
    const int waiting[] = {6, 4, 1, 0};
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(MapIcons().size(), static_cast<std::size_t>(made[frame]));
        EXPECT_EQ(AdventureMapObjectsManager::blockedItems["coins"], waiting[frame]);
        // Stepped after the checks, so the first round looks at the frame of the call itself,
        // where three icons are made before it returns.
        harness.Step();
    }
    std::vector<int> orders;
    for (const auto* icon : MapIcons()) {
        orders.push_back(icon->params().order);
    }
    // The children are listed in the order they were made, so this also shows that waiting icons
    // are not overtaken by later ones.
    EXPECT_EQ(orders, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "made in the order they were started";

    // The counters count one frame's starts: a later gain starts at once
    // again, though no hand-out reset them.
    harness.Step(2);
    // Some of the nine coins may still be on the map, so the new icons are counted as a difference
    // and not as a total.
    const std::size_t before = MapIcons().size();
    AdventureMapObjectsManager::TweenRewardInventory("xp", 3, {}, false, nullptr, 0);
    EXPECT_EQ(MapIcons().size(), before + 3);
    // Three xp just fit a pace of three, so no unit is left waiting.
    EXPECT_EQ(AdventureMapObjectsManager::blockedItems["xp"], 0);
}

// A pace taken literally at 0 or below would never start an icon and would keep its units blocked
// for good. Here it behaves as one a frame.
TEST_F(AdventureRewardFlights, ADropPaceBelowOneCountsAsOneAndNoIconIsLost) {
    for (int pace : {0, -4}) {
        SCOPED_TRACE(pace);
        AdventureMainManager::dropIconsCountByFrame = pace;
        for (auto* icon : MapIcons()) {
            engine::Object::Destroy(&icon->gameObject());
        }
        harness.Step();
        AdventureMapObjectsManager::TweenRewardInventory("coins", 3, {}, false, nullptr, 0);
        // The first icon starts inside the call and the other two wait.
        EXPECT_EQ(MapIcons().size(), 1u) << "one a frame";
        // The two waiting icons need two frames at one a frame, so three steps leave one to spare.
        harness.Step(3);
        EXPECT_EQ(MapIcons().size(), 3u);
        EXPECT_EQ(AdventureMapObjectsManager::blockedItems["coins"], 0);
    }
}

// Units that wait for their icons are held in blockedItems, which is static and outlives the map.
// Whatever still waits when the map object is destroyed has to be taken off again, or that item's
// count would stay held back.
TEST_F(AdventureRewardFlights, WaitingUnitsAreReleasedWhenTheMapGoesBeforeTheirIconsStart) {
    AdventureMainManager::dropIconsCountByFrame = 3;
    harness.Step();
    AdventureMapObjectsManager::TweenRewardInventory("energy", 9, {}, false, nullptr, 0);
    // Nine units less the three icons started in this frame.
    EXPECT_EQ(AdventureMapObjectsManager::blockedItems["energy"], 6);
    // The manager pointer is not cleared afterwards, so nothing below may use it or call MapIcons.
    engine::Object::Destroy(&manager->gameObject());
    harness.Step();
    EXPECT_EQ(AdventureMapObjectsManager::blockedItems["energy"], 0) << "the energy bar waits for nothing";
}

// Five icons at three a frame span more than one frame, so the count of callbacks covers icons
// started at once as well as those that waited.
TEST_F(AdventureRewardFlights, OnlyTheFirstIconOfACallRunsTheCallbackAndItRunsWhenTheIconLands) {
    AdventureMainManager::dropIconsCountByFrame = 3;
    harness.Step();
    int landed = 0;
    AdventureMapObjectsManager::TweenRewardInventory("coins", 5, {}, false, [&landed] { ++landed; }, 0);
    EXPECT_EQ(landed, 0);
    // Long enough for the waiting icons to start and for all five to drop, rest and leave. A
    // callback on each icon would show here as 5.
    harness.StepSeconds(3.0);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(MapIcons().empty()) << "every icon has gone";
    // Without a map nothing can fly: the caller is not left waiting.
    engine::Object::Destroy(&manager->gameObject());
    harness.Step();
    // There is no step between this call and the check, so the callback runs inside the call. It
    // runs once for the two units, taking the count from 1 to 2.
    AdventureMapObjectsManager::TweenRewardInventory("coins", 2, {}, false, [&landed] { ++landed; }, 0);
    EXPECT_EQ(landed, 2);
}

// Follows a flight that starts on the interface without a drop on the map, from the data it is
// given to the change it leaves on the HUD.
TEST_F(AdventureRewardFlights, AnInterfaceFlightShowsTheCountAboveOneAndLandsOnTheHudTarget) {
    Adventures::AdventureUIManager* ui = AddInterface();
    engine::GameObject* cameraObject = harness.scene().CreateObject("AdventureCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<Adventures::AdventureCameraManager>();
    // The camera's zoom and position decide the icon's size and starting point, so the camera is
    // set up before the first flight.
    Adventures::AdventureCameraManager::Initialize(0.f, 0.f);
    AdventureMainManager::dropIconsCountByFrame = 3;
    harness.Step();

    struct Case {
        int units;
        bool countText;
    };
    // At 5 units per icon both 1 and 2 make a single icon. Under the plain rule 2 units would be
    // two icons of one, and the count text would never be tried.
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.units);
        AdventureObjectState state(
            Json(R"({"reward_type": "count_per_icon", "reward_count_per_icon": 5})"));
        bool ran = false;
        ASSERT_EQ(AdventureMapObjectsManager::TweenUIRewardInventoryByState(AdventureObjectItem("adv_wood", c.units, ""),
                                                                            state, {1.f, 1.f, 0.f}, false,
                                                                            [&ran] { ran = true; }, 0),
                  1);
        const auto icons = UIIcons(*ui);
        ASSERT_EQ(icons.size(), 1u);
        // A reference into the icon itself, which is gone once the flight lands, so everything
        // read from it comes before the stepping below.
        const MovingUIBehaviour::Data& data = icons[0]->data();
        EXPECT_EQ(data.withCountText, c.countText);
        // The text is filled in for a single unit as well, as "+1"; withCountText alone decides
        // whether it is shown.
        EXPECT_EQ(data.flyText, "+" + std::to_string(c.units));
        EXPECT_EQ(data.resourceCount, c.units);
        EXPECT_EQ(data.endRectTransform.Get(), ui->GetTarget("adv_wood"));
        ASSERT_NE(data.startRectTransform.Get(), nullptr);
        // A square sized by the camera's zoom, at the gain's screen point.
        const float side = 1080.f / Adventures::AdventureCameraManager::Singleton()->Size() * 0.35f;
        EXPECT_NEAR(data.startRectTransform->sizeDelta().x, side, 0.01f);
        const engine::Vector3 screen =
            Adventures::AdventureCameraManager::Singleton()->Camera()->WorldToScreenPoint({1.f, 1.f, 0.f});
        // Half a unit of slack allows for rounding on the way from world to screen coordinates.
        EXPECT_NEAR(data.startRectTransform->position().x, screen.x, 0.5f);
        EXPECT_NEAR(data.startRectTransform->position().y, screen.y, 0.5f);

        auto& changes = ui->hudUI->valuesChanges;
        // Emptied before the flight, so the single change expected below belongs to this case and
        // not to the one before.
        changes.clear();
        // Waits for the callback, the HUD's change and the icon's removal together, because they
        // need not fall in the same frame.
        ASSERT_TRUE(StepUntil([&] { return ran && !changes.empty() && UIIcons(*ui).empty(); }))
            << "the icon lands";
        EXPECT_TRUE(ran);
        // The landing reports the whole gain as one change, so two units arrive as a delta of 2
        // and not as two changes of 1.
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].name_id, "adv_wood");
        EXPECT_TRUE(changes[0].inc);
        EXPECT_EQ(changes[0].deltaCount, c.units);
        EXPECT_TRUE(UIIcons(*ui).empty());
    }
}

TEST_F(AdventureRewardFlights, ADroppedIconFallsBesideItsSourceThenFliesIntoTheHud) {
    Adventures::AdventureUIManager* ui = AddInterface();
    AdventureMainManager::dropIconsCountByFrame = 3;
    harness.Step();
    // Twelve coins are above the bound of 10, so a single icon carries them and the test can
    // follow it all the way.
    AdventureMapObjectsManager::TweenRewardInventory("coins", 12, {0.5f, 0.f, 0.f}, false, nullptr, 0);
    auto icons = MapIcons();
    ASSERT_EQ(icons.size(), 1u);
    const engine::Vector3 drop = icons[0]->DropPoint();
    // Distances on the ground count height double, because the island's cells are half as high as
    // they are wide. A drop 0.3 to the right and 0.2 up is hypot(0.3, 0.4) = 0.5 away.
    const float reach = std::hypot(drop.x - 0.5f, (drop.y - 0.f) * 2.f);
    // The drop point is random, so only its range can be checked: clearly off the source and no
    // farther than the icon's reach.
    EXPECT_GT(reach, 0.1f);
    EXPECT_LE(reach, AdventureMovingObjectBehaviour::kMaxDropRadius + 1e-4f);
    // A tenth of a second past the fall puts the icon in its rest, so it must lie still on the
    // drop point and have no interface icon yet.
    harness.StepSeconds(AdventureMovingObjectBehaviour::kDropSeconds + 0.1);
    ASSERT_EQ(MapIcons().size(), 1u);
    const engine::Vector3 at = engine::Transform::Of(icons[0]->gameObject())->position();
    EXPECT_NEAR(at.x, drop.x, 1e-3f);
    EXPECT_NEAR(at.y, drop.y, 1e-3f);
    EXPECT_TRUE(UIIcons(*ui).empty()) << "resting on the ground";
    // Passes the end of the rest. The map icon is then gone and one interface icon has taken over
    // its count.
    harness.StepSeconds(AdventureMovingObjectBehaviour::kRestSeconds + 0.1);
    EXPECT_TRUE(MapIcons().empty());
    const auto flying = UIIcons(*ui);
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_EQ(flying[0]->data().flyText, "+12");
    ASSERT_TRUE(StepUntil([&] { return !ui->hudUI->valuesChanges.empty() && UIIcons(*ui).empty(); }))
        << "the icon lands";
    ASSERT_EQ(ui->hudUI->valuesChanges.size(), 1u);
    // The twelve units reach the counter in one change, as they were carried by one icon.
    EXPECT_EQ(ui->hudUI->valuesChanges[0].deltaCount, 12);
}

// Bounds read from the settings are held between 1 and 100: -5 reads as 1 and 100000 as 100. A
// gain exactly on the held bound still flies unit by unit, and one unit more makes a single icon.
TEST_F(AdventureRewardFlights, SlicingSettingsAreHeldToWhatAScreenCanShowAndAGainBelowOneStartsNothing) {
    AdventureMainManager::dropIconsCountByFrame = 1000;
    // The setting is the number written in the JSON and held is what SliceCount gives back for it;
    // answer and icons differ only for a negative gain, which answers itself and flies nothing.
    struct Case {
        int setting;
        int held;
        int amount;
        int answer;
        std::size_t icons;
    };
    const Case cases[] = {
        {7, 7, 7, 7, 7},
        {7, 7, 8, 1, 1},
        // Below 1: every gain of more than one unit is one counted icon.
        {0, 1, 3, 1, 1},
        {-5, 1, 1, 1, 1},
        {-5, 1, 0, 0, 0},
        {-5, 1, -2, -2, 0},
        // Thousands: no more than a hundred icons for one gain.
        {100000, 100, 100, 100, 100},
        {100000, 100, 5000, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.setting) + " / " + std::to_string(c.amount));
        // Goes back to the defaults first, so no case inherits the bound of the one before it.
        AdventureMapObjectsManager::ResetStaticParams();
        AdventureMapObjectsManager::InitStaticParams(
            Json(R"({"map_settings": {"slice_icon_by_count_coins": )" + std::to_string(c.setting) + "}}"));
        EXPECT_EQ(AdventureMapObjectsManager::SliceCount("coins"), c.held);
        for (auto* icon : MapIcons()) {
            engine::Object::Destroy(&icon->gameObject());
        }
        harness.Step();
        EXPECT_EQ(AdventureMapObjectsManager::TweenRewardInventory("coins", c.amount, {}, false, nullptr, 0), c.answer);
        EXPECT_EQ(MapIcons().size(), c.icons);
        for (const auto* icon : MapIcons()) {
            // Covers the bound held at 1 too, where a division or split gone wrong could leave an
            // icon without units.
            EXPECT_GE(icon->params().count, 1) << "no icon flies +0";
        }
    }
}

// On a ring the distance is exact, unlike the random drop of a plain gain. The case without a
// radius is kept apart from the one below 0: the first reads 0 and drops on the source, the second
// uses the icon's full reach.
TEST_F(AdventureRewardFlights, AStateCountingPerIconDropsOnItsRingAndWithoutARadiusOnItsSource) {
    AdventureMainManager::dropIconsCountByFrame = 1000;
    struct Case {
        const char* name;
        const char* radius;  // the key's text, or none
        // What the state holds after reading, while reach below is the distance the icons really
        // keep.
        float read;
        float reach;
    };
    const Case cases[] = {
        {"no radius reads 0: the icons drop where they start", nullptr, 0.f, 0.f},
        {"a radius below 0 is the icon's own reach", "-1", -1.f, AdventureMovingObjectBehaviour::kMaxDropRadius},
        {"a radius of its own", "0.6", 0.6f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto* icon : MapIcons()) {
            engine::Object::Destroy(&icon->gameObject());
        }
        harness.Step();
        // The object is left open here; its closing brace is added after the optional radius, so a
        // case without one has no such key at all.
        std::string json = R"({"reward_type": "count_per_icon", "reward_count_per_icon": 1,
            "reward_count_per_icon_is_circle": true)";
        if (c.radius != nullptr) {
            json += std::string(R"(, "reward_count_per_icon_circle_radius": )") + c.radius;
        }
        AdventureObjectState state(Json(json + "}"));
        EXPECT_FLOAT_EQ(state.rewardCountPerIconCircleRadius, c.read);
        // One unit per icon makes three icons of three coins, enough to show that each of them
        // keeps the ring's distance.
        ASSERT_EQ(AdventureMapObjectsManager::TweenRewardInventoryByState(AdventureObjectItem("coins", 3, ""), state,
                                                                          {0.5f, 0.f, 0.f}, false, nullptr, 0),
                  3);
        ASSERT_EQ(MapIcons().size(), 3u);
        for (const auto* icon : MapIcons()) {
            const engine::Vector3 drop = icon->DropPoint();
            // Height counts double as in the plain drop, so an icon straight above the source on a
            // ring of 0.6 lies 0.3 higher.
            const float reach = std::hypot(drop.x - 0.5f, drop.y * 2.f);
            EXPECT_NEAR(reach, c.reach, 1e-3f) << "on the ring";
        }
    }
}

// A caller may hold something back until its callback runs, so each way of losing an icon must
// still end in exactly one call. The cases cut a flight off at a different stage: before it
// starts, while it waits, on the ground and on the interface.
TEST_F(AdventureRewardFlights, TheCallerIsToldWhenItsIconCannotFlyOrGoesBeforeItLands) {
    Adventures::AdventureUIManager* ui = AddInterface();
    // At one icon a frame a single other gain is enough to make the caller's icon wait.
    AdventureMainManager::dropIconsCountByFrame = 1;
    harness.Step();
    enum class Cut { ManagerInactive, MapGoesWhileWaiting, DroppedIconGoes, InterfaceIconGoes };
    struct Case {
        const char* name;
        Cut cut;
        bool interface;
        int units;
    };
    const Case cases[] = {
        {"the map's object is inactive: the routine is refused", Cut::ManagerInactive, false, 1},
        {"the same for an interface flight", Cut::ManagerInactive, true, 1},
        {"the map goes while the icon waits its frame", Cut::MapGoesWhileWaiting, false, 3},
        {"the dropped icon goes before its flight", Cut::DroppedIconGoes, false, 1},
        {"the interface icon goes before landing", Cut::InterfaceIconGoes, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case in which the map goes leaves no manager behind, so the next one gets a new
        // object and a frame to start it.
        if (manager == nullptr) {
            manager = harness.scene().CreateObject("AdventureMapObjectsManager")
                          ->AddComponent<AdventureMapObjectsManager>();
            harness.Step();
        }
        int told = 0;
        auto callback = [&told] { ++told; };
        if (c.cut == Cut::ManagerInactive) {
            manager->gameObject().SetActive(false);
        }
        // Only this case needs a gain in front of the caller's. The other item name keeps the two
        // gains apart.
        if (c.cut == Cut::MapGoesWhileWaiting) {
            // A burst fills this frame first: the caller's icon waits.
            AdventureMapObjectsManager::TweenRewardInventory("xp", 1, {}, false, nullptr, 0);
        }
        const std::string item = c.cut == Cut::MapGoesWhileWaiting ? "coins" : "adv_wood";
        if (c.interface) {
            AdventureMapObjectsManager::TweenUIRewardInventory(item, c.units, {}, false, callback, 0);
        } else {
            AdventureMapObjectsManager::TweenRewardInventory(item, c.units, {}, false, callback, 0);
        }
        switch (c.cut) {
            case Cut::ManagerInactive:
                // Checked before any step: the refused flight runs the callback within the call
                // itself.
                EXPECT_EQ(told, 1) << "at once";
                // Made active again at once, since the cases after this use the same manager.
                manager->gameObject().SetActive(true);
                break;
            case Cut::MapGoesWhileWaiting:
                // The icon is still waiting, so a callback here would be too early; it has to come
                // from the map's going.
                EXPECT_EQ(told, 0);
                engine::Object::Destroy(&manager->gameObject());
                // Cleared by hand, because the clean-up below and the next case both use this
                // pointer to see whether a map exists.
                manager = nullptr;
                harness.Step();
                break;
            case Cut::DroppedIconGoes: {
                const auto icons = MapIcons();
                ASSERT_EQ(icons.size(), 1u);
                // Destroyed while still on the map, before an interface icon has been made that
                // could run the callback on landing.
                engine::Object::Destroy(&icons[0]->gameObject());
                harness.Step();
                break;
            }
            case Cut::InterfaceIconGoes: {
                const auto icons = UIIcons(*ui);
                ASSERT_EQ(icons.size(), 1u);
                // Destroyed in flight, so the landing that would otherwise run the callback never
                // comes.
                engine::Object::Destroy(&icons[0]->gameObject());
                harness.Step();
                break;
            }
        }
        EXPECT_EQ(told, 1) << "told once";
        // Four seconds would let anything left of the flight land, so a second call would have
        // shown itself by now.
        harness.StepSeconds(4.0);
        EXPECT_EQ(told, 1) << "and only once";
        // An icon dropped on the map may have gone over to the interface during those seconds, so
        // both places are emptied before the next case.
        for (auto* icon : UIIcons(*ui)) {
            engine::Object::Destroy(&icon->gameObject());
        }
        if (manager != nullptr) {
            for (auto* icon : MapIcons()) {
                engine::Object::Destroy(&icon->gameObject());
            }
        }
        harness.Step();
    }
}

// With a container set on the manager, icons coming from the map are placed in it and not directly
// on the canvas. The count text is looked at while the icon is on the ground, the size once it
// flies.
TEST_F(AdventureRewardFlights, ADroppedIconSaysItsCountAboveOneUnitAndFliesOnInTheMovingIconsLayerAtItsSize) {
    Adventures::AdventureUIManager* ui = AddInterface();
    engine::GameObject* layer = ui->canvasRectTransform->gameObject().CreateChild("MovingIcons");
    // Set before the first gain, so that both cases fly into the layer.
    manager->movingUIContainer = layer;
    engine::GameObject* cameraObject = harness.scene().CreateObject("AdventureCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<Adventures::AdventureCameraManager>();
    Adventures::AdventureCameraManager::Initialize(0.f, 0.f);
    AdventureMainManager::dropIconsCountByFrame = 1000;
    harness.Step();
    struct Case {
        int units;
        bool says;
    };
    // Twelve coins exceed the bound of 10 and one coin is a single unit, so either way there is
    // one icon to look at, once with a count above one and once without.
    for (const Case c : {Case{12, true}, Case{1, false}}) {
        SCOPED_TRACE(c.units);
        AdventureMapObjectsManager::TweenRewardInventory("coins", c.units, {0.5f, 0.f, 0.f}, false, nullptr, 0);
        const auto icons = MapIcons();
        ASSERT_EQ(icons.size(), 1u);
        const auto* text = icons[0]->gameObject().GetComponent<DropCountTextBehaviour>();
        // The text component is there for a single unit as well; only its visibility differs.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->visible(), c.says);
        if (c.says) {
            ASSERT_NE(text->text(), nullptr);
            EXPECT_EQ(text->text()->text(), "+12");
        }
        // Just past the fall and the rest, so the icon has left the ground but has not yet reached
        // the HUD.
        harness.StepSeconds(AdventureMovingObjectBehaviour::kDropSeconds + AdventureMovingObjectBehaviour::kRestSeconds +
                            0.2);
        EXPECT_TRUE(MapIcons().empty());
        std::vector<AdventureMovingUIAnimatedItem*> flying;
        for (engine::GameObject* child : layer->children()) {
            if (auto* icon = child->GetComponent<AdventureMovingUIAnimatedItem>(); icon != nullptr && !child->IsDestroyed()) {
                flying.push_back(icon);
            }
        }
        ASSERT_EQ(flying.size(), 1u) << "in the layer, not over the windows";
        // The layer is a child of the canvas, and UIIcons looks at direct children alone, so an
        // icon placed in the layer leaves this list empty.
        EXPECT_TRUE(UIIcons(*ui).empty());
        // The same measure as for a flight that starts on the interface, so an icon keeps one size
        // whichever way it came.
        const float side = 1080.f / Adventures::AdventureCameraManager::Singleton()->Size() * 0.35f;
        EXPECT_NEAR(engine::RectTransform::Of(flying[0]->gameObject())->sizeDelta().x, side, 0.01f)
            << "as large as its start";
        // Lets the icon land, because the next case expects to find exactly one in the layer.
        harness.StepSeconds(4.0);
    }
}

// The start rectangle is 200 wide in both cases. With withSize the icon copies that side, and
// without it the icon keeps kIconSide whatever the rectangle measures.
TEST_F(AdventureRewardFlights, AnUnsizedInterfaceIconTakesItsOwnSide) {
    Adventures::AdventureUIManager* ui = AddInterface();
    harness.Step();
    struct Case {
        bool withSize;
        float side;
    };
    for (const Case c : {Case{true, 200.f}, Case{false, AdventureMovingUIAnimatedItem::kIconSide}}) {
        SCOPED_TRACE(c.withSize);
        MovingUIBehaviour::Data data;
        data.name_id = "adv_wood";
        data.resourceCount = 1;
        data.withSize = c.withSize;
        // The manager's own spare rectangle, used again in each case, so its size is set anew
        // every time.
        engine::RectTransform* start = ui->temp();
        start->SetSizeDelta({200.f, 200.f});
        data.startRectTransform = start;
        AdventureMovingUIAnimatedItem* icon = AdventureMovingUIAnimatedItem::Create(ui->CanvasRoot());
        ASSERT_NE(icon, nullptr);
        // The data is moved into the icon, so the checks below go by the case and not by data.
        icon->Set(std::move(data));
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(icon->gameObject())->sizeDelta().x, c.side);
        engine::Object::Destroy(&icon->gameObject());
        harness.Step();
    }
}

TEST_F(AdventureRewardFlights, TheHudKeepsOnlyItsLatestCounterChanges) {
    Adventures::AdventureUIManager* ui = AddInterface();
    auto& hud = *ui->hudUI;
    // Ten more than the list keeps, so exactly ten have to fall out.
    const int total = static_cast<int>(Adventures::UIComponents::AdventureHUD::kValuesChangesKept) + 10;
    for (int i = 0; i < total; ++i) {
        // The loop index goes in as the delta and so marks each change: deltas 0 to 9 are dropped,
        // which leaves 10 in front and total - 1 at the back.
        hud.OnValuesChangedFromFlyingIcons("coins", true, i, 0);
    }
    ASSERT_EQ(hud.valuesChanges.size(), Adventures::UIComponents::AdventureHUD::kValuesChangesKept);
    EXPECT_EQ(hud.valuesChanges.front().deltaCount, 10) << "the oldest went";
    EXPECT_EQ(hud.valuesChanges.back().deltaCount, total - 1);
}

// An object handing out its state's rewards, as a paid object does.
const char* const kRewardMap = R"({
    "templates": [
        {"id": "crate", "type": 0, "state": "full",
         "states": {"full": {"sprite": "s_crate", "next": "empty",
                             "reward": [{"sname": "coins", "amount": 3}, {"sname": "adv_wood", "amount": 25},
                                        {"sname": "", "amount": 4}, {"sname": "adv_rope", "amount": -2}]},
                    "empty": {"sprite": "s_empty"}}},
        {"id": "sack", "type": 0, "state": "full",
         "states": {"full": {"sprite": "s_sack", "reward_type": "count_per_icon", "reward_count_per_icon": 4,
                             "reward": [{"sname": "adv_rope", "amount": 9}, {"sname": "xp", "amount": 2}]}}}],
    "objects": [
        {"id": "crate_1", "template": "crate", "position": [0.5, 0]},
        {"id": "sack_1", "template": "sack", "position": [-0.5, 0]}]})";

TEST_F(AdventureRewardFlights, AnObjectsHandOutFliesEveryRewardAsOneSequenceAndFillsTheBackpack) {
    Build(Json(kRewardMap));
    AdventureMainManager::dropIconsCountByFrame = 1000;
    // Read beforehand and compared as a difference, so the check does not depend on what the
    // profile already holds.
    const int coins = ProfileManager::coins();
    Adventures::AdventureObject* crate = Object("crate_1");
    ASSERT_NE(crate, nullptr);
    crate->GiveReward();
    // Three coins stay single with orders 0 to 2, and 25 wood, above the bound of 20, are one icon
    // with order 3. No icon carries a callback, as a hand-out passes none on.
    EXPECT_EQ(MapIconList(), (std::vector<Icon>{{"coins", 1, 0, false},
                                                {"coins", 1, 1, false},
                                                {"coins", 1, 2, false},
                                                {"adv_wood", 25, 3, false}}))
        << "the running order goes on from item to item";
    EXPECT_EQ(AdventureMapObjectsManager::activeInstancesInFrame, 0) << "the hand-out resets the counters";
    EXPECT_EQ(AdventureMapObjectsManager::activeInstanceUIElmInFrame, 0);
    EXPECT_EQ(ProfileManager::coins(), coins + 3);
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_wood"), 25);
    // The reward of -2 neither flies nor goes below zero in the backpack.
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_rope"), 0) << "a reward takes nothing";
    for (const auto* icon : MapIcons()) {
        // Compared exactly, since the start is meant to be the object's own position with no
        // offset.
        EXPECT_EQ(icon->params().start.x, crate->GetPosition().x);
    }

    // The crate's icons must be gone before the sack's are listed.
    for (auto* icon : MapIcons()) {
        engine::Object::Destroy(&icon->gameObject());
    }
    harness.Step();
    Object("sack_1")->GiveReward();
    // At 4 units per icon, 9 ropes are 4, 4 and 1, and 2 xp fit in one icon. The orders begin at 0
    // again, so the running number belongs to one hand-out.
    EXPECT_EQ(MapIconList(), (std::vector<Icon>{{"adv_rope", 4, 0, false},
                                                {"adv_rope", 4, 1, false},
                                                {"adv_rope", 1, 2, false},
                                                {"xp", 2, 3, false}}));
    // Exactly the sack's nine: the crate's -2 has left no debt to be taken off.
    EXPECT_EQ(Adventures::AdventureInventory::GetItemAmount("adv_rope"), 9);
}

}  // namespace rewardflighttest
