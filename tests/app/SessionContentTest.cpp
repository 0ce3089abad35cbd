// A play session over the default world, gone through where a player goes
// and by the taps a player makes: the HUD's windows, the farm's buildings
// and characters, the travels to a neighbour and to a trade island, the
// markets and the co-op. After each place, drawn once, the client's report
// of the pictures and texts it asked for and did not find is still empty;
// a name that turns up is reported with the place it turned up at. With
// FARM_SCREENSHOT set, each place's picture is kept beside its path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/coop/event/CoopEventUIBehaviour.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/GrassBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapPointerInput.h"
#include "src/farm/map/UnlockUIBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/DragDropElementUIBehaviour.h"
#include "src/farm/objects/RadialUIBehaviour.h"
#include "src/farm/storage/ShopUIBehaviour.h"
#include "src/features/orders/DirigibleBehaviour.h"
#include "src/features/orders/OrderBoardBehaviour.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersBehaviour.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/orders/VisitorBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/features/social/AvatarChangeIconUIBehaviour.h"
#include "src/features/social/SocialNeighborElementUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/features/trade/IslandContainerBehaviour.h"
#include "src/features/trade/IslandListElementUIBehaviour.h"
#include "src/features/trade/IslandListUIBehaviour.h"
#include "src/features/trade/IslandObjectBehaviour.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/OutmapAchievementsBehaviour.h"
#include "src/services/MissingContent.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/farm/objects/FarmTouches.h"
#include "tests/support/CoopMembership.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"

namespace {

// The session's tests share this fixture: it opens the farm, finds its windows and controls, and
// taps them through the engine's touch input. A place goes through the same path: a tap, a wait
// for a window at rest, Seen to draw it and compare the missing-content lists with the counts left
// by the place before, then CloseAll to clear the screen for the next tap. The counts are carried
// from place to place, so a missing name is charged to the first place drawn after it was
// recorded.
class SessionContent : public testsupport::OffscreenFarmFixture {
protected:
    SessionContent() : OffscreenFarmFixture("session-content") {}

    void SetUp() override {
        OffscreenFarmFixture::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it is asked for
        // here before the server and the windows are used.
        if (HasFatalFailure()) {
            return;
        }
        testsupport::StandInClient::Connect(server);
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(Quiet());
        // The first place sets the baseline: whatever the start itself failed to find is reported
        // under this name and not under the first window a test opens.
        Seen("the farm opened");
    }

    // The condition is true at once, so the wait ends on nothing but what StepUntilAnswered itself
    // requires. The result must be checked by the caller, or a wait that ran out goes unnoticed.
    bool Quiet() {
        return StepUntilAnswered([] { return true; });
    }

    // One finger down in a frame and up in the next, on a screen point.
    void TapAt(engine::Vector2 at) {
        // Press and release are fed in separate frames so that the client meets them as two states
        // of one finger. The frames stepped after the release let the tap's handlers run before
        // the caller looks at the result.
        engine::Input::FeedTouchDown(0, at);
        harness->Step();
        engine::Input::FeedTouchUp(0, at);
        harness->Step(2);
    }
    // The assertion leaves this function alone. A test that must stop on a hidden control wraps
    // the call in ASSERT_NO_FATAL_FAILURE; inside a lambda given to Visit the failure is recorded
    // and Visit goes on to look for a window.
    void Tap(const engine::Component& control) {
        ASSERT_TRUE(control.gameObject().activeInHierarchy()) << control.gameObject().name() << " is not shown";
        TapAt(testsupport::CentreOf(control));
    }
    // The camera still and close over the object; the screen point where a
    // touch finds it first.
    std::optional<engine::Vector2> PointOf(engine::GameObject& root) {
        // Movement left over from an earlier touch is ended first, since it could carry the camera
        // off the object during the frames stepped below and make the point found here stale.
        camera->StopMove();
        camera->ResetVelocity();
        camera->orthographicSize(camera->minOrthographicSize());
        const engine::Vector3 at = engine::Transform::Of(root)->position();
        // Only x and y come from the object; the camera keeps its own z.
        camera->position({at.x, at.y, camera->position().z});
        harness->Step(2);
        if (const std::optional<engine::Vector2> point = farmtouches::FirstTouchedPoint(*camera, root)) {
            return point;
        }
        // Reported without ending the test, because a function that returns a value cannot use a
        // fatal assertion. Callers get an empty optional and must not tap with it.
        ADD_FAILURE() << "no point of " << root.name() << " is touched first";
        return std::nullopt;
    }
    // When no point is found, PointOf has already recorded the failure and no touch is fed, so a
    // tap never lands on some other object by accident.
    void TapOnTheMap(engine::GameObject& root) {
        if (const std::optional<engine::Vector2> at = PointOf(root)) {
            TapAt(*at);
        }
    }
    // A finger pressed on one point, carried to another and lifted there.
    void DragTo(engine::Vector2 from, engine::Vector2 to) {
        engine::Input::FeedTouchDown(0, from);
        harness->Step(2);
        // Twelve moves, one a frame, along the straight line: s = 3 gives t = 0.25, a quarter of
        // the way, and s = 12 gives t = 1, so the finger stands exactly on the target before it is
        // lifted.
        for (int s = 1; s <= 12; ++s) {
            const float t = static_cast<float>(s) / 12.f;
            engine::Input::FeedTouchMove(0, from + (to - from) * t);
            harness->Step();
        }
        // The finger rests on the target for three frames, so the client has handled the last move
        // before the release arrives at the same point.
        harness->Step(3);
        engine::Input::FeedTouchUp(0, to);
        harness->Step(2);
    }

    // A window still sliding in or out does not count as shown, because its controls may not yet
    // be where a tap would be aimed. Null is accepted, so callers can pass a window that does not
    // exist yet.
    static bool Shown(const BaseUIBehaviour* window) {
        return window != nullptr && window->isActive() && !window->isInTransition();
    }
    // A window up and at rest, whichever queue (or none) showed it; the
    // HUD's notes, which close by themselves, are not windows.
    static BaseUIBehaviour* AnyWindowUp() {
        for (BaseUIBehaviour* window : engine::SceneManager::FindObjectsOfType<BaseUIBehaviour>(false)) {
            // The close button is what tells a window from a note here. It also means that a
            // window returned from this function had a close for Close to tap when it was found.
            if (Shown(window) && window->ShownCloseButton() != nullptr) {
                return window;
            }
        }
        return nullptr;
    }
    BaseUIBehaviour* WindowUp() {
        BaseUIBehaviour* window = nullptr;
        // The condition stores the window as it tests it, so the pointer is already set when the
        // wait succeeds. If the wait runs out, it stays null; the null is passed on to Opens,
        // which reports it with the place's name.
        StepUntil([&] { return (window = AnyWindowUp()) != nullptr; }, 600);
        return window;
    }
    // Failures are recorded without being fatal and the answer is returned, so Visit can skip the
    // drawing of a window that did not open and still clear the screen. Other callers wrap it in
    // ASSERT_TRUE to stop there.
    bool Opens(const BaseUIBehaviour* window, const std::string& place) {
        if (window == nullptr) {
            ADD_FAILURE() << place << ": no window opened";
            return false;
        }
        const bool shown = StepUntil([&] { return Shown(window); }, 900);
        EXPECT_TRUE(shown) << place << ": " << window->gameObject().name() << " did not open";
        return shown;
    }
    // The window closed by its own close, as the player closes it.
    void Close(BaseUIBehaviour& window) {
        // The button is asked for at the moment of closing, so the tap goes to the one the window
        // shows now.
        engine::Button* close = window.ShownCloseButton();
        ASSERT_NE(close, nullptr) << window.gameObject().name() << " has no close";
        ASSERT_NO_FATAL_FAILURE(Tap(*close));
        // Waits for the window to become inactive, not just to start closing; otherwise
        // AnyWindowUp or the next tap could run in the middle of its transition.
        ASSERT_TRUE(StepUntil([&] { return !window.isActive(); })) << window.gameObject().name() << " stayed open";
        harness->Step(2);
    }
    // Every window still up closed.
    void CloseAll() {
        // Six rounds bound the loop, so windows that keep reopening end in a failure and not in an
        // endless test. The last round must find the screen empty: five windows closed one after
        // another pass, a sixth closed one falls through to the failure below.
        for (int i = 0; i < 6; ++i) {
            // These frames come before the look, giving a window queued behind the one just closed
            // time to appear and come to rest.
            harness->Step(10);
            BaseUIBehaviour* window = AnyWindowUp();
            if (window == nullptr) {
                return;
            }
            ASSERT_NO_FATAL_FAILURE(Close(*window));
        }
        ADD_FAILURE() << "windows keep coming up";
    }

    // The place drawn once; what it asked for and the world lacks, reported
    // with its name.
    void Seen(const std::string& place) {
        // The frames let the place settle and ask for its content before it is drawn.
        harness->Step(20);
        // The capture is taken whether or not the picture is kept, so the check covers the same
        // drawing with and without FARM_SCREENSHOT.
        const std::vector<std::uint8_t> frame = view->Capture();
        if (const char* keep = std::getenv("FARM_SCREENSHOT")) {
            // The name is built from the test, a running number and the place, so pictures sort in
            // the order of the session and a place seen twice does not overwrite itself. The
            // blanks, commas and apostrophes become underscores: "the shop's crops tab" ends as
            // "the_shop_s_crops_tab".
            std::string file = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                               std::to_string(++placesSeen) + "-" + place + ".png";
            std::replace_if(file.begin(), file.end(), [](char c) { return c == ' ' || c == ',' || c == '\''; }, '_');
            // Only the folder of the variable's path is used; its file name is left for other
            // pictures.
            engine::Screenshot::WritePng(std::filesystem::path(keep).parent_path() / file, kWidth, kHeight, frame);
        }
        // Lists the names from an index on. With two names known from earlier places and three in
        // the list now, it starts at index 2 and prints just the third.
        const auto since = [](const std::vector<std::string>& names, std::size_t from) {
            std::string out;
            for (std::size_t i = from; i < names.size(); ++i) {
                out += "\n  " + names[i];
            }
            return out;
        };
        const auto& pictures = MissingContent::Pictures();
        const auto& texts = MissingContent::Texts();
        // Compared with the count at the place before, not with zero, so one missing picture fails
        // one place and not all those after it. This relies on the lists growing at the end and
        // not being cleared during a test.
        EXPECT_EQ(pictures.size(), picturesSeen) << "pictures missing at " << place << ":" << since(pictures, picturesSeen);
        EXPECT_EQ(texts.size(), textsSeen) << "texts missing at " << place << ":" << since(texts, textsSeen);
        // Moved on even after a failure, which is what keeps a name from being reported again at
        // the next place.
        picturesSeen = pictures.size();
        textsSeen = texts.size();
    }
    // Opened by the tap, drawn, closed.
    void Visit(const std::string& place, const std::function<void()>& tap, BaseUIBehaviour* window = nullptr) {
        SCOPED_TRACE(place);
        tap();
        // Without a window given, whichever window comes up first is taken. A test names the
        // window when the tap must lead to that one and another could appear before it.
        if (window == nullptr) {
            window = WindowUp();
        }
        if (Opens(window, place)) {
            Seen(place);
        }
        // Run even when nothing opened as expected, so a stray window does not cover the next
        // place's control.
        CloseAll();
        // The farm is drawn again after the close, so content asked for while the window was
        // leaving is charged to this place and not to the next one.
        Seen(place + ", closed");
    }

    // The neighbours' window opened from the HUD, a neighbour's visit
    // button, the farm and its market stand, and home by the home button.
    void VisitANeighbour(bool virtualOne) {
        const std::string who = virtualOne ? "the tutorial's neighbour" : "a neighbour";
        SCOPED_TRACE(who);
        ASSERT_NO_FATAL_FAILURE(Tap(*hud->socialButton));
        ASSERT_TRUE(Opens(ui->socialUI.Get(), "the neighbours"));
        ASSERT_TRUE(Quiet());
        Seen("the neighbours");
        SocialUIBehaviour* social = SocialUIBehaviour::Current();
        ASSERT_NE(social, nullptr);
        // The window may open on another tab, and the list is read from the neighbours' tab, so
        // the tab is tapped only when it is not already selected.
        if (social->selectedTab() != SocialUIBehaviour::SelectedTab::Neighbors) {
            ASSERT_NO_FATAL_FAILURE(Tap(*social->neighborsButton));
            ASSERT_TRUE(Quiet());
            harness->Step(10);
        }
        SocialNeighborElementUIBehaviour* row = nullptr;
        ScrollRectUIBehaviour* list = social->neighboursScrollRect.Get();
        ASSERT_NE(list, nullptr);
        // The list's rows come from a pool, so a row counts only when it is shown, has a visible
        // visit button and holds a user. The uid test is compared with virtualOne: true selects
        // the virtual neighbour's row, false the first row of anyone else. The loop ends at the
        // first match.
        for (int i = 0; i < list->poolSize() && row == nullptr; ++i) {
            auto* shown = dynamic_cast<SocialNeighborElementUIBehaviour*>(list->GetElement(i));
            if (shown != nullptr && shown->gameObject().activeInHierarchy() && shown->visitButton &&
                shown->visitButton->gameObject().activeInHierarchy() && shown->userData() &&
                (shown->userData()->uid() == WWWManager::VIRTUAL_NEIGHBOR_UID) == virtualOne) {
                row = shown;
            }
        }
        ASSERT_NE(row, nullptr) << who << " to visit";
        ASSERT_NO_FATAL_FAILURE(Tap(*row->visitButton));
        MainManager* main = MainManager::Singleton();
        const auto settled = [&](bool away) {
            return StepUntil(
                [&] {
                    // All three must hold: the visiting state has reached the side asked for,
                    // nothing is loading, and the visit's own run is over. The state alone could
                    // already have changed while the farm is still being built.
                    return (main->visiting != MainManager::Visiting::None) == away && !main->isLoading &&
                           !main->isVisitRunning();
                },
                6000);
        };
        ASSERT_TRUE(settled(true)) << "the visit arrives";
        harness->Step(40);
        // Windows that came up on arrival are closed first, as they would lie over the stand
        // tapped next.
        CloseAll();
        Seen(who + "'s farm");
        MapObjectsManager* theirs = MapObjectsManager::Singleton();
        ASSERT_TRUE(theirs->marketStandBehaviour) << "the neighbour's market stand";
        Visit(who + "'s market stand", [&] { TapOnTheMap(RootOf(*theirs->marketStandBehaviour)); });
        ASSERT_NO_FATAL_FAILURE(Tap(*hud->homeButton));
        ASSERT_TRUE(settled(false)) << "home again";
        harness->Step(40);
        CloseAll();
        Seen("home from " + who);
    }

    static MapObjectBehaviour* Object(const std::string& key) { return farmtouches::Object(key); }
    static engine::GameObject& RootOf(engine::Component& object) {
        if (auto* base = object.gameObject().GetComponent<BaseMapObjectBehaviour>()) {
            return base->gameObject();
        }
        return object.gameObject();
    }

    // Borrowed from the client and filled in by SetUp; the fixture does not own or free them.
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    // How many names each missing-content list held when the last place was checked; Seen alone
    // moves them.
    std::size_t picturesSeen = 0;
    std::size_t textsSeen = 0;
    // Counts the pictures kept, so it advances only when FARM_SCREENSHOT is set.
    int placesSeen = 0;
};

TEST_F(SessionContent, TheHudsWindowsAndTheStorages) {
    ShopUIBehaviour* shop = ShopUIBehaviour::Registered();
    ASSERT_NE(shop, nullptr);
    {
        SCOPED_TRACE("the shop");
        ASSERT_NO_FATAL_FAILURE(Tap(*hud->shopButton));
        BaseUIBehaviour* window = WindowUp();
        ASSERT_TRUE(Opens(window, "the shop"));
        for (const auto& [button, name] :
             {std::pair{shop->cropsButton, "crops"}, std::pair{shop->treesButton, "trees"},
              std::pair{shop->animalsButton, "animals"}, std::pair{shop->productionButton, "production"},
              std::pair{shop->decorationsButton, "decorations"},
              std::pair{shop->rareAnimalsBuildingsButton, "animal houses"},
              std::pair{shop->consumablesButton, "resources"}}) {
            // A tab that this world does not show is passed over without failing, so the list may
            // name more tabs than the shop has up.
            if (!button || !button->gameObject().activeInHierarchy()) {
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(Tap(*button));
            harness->Step(30);
            Seen(std::string("the shop's ") + name + " tab");
        }
        ASSERT_NO_FATAL_FAILURE(CloseAll());
    }
    for (const char* key : {"i_barn", "i_silo"}) {
        MapObjectBehaviour* storage = Object(key);
        ASSERT_NE(storage, nullptr) << key;
        Visit(key, [&] { TapOnTheMap(storage->baseMapObjectBehaviour->gameObject()); });
    }
    Visit("the inventory", [&] { Tap(*hud->inventoryButton); });
    Visit("the quests", [&] { Tap(*hud->questsButton); });
    Visit("the level's window", [&] { Tap(*hud->xpButton); });
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    ASSERT_TRUE(objects->achievements);
    Visit("the achievements", [&] { TapOnTheMap(RootOf(*objects->achievements)); });
    Visit("the settings", [&] { Tap(*hud->settingsButton); });
    ASSERT_TRUE(hud->userAvatarButton && hud->userAvatarButton->button);
    Visit("the avatar", [&] { Tap(*hud->userAvatarButton->button); });
}

TEST_F(SessionContent, TheFarmsBuildingsAndCharacters) {
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    MapObjectBehaviour* bakery = Object("m1008");
    ASSERT_NE(bakery, nullptr);
    // Its first tap collects the bread the world's bakery holds ready.
    TapOnTheMap(bakery->baseMapObjectBehaviour->gameObject());
    // The collection is answered before the bakery is tapped again, so the second tap meets an
    // empty shelf and opens the window.
    ASSERT_TRUE(Quiet());
    Seen("the bakery's bread collected");
    Visit("the bakery", [&] { TapOnTheMap(bakery->baseMapObjectBehaviour->gameObject()); });
    ASSERT_TRUE(objects->orderBoardBehaviour);
    Visit("the order board", [&] { TapOnTheMap(RootOf(*objects->orderBoardBehaviour)); });
    ASSERT_TRUE(objects->truckBehaviour);
    // The truck's tap opens the board too.
    Visit("the truck", [&] { TapOnTheMap(RootOf(*objects->truckBehaviour)); });
    ASSERT_TRUE(objects->dirigible);
    Visit("the airship", [&] { TapOnTheMap(RootOf(*objects->dirigible)); });
    ASSERT_TRUE(objects->shipOrdersBehaviour);
    {
        SCOPED_TRACE("the pier");
        // The world's pier stands locked: its tap offers the unlock, whose
        // button opens it.
        TapOnTheMap(RootOf(*objects->shipOrdersBehaviour));
        BaseUIBehaviour* window = ui->unlockUI.Get();
        ASSERT_TRUE(Opens(window, "the pier's unlock"));
        Seen("the pier's unlock");
        UnlockUIBehaviour* unlock = window->gameObject().GetComponent<UnlockUIBehaviour>();
        ASSERT_TRUE(unlock != nullptr && unlock->unlockButton() != nullptr);
        ASSERT_NO_FATAL_FAILURE(Tap(*unlock->unlockButton()));
        // Unlocking alone is not enough for the next tap: the pier's data must have arrived, its
        // ship must exist, and the ship must have finished moving, or the window would be opened
        // on a pier still half set up.
        ASSERT_TRUE(StepUntil([] {
            return ShipOrdersBehaviour::m_IsUnlocked() && ShipOrdersBehaviour::isDataInited() &&
                   ShipBehaviour::Current() != nullptr && !ShipBehaviour::isOnTransition();
        }, 3000)) << "the pier opens and its ship stands";
        ASSERT_TRUE(Quiet());
        CloseAll();
        Seen("the pier opened");
        // The pier's tap shows its ship and the ship's orders.
        Visit("the pier and its ship", [&] { TapOnTheMap(RootOf(*objects->shipOrdersBehaviour)); });
    }
    // A land zone offered, and one not offered yet.
    for (const bool offered : {true, false}) {
        // One pass looks for a zone whose canUnlock is true, the next for one where it is false.
        // Zones without a map object are skipped, because the tap is aimed through that object's
        // root.
        GrassBehaviour* zone = nullptr;
        for (GrassBehaviour* grass : engine::SceneManager::FindObjectsOfType<GrassBehaviour>(false)) {
            const MapObjectBehaviour* own = grass->mapObjectBehaviour.Get();
            if (own != nullptr && own->baseMapObjectBehaviour && grass->canUnlock() == offered) {
                zone = grass;
                break;
            }
        }
        ASSERT_NE(zone, nullptr) << offered;
        engine::GameObject& root = zone->mapObjectBehaviour->baseMapObjectBehaviour->gameObject();
        Visit(offered ? "a land zone offered" : "a land zone not offered yet", [&] {
            farmtouches::LookAt(*camera, *harness, *zone->mapObjectBehaviour);
            const std::optional<engine::Vector2> at = farmtouches::ClearScreenPoint(*camera, root);
            ASSERT_TRUE(at.has_value());
            TapAt(*at);
        });
    }
    ASSERT_TRUE(objects->balloonSeller && objects->balloonSeller->gameObject().activeInHierarchy())
        << "the balloon seller stands on the farm";
    Visit("the balloon seller", [&] { TapOnTheMap(RootOf(*objects->balloonSeller)); });
    {
        // The world's withered apple tree: its menu offers the axe, which
        // the player drags onto it.
        SCOPED_TRACE("a withered tree");
        MapObjectBehaviour* tree = Object("m1041");
        ASSERT_NE(tree, nullptr);
        engine::GameObject& root = tree->baseMapObjectBehaviour->gameObject();
        TapOnTheMap(root);
        RadialUIBehaviour* menu = hud->radialUIBehaviour.Get();
        ASSERT_NE(menu, nullptr);
        DragDropElementUIBehaviour* axe = nullptr;
        // The menu fills after the tap, so the element is looked up again on each try and kept
        // once it is both present and visible.
        ASSERT_TRUE(StepUntil([&] { return (axe = menu->GetElementByNameId("recipe_axe")) != nullptr &&
                                           axe->gameObject().activeInHierarchy(); }, 300))
            << "the menu offers the axe";
        Seen("a withered tree's menu");
        // The tree's point is found before the axe's centre is read, because PointOf places the
        // camera and steps frames. Read the other way round, the axe's position could be out of
        // date when the drag starts.
        const std::optional<engine::Vector2> on = PointOf(root);
        ASSERT_TRUE(on.has_value());
        DragTo(testsupport::CentreOf(*axe), *on);
        // The request reaching the server is the proof that the drop was taken; a drag that missed
        // the tree would send none.
        ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("Tree/remove").empty(); }, 600)) << "the tree was not chopped";
        harness->Step(10);
        Seen("a withered tree chopped");
        ASSERT_TRUE(Quiet());
        harness->Step(60);
        Seen("the tree's wood taken in");
        MapObjectBehaviour* barn = Object("i_barn");
        ASSERT_NE(barn, nullptr);
        Visit("the barn with the wood", [&] { TapOnTheMap(barn->baseMapObjectBehaviour->gameObject()); });
    }
    // Visitors come in their own time, hence the longest wait of the session. One still walking or
    // without a deal to offer is not accepted, since its tap would not show the offer.
    VisitorBehaviour* visitor = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (VisitorBehaviour* v : engine::SceneManager::FindObjectsOfType<VisitorBehaviour>(false)) {
                if (v->currentState() == VisitorBehaviour::State::Idle && v->canDeal()) {
                    visitor = v;
                }
            }
            return visitor != nullptr;
        },
        12000))
        << "a visitor stands with an offer";
    Visit("a visitor", [&] { TapOnTheMap(RootOf(*visitor)); });
}

TEST_F(SessionContent, TheMarketsANeighbourAndATradeIsland) {
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    ASSERT_TRUE(objects->newspaperKiosk);
    Visit("the newspaper", [&] { TapOnTheMap(objects->newspaperKiosk->gameObject()); });
    ASSERT_TRUE(objects->marketStandBehaviour);
    Visit("the market stand", [&] { TapOnTheMap(RootOf(*objects->marketStandBehaviour)); });

    // The tutorial's neighbour, whose farm the client makes itself, and a
    // player's.
    ASSERT_NO_FATAL_FAILURE(VisitANeighbour(true));
    // Starts from the player's own farm again, which the first visit guarantees by waiting for the
    // way home to end.
    ASSERT_NO_FATAL_FAILURE(VisitANeighbour(false));

    {
        SCOPED_TRACE("a trade island");
        // The island dictionary is dereferenced and changed just below, so its data must be there
        // first, and the change must come before the harbour is tapped.
        ASSERT_TRUE(StepUntil([] { return TreasureIslandBehaviour::isTreasureInited(); }));
        // Greeted already: the greeting's lesson is a lesson's business.
        for (auto& [id, island] : *TreasureIslandBehaviour::islandDict()) {
            island->greetingsShowTime = 1800000000;
        }
        ASSERT_TRUE(objects->islandHarbour);
        TapOnTheMap(objects->islandHarbour->gameObject());
        ASSERT_TRUE(Opens(ui->islandListUI.Get(), "the islands"));
        Seen("the islands");
        IslandListUIBehaviour* chart = IslandListUIBehaviour::Current();
        ASSERT_NE(chart, nullptr);
        IslandListElementUIBehaviour* first = nullptr;
        for (const auto& row : chart->m_Elements) {
            // Keeps the first unlocked island of the chart; rows without data are passed over.
            if (row && row->data() != nullptr && row->data()->isUnlocked && first == nullptr) {
                first = row.Get();
            }
        }
        ASSERT_NE(first, nullptr) << "an island is open";
        ASSERT_NO_FATAL_FAILURE(Tap(*first->nodeButton));
        ASSERT_TRUE(StepUntil(
            [&] {
                // The arrival is checked against the tapped row's own data, so landing on another
                // island does not pass. The curtain must be gone as well, or the next picture
                // would show it and not the island.
                return IslandContainerBehaviour::currentIslandData == first->data() &&
                       camera->cameraLocation == CameraManager::CameraLocation::Island &&
                       !IslandContainerBehaviour::isTravelling() && !ui->curtainVisit->isActive();
            },
            6000))
            << "the island's tap sails there";
        harness->Step(40);
        ASSERT_NO_FATAL_FAILURE(CloseAll());
        Seen("the trade island");
        IslandContainerBehaviour* container = IslandContainerBehaviour::Singleton();
        ASSERT_NE(container, nullptr);
        ASSERT_NE(container->marketStand.Get(), nullptr);
        Visit("the island's market",
              [&] { TapOnTheMap(container->marketStand->baseMapObjectBehaviour->gameObject()); },
              ui->islandMarketUI.Get());
        ASSERT_NO_FATAL_FAILURE(Tap(*hud->homeButtonAtIsland));
        // Both halves are needed: right after the tap the journey may not have begun, so
        // isTravelling is false while the camera still stands at the island.
        ASSERT_TRUE(StepUntil([&] { return !IslandContainerBehaviour::isTravelling() &&
                                           camera->cameraLocation != CameraManager::CameraLocation::Island; }, 6000))
            << "home from the island";
        harness->Step(40);
        Seen("home from the island");
    }
}

TEST_F(SessionContent, TheCoopItsChatAndItsEvent) {
    // Joined only when the world's player has no co-op yet, so an existing membership is left as
    // it is.
    if (!CoopHouseBehaviour::data->HasCoop()) {
        coop_test::Join(7, {"100003"}, "owner");
    }
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    ASSERT_TRUE(objects->coopHouseBehaviour);
    {
        SCOPED_TRACE("the co-op");
        TapOnTheMap(RootOf(*objects->coopHouseBehaviour));
        BaseUIBehaviour* window = WindowUp();
        ASSERT_TRUE(Opens(window, "the co-op"));
        Seen("the co-op");
        // The tabs belong to the window of a player with a co-op. If that window has no current
        // instance, the window drawn above is all that is checked here.
        if (CoopUnlockedUIBehaviour* coop = CoopUnlockedUIBehaviour::Current()) {
            for (const auto& [button, name] :
                 {std::pair{coop->myCoopButton, "my co-op"}, std::pair{coop->requestsButton, "requests"},
                  std::pair{coop->inboxButton, "inbox"}, std::pair{coop->searchButton, "search"},
                  std::pair{coop->createButton, "create"}, std::pair{coop->trophiesButton, "trophies"}}) {
                if (!button || !button->gameObject().activeInHierarchy()) {
                    continue;
                }
                ASSERT_NO_FATAL_FAILURE(Tap(*button));
                ASSERT_TRUE(Quiet());
                harness->Step(30);
                Seen(std::string("the co-op's ") + name + " tab");
            }
        }
        ASSERT_NO_FATAL_FAILURE(CloseAll());
    }
    ASSERT_TRUE(StepUntil([&] { return hud->coopChatButton && hud->coopChatButton->gameObject().activeInHierarchy(); }))
        << "the chat button shows";
    {
        SCOPED_TRACE("the chat");
        ASSERT_NO_FATAL_FAILURE(Tap(*hud->coopChatButton));
        CoopChatUIBehaviour* chat = ui->coopChatUIBehaviour.Get();
        ASSERT_NE(chat, nullptr);
        // The chat is reached through its own behaviour, and its window pointer is tested before
        // it is used, since it may be unset while the chat is still opening.
        ASSERT_TRUE(StepUntil([&] { return chat->baseUI && Shown(chat->baseUI.Get()); }, 900));
        Seen("the co-op's chat");
        ASSERT_NO_FATAL_FAILURE(Close(*chat->baseUI));
    }
    ASSERT_TRUE(objects->coopEventBehaviour);
    {
        SCOPED_TRACE("the co-op's event");
        TapOnTheMap(RootOf(*objects->coopEventBehaviour));
        ASSERT_TRUE(StepUntil([] {
            const CoopEventUIBehaviour* event = CoopEventUIBehaviour::Current();
            return event != nullptr && Shown(event->baseUI.Get());
        }, 900)) << "the pier opens the event";
        // Read again outside the wait, which has just shown it to be present, so the tabs can use
        // it without a null check.
        CoopEventUIBehaviour* event = CoopEventUIBehaviour::Current();
        Seen("the co-op's event");
        for (const auto& [button, name] :
             {std::pair{event->tasksTabButton, "tasks"}, std::pair{event->derbyTabButton, "race"},
              std::pair{event->milestoneRewardsTabButton, "milestones"},
              std::pair{event->leagueStatusTabButton, "league"}}) {
            if (!button || !button->gameObject().activeInHierarchy()) {
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(Tap(*button));
            ASSERT_TRUE(Quiet());
            harness->Step(30);
            Seen(std::string("the event's ") + name + " tab");
        }
        ASSERT_NO_FATAL_FAILURE(CloseAll());
    }
}

// A player one experience short of the next level.
class SessionLevelUp : public SessionContent {
protected:
    void SetUp() override {
        // Set before the farm is opened, so the client starts with this amount: with 119 in hand,
        // a single point more reaches the level at 120.
        server.SetPlayerItem("100001", "exp", 119);
        SessionContent::SetUp();
    }
};

TEST_F(SessionLevelUp, TheLevelsWindow) {
    // The level's window is handed to Visit by name, so the wait is for that one and not for
    // whichever window the collected product might bring up first.
    MapObjectBehaviour* mill = Object("building_feed_mill_1");
    ASSERT_NE(mill, nullptr);
    // The feed mill's finished product collected by a tap brings the level.
    Visit("the level-up", [&] { TapOnTheMap(mill->baseMapObjectBehaviour->gameObject()); }, ui->levelUpUI->gameObject().GetComponent<BaseUIBehaviour>());
}

}  // namespace
