// The market stand's guidance and the newspaper's lesson on the farm the
// client opens against the stand-in's default world: each started from its
// trigger (a quest task's help, the level check) and played by taps through
// the real input on the stand, its slots, the goods chooser's rows and
// buttons and the newspaper's kiosk, up to its end as the engine and the
// stand-in see it; and the pointer on a stand slot, drawn off-screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider2D.h"
#include "engine/scene/Physics2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/map/MapPointerInput.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/features/quests/TaskEntity.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandRightUIBehaviour.h"
#include "src/features/tutorial/TutorialArrowUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/features/tutorial/TutorialUIBehaviour.h"
#include "src/net/WWWRequestManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/InputRangeUIBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"
#include "src/ui/ScrollRectUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/features/tutorial/TutorialTestSteps.h"
#include "tests/support/OffscreenFarmFixture.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

using Type = TutorialManager::TutorialType;
using Side = TutorialArrowUIBehaviour::Side;
using Tab = MarketStandRightUIBehaviour::SelectedTab;

using tutorialtests::kUid;
// The world's task whose help teaches the stand.
constexpr const char* kStandTaskId = "9001";

// Builds a task that need not exist in the world's quests. Only the four fields below are set and
// the rest keep the defaults of Info, so the guidance sees just the kind, the target, the count
// and whether it is a group's task.
TaskEntity MarketTask(const std::string& kind, const std::string& target, int count, bool group = false) {
    TaskEntity::Info info;
    info.type = kind;
    info.string_value = target;
    info.int_value = count;
    info.isGroup = group;
    return TaskEntity(std::move(info));
}

// The world's quest task of that id.
std::optional<TaskEntity> WorldTask(const std::string& id) {
    for (const QuestsManager::QuestPtr& quest : QuestsManager::mainScrollRectQuests) {
        // A null quest yields an empty list and is passed over. Because one branch is a temporary,
        // the whole expression is a temporary vector, which the range-for keeps alive for the
        // loop; the match is therefore returned as a copy and not by reference.
        for (const TaskEntity& task : quest ? quest->tasks : std::vector<TaskEntity>{}) {
            if (task.info().name_id == id) {
                return task;
            }
        }
    }
    // No quest carries the id, which may also mean that the quests have not arrived yet; the
    // screenshot test steps frames until this is no longer the answer.
    return std::nullopt;
}

// An active window can still be moving in or out, so being active is not enough: taps are aimed at
// the centre of a control, and the tests wait for this before they work out such a point.
bool Shown(const engine::Ref<BaseUIBehaviour>& window) {
    return window && window->isActive() && !window->isInTransition();
}

// Plays the farm the way a finger does: every tap goes through the input and
// the hit tests of the interface and the map.
class MarketTutorialsBase {
protected:
    // Only the reference is stored here. It names the very object being built, seen as its other
    // base, and both test classes list their farm fixture first so that it is constructed before
    // this part.
    explicit MarketTutorialsBase(testsupport::OpenFarmFixture& fixture) : fixture_(fixture) {}

    // Fills the raw pointers below from the loaded scene, so the farm has to be open first. A
    // failed ASSERT leaves this method alone and not its caller, hence the HasFatalFailure check
    // that follows the call in MarketTutorials::SetUp.
    void Find() {
        ui = UIManager::Singleton();
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        arrow = hud->tutorialArrowUI.Get();
        window = hud->tutorialUI.Get();
        camera = CameraManager::Singleton();
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(window, nullptr);
        MapObjectsManager* map = MapObjectsManager::Singleton();
        ASSERT_NE(map->marketStandBehaviour.Get(), nullptr);
        // The pointer's target is compared with this object by address, so it has to be the map
        // object's own game object and not that of the stand's behaviour.
        stand = &map->marketStandBehaviour->baseMapObjectBehaviour->gameObject();
    }

    // Presses and lifts finger 0 at a screen point. Each half gets a frame of its own, so the
    // client sees a press and then a release; fed into one frame, the two could not be told apart
    // as steps of a tap. Every tap therefore moves the game on by two frames.
    void TapAt(engine::Vector2 at) {
        engine::Input::FeedTouchDown(0, at);
        Harness().Step();
        engine::Input::FeedTouchUp(0, at);
        Harness().Step();
    }
    void Tap(const engine::Component& control) { TapAt(testsupport::CentreOf(control)); }

    // A point of the object's tap areas that the map hands to the object.
    void TapOnTheMap(engine::GameObject& object) {
        // The screen point worked out below holds only while the camera stands still, and the tap
        // needs two more frames after it.
        ASSERT_TRUE(fixture_.StepUntil([&] { return !camera->isMoving(); }));
        const auto owns = [&object](engine::GameObject* hit) {
            // The map may answer with a child of the object, so the walk goes up through the
            // parents until it meets the object. A null hit skips the loop and counts as not
            // owned.
            for (engine::GameObject* at = hit; at != nullptr; at = at->parent()) {
                if (at == &object) return true;
            }
            return false;
        };
        for (engine::Collider2D* area : object.GetComponentsInChildren<engine::Collider2D>(true)) {
            const engine::Bounds bounds = area->bounds();
            // Tries up to 25 points for each area, the middle first and none on the edge. For
            // bounds that start at x 10 and are 4 wide, the columns tried are 12, 11.2, 12.8, 10.6
            // and 13.4.
            for (float fx : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                for (float fy : {0.5f, 0.3f, 0.7f, 0.15f, 0.85f}) {
                    const engine::Vector2 world{bounds.min().x + bounds.size.x * fx,
                                                bounds.min().y + bounds.size.y * fy};
                    const auto hits = engine::Physics2D::OverlapPointAll(world);
                    // The bounds are only a box around the area, so the point must also lie in its
                    // real shape. Just the front hit is asked about, because something lying over
                    // the object would take the tap instead; the empty check has to come before
                    // front() is read.
                    if (area->OverlapPoint(world) && !hits.empty() &&
                        owns(MapPointerInput::ClickObjectOf(hits.front()->gameObject()))) {
                        const engine::Vector3 screen = camera->camera()->WorldToScreenPoint({world.x, world.y, 0.f});
                        TapAt({screen.x, screen.y});
                        return;
                    }
                }
            }
        }
        // Reached only when no point of any area belongs to the object, for example when others
        // cover it wholly; the test then fails here with the object's name and no tap is sent.
        FAIL() << object.name() << " has no tap area of its own";
    }

    // Ground well away from the stand, where a finger meets nothing it owns.
    void TapBesideTheStand() {
        ASSERT_TRUE(fixture_.StepUntil([&] { return !camera->isMoving(); }));
        // A copy of the position, so the shift of 7 to the left and 3 down in world units moves
        // the tap point and leaves the stand where it is.
        engine::Vector3 at = engine::Transform::Of(*stand)->position();
        at.x -= 7.f;
        at.y -= 3.f;
        const engine::Vector3 screen = camera->camera()->WorldToScreenPoint(at);
        TapAt({screen.x, screen.y});
    }

    // Steps frames until the pointer is visible and aimed at exactly this object. Both are needed:
    // a hidden pointer may still hold an earlier target. It returns the outcome without asserting,
    // so that callers can add their own message.
    bool PointsAt(const engine::GameObject& target) {
        return fixture_.StepUntil([&] { return arrow->isActive() && arrow->target.Get() == &target; });
    }
    // The pointer stands on that side of its target, turned towards it.
    bool FromSide(Side side) const {
        const float z = engine::Transform::Of(arrow->gameObject())->eulerAngles().z;
        const float want = TutorialArrowUIBehaviour::Angle(side);
        // The remainder brings the difference into the range from -180 to 180, so angles on either
        // side of a full turn still match: 359.5 against 0 gives -0.5 and passes, where a plain
        // subtraction would give 359.5 and fail.
        return std::fabs(std::remainder(z - want, 360.f)) < 1.f;
    }

    // Waits for both signs of a running tutorial to go, the coroutine and the flag. It suits only
    // guidance that was seen running before: where nothing had started yet it would be true at
    // once.
    bool Ended() {
        return fixture_.StepUntil([] { return !TutorialManager::TutorialCoroutine() && !TutorialManager::isTutorial(); });
    }
    // The stand's guidance stores nothing: no settings record goes out.
    bool SavedNothing(testserver::TestServer& server) { return server.RequestsTo("flag:save_settings").empty(); }

    // Call this only once the stand window is current, as the result is dereferenced straight
    // away. The same holds for Chooser() and its window.
    MarketStandLeftUIBehaviour& StandWindow() const { return *MarketStandLeftUIBehaviour::Current(); }
    // Slots count from zero, so Slot(2) is the third one, as in the NarrowThirdSlot row.
    MarketStandLeftElementUIBehaviour& Slot(int number) const {
        return *StandWindow().rows().at(static_cast<std::size_t>(number));
    }
    MarketStandRightUIBehaviour& Chooser() const { return *MarketStandRightUIBehaviour::Current(); }
    // The goods row the pointer ends on, once it shows those goods: the row
    // the list binds to the goods' place in it, scrolled into view.
    MarketStandRightElementUIBehaviour* PointedGoods(MarketStandRightUIBehaviour& chooser, const std::string& name_id) {
        const auto& names = chooser.mainScrollRectNameIds();
        const auto at = std::find(names.begin(), names.end(), name_id);
        // Goods missing from the list end the search without stepping a frame; the callers turn
        // the null into a failure.
        if (at == names.end()) {
            return nullptr;
        }
        const int index = static_cast<int>(at - names.begin());
        MarketStandRightElementUIBehaviour* row = nullptr;
        const bool shown = fixture_.StepUntil([&] {
            // The row is fetched anew on each frame, since a list that scrolls can bind another
            // row object to this place. The cast gives null while there is no row of this type,
            // and the checks after it rely on the null test coming first.
            row = dynamic_cast<MarketStandRightElementUIBehaviour*>(chooser.mainScrollRect->GetElementByRealNumber(index));
            return row != nullptr && row->name_id == name_id && arrow->isActive() &&
                   arrow->target.Get() == &row->gameObject();
        });
        // After a timeout the variable may still hold a row that failed one of the other checks,
        // so it is handed out only on success.
        return shown ? row : nullptr;
    }

    // Goods on the first `count` slots, straight through the stand.
    static void FillSlots(int count) {
        MarketStandBehaviour* model = MapObjectsManager::Singleton()->marketStandBehaviour.Get();
        for (int slot = 0; slot < count; ++slot) {
            // Slots are taken from 0 upwards, one wheat each: a count of 2 fills slots 0 and 1 and
            // leaves slot 2 as the first free one. The slot number is printed if an order is
            // refused.
            ASSERT_TRUE(model->PlaceOrder(slot, MainManager::Item("material_wheat", 1), 2, false)) << slot;
        }
    }

    // The stand tapped on the map, its window open and at rest.
    void OpenTheStandByTap() {
        ASSERT_TRUE(PointsAt(*stand)) << "the pointer is on the stand first";
        TapOnTheMap(*stand);
        ASSERT_TRUE(fixture_.StepUntil([&] { return Shown(ui->marketStandLeftUI); }));
    }

    // Borrowed pointers into the scene, null until Find() has run; nothing here owns or deletes
    // them.
    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    TutorialArrowUIBehaviour* arrow = nullptr;
    TutorialUIBehaviour* window = nullptr;
    CameraManager* camera = nullptr;
    engine::GameObject* stand = nullptr;

private:
    // Each test class owns its harness through its own fixture, so this shared part reaches it by
    // a virtual call. It must not be called from the constructor, where the override is not in
    // place yet.
    virtual testsupport::FrameHarness& Harness() = 0;
    testsupport::OpenFarmFixture& fixture_;
};

// Joins the opened farm with the finger-like helpers. Tests get the harness, the server and
// StepUntil from the fixture, and the taps and window lookups from the other base.
class MarketTutorials : public testsupport::OpenFarmFixture, public MarketTutorialsBase {
protected:
    MarketTutorials() : OpenFarmFixture("market-tutorials"), MarketTutorialsBase(static_cast<testsupport::OpenFarmFixture&>(*this)) {}

    void SetUp() override {
        // The wheat is given on the server's side before the farm opens, so the player the client
        // loads already holds goods to sell.
        server.SetPlayerItem(kUid, "material_wheat", 25);
        OpenTheFarmOnTheStandIn();
        // A fatal failure inside a helper returns only from that helper; without this check Find()
        // would go on to look through a farm that did not open.
        if (HasFatalFailure()) {
            return;
        }
        Find();
        if (HasFatalFailure()) {
            return;
        }
        // The requests of the start must be over before the record is cleared, or a late one would
        // be counted among those the test itself causes.
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
        ASSERT_FALSE(TutorialManager::TutorialCoroutine()) << "the world's lessons are all seen";
        server.ClearRequests();
    }

private:
    testsupport::FrameHarness& Harness() override { return *harness; }
};

// --- the stand's guidance, from the world's task -----------------------------------------------

struct StandRow {
    // One way of laying out the stand. In every row pointedSlot equals filledSlots, because the
    // filled slots start at 0 and the guidance picks the first free one. The two sides depend on
    // the width: for the first slot, 1700 puts the pointer on its right and 1920 on its left.
    const char* name;
    float safeAreaWidth;
    int filledSlots;
    int pointedSlot;
    Side slotSide;
    Side plusSide;
    // Lets the test library print the row's name in a failure message in place of the raw bytes of
    // the struct.
    friend void PrintTo(const StandRow& row, std::ostream* os) { *os << row.name; }
};

class StandGuidance : public MarketTutorials, public ::testing::WithParamInterface<StandRow> {};

TEST_P(StandGuidance, LeadsFromTheStandThroughASlotTheGoodsAndThePriceToTheSale) {
    const StandRow& row = GetParam();
    // Set before the guidance starts, since the sides on which the pointer stands are chosen from
    // this width.
    ui->safeAreaWidth = row.safeAreaWidth;
    FillSlots(row.filledSlots);
    harness->Step();
    const std::optional<TaskEntity> task = WorldTask(kStandTaskId);
    ASSERT_TRUE(task.has_value()) << "the world's quest teaches the stand";
    EXPECT_EQ(task->info().type, std::optional<std::string>("put_up_for_sale"));
    // Drops what FillSlots has sent so far, so that the sale looked for at the end is not one of
    // the orders that prepared the stand.
    server.ClearRequests();

    TutorialManager::ShowHelp(*task);
    // The guidance does not have to be running when ShowHelp returns, so its start is awaited
    // before its type is read.
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isTutorial(); }));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::MarketStandTutorial);
    OpenTheStandByTap();

    MarketStandLeftElementUIBehaviour& slot = Slot(row.pointedSlot);
    ASSERT_TRUE(PointsAt(slot.gameObject()));
    EXPECT_TRUE(FromSide(row.slotSide));
    Tap(*slot.m_MainButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandRightUI); }));
    MarketStandRightUIBehaviour& chooser = Chooser();
    EXPECT_EQ(chooser.slotNumber(), row.pointedSlot);
    // The world's task leads to the first non-empty tab and its first row, unlike the tasks built
    // by MarketTask for wheat, which lead to the tab and the row of that good.
    EXPECT_EQ(chooser.selectedTab(), MarketStandRightUIBehaviour::nonEmptyTab());

    ScrollRectElementUIBehaviour* first = chooser.mainScrollRect->firstElementOnPage();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->realNumber(), 0) << "the list's first row";
    ASSERT_TRUE(PointsAt(first->gameObject()));
    EXPECT_TRUE(FromSide(Side::Left));
    Tap(*first);
    ASSERT_TRUE(StepUntil([&] { return chooser.selectedElement() != nullptr; }));

    InputRangeUIBehaviour& price = *chooser.coinsInputRangeUI;
    engine::Button& plus = *price.incButton;
    ASSERT_TRUE(PointsAt(plus.gameObject()));
    EXPECT_TRUE(FromSide(row.plusSide));
    // Without room to rise, the tap below could not show that the pointer waits for the highest
    // price.
    ASSERT_LT(price.inputValue(), price.max()) << "the price starts below its highest";
    // Below the highest price the pointer stays on the "+".
    Tap(plus);
    harness->Step(3);
    EXPECT_TRUE(arrow->target.Get() == &plus.gameObject());
    // The button stops taking taps at the highest price, which ends the loop. The guard limits it
    // to 200 taps, or 400 frames, so a price that never gets there fails the next check and does
    // not hang the test.
    for (int guard = 0; guard < 200 && plus.interactable(); ++guard) {
        Tap(plus);
    }
    EXPECT_EQ(price.inputValue(), price.max());

    engine::Button& sell = *chooser.sellButton;
    ASSERT_TRUE(PointsAt(sell.gameObject()));
    EXPECT_TRUE(FromSide(Side::Right));
    Tap(sell);
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(StepUntil([&] { return !server.RequestsTo("Market/add_product").empty(); })) << "the goods went up";
    EXPECT_TRUE(StepUntil([&] { return Shown(ui->marketStandLeftUI); })) << "back at the stand";
    // A check that something did not happen needs time in which it could have: ten more frames let
    // a late save go out before the record is read.
    harness->Step(10);
    EXPECT_TRUE(SavedNothing(server));
}

// The lambda turns each row's name into the last part of the test's name, such as NarrowFirstSlot,
// so the names must differ and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, StandGuidance,
    ::testing::Values(StandRow{"NarrowFirstSlot", 1700.f, 0, 0, Side::Right, Side::Top},
                      StandRow{"NarrowThirdSlot", 1700.f, 2, 2, Side::Left, Side::Top},
                      StandRow{"WideFirstSlot", 1920.f, 0, 0, Side::Left, Side::Right}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketTutorials, AFullStandEndsTheGuidanceOnceItsWindowOpens) {
    // Orders on slots 0 to 3 leave no free slot to point at, so the guidance has nothing left to
    // teach after the stand itself.
    FillSlots(4);
    harness->Step();
    TutorialManager::ShowHelp(*WorldTask(kStandTaskId));
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isTutorial(); }));
    OpenTheStandByTap();
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(arrow->isActive()) << "no pointer is left behind";
    EXPECT_TRUE(Shown(ui->marketStandLeftUI)) << "the stand window stays open for the player";
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    EXPECT_FALSE(ui->errorUI->activeSelf());
}

// --- the guidance for a chosen good -----------------------------------------------------------

enum class Play { TapElsewhere, TapPointedSlot, TapAnotherSlot };

// What the player does and how far it gets them. For TapElsewhere the last field is not read, as
// that case returns before any slot is tapped.
struct GoodRow {
    const char* name;
    Play play;
    bool reachesTheGoods;
    friend void PrintTo(const GoodRow& row, std::ostream* os) { *os << row.name; }
};

class ChosenGoodGuidance : public MarketTutorials, public ::testing::WithParamInterface<GoodRow> {};

TEST_P(ChosenGoodGuidance, PointsOnlyWhereThePlayerFollows) {
    const GoodRow& row = GetParam();
    TutorialManager::ShowHelp(MarketTask("put_up_for_sale", "material_wheat", 2));
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isTutorial(); }));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::MarketStandTutorial);
    ASSERT_TRUE(PointsAt(*stand));

    if (row.play == Play::TapElsewhere) {
        TapBesideTheStand();
        ASSERT_TRUE(Ended());
        EXPECT_FALSE(arrow->isActive());
        // Thirty frames give a stand window that was opened by mistake the time to appear before
        // it is checked.
        harness->Step(30);
        EXPECT_FALSE(ui->marketStandLeftUI->isActive());
        EXPECT_FALSE(ui->marketStandLeftUI->ignoreTutorial);
        return;
    }
    OpenTheStandByTap();
    ASSERT_TRUE(PointsAt(Slot(0).gameObject()));
    // Slot 0 is the pointed one because this test fills none; slot 1 is just as free, so its tap
    // differs only in not following the pointer.
    const int tapped = row.play == Play::TapPointedSlot ? 0 : 1;
    Tap(*Slot(tapped).m_MainButton);
    if (!row.reachesTheGoods) {
        // Only the pointed slot took taps under the lock: the other one's
        // tap ends the guidance, and the next one opens its goods chooser.
        ASSERT_TRUE(Ended());
        EXPECT_FALSE(arrow->isActive());
        // Beyond the hidden pointer, neither the window's own exemption flag nor the lock on the
        // controls may outlive the guidance, whichever way it ended.
        EXPECT_FALSE(ui->marketStandLeftUI->ignoreTutorial);
        EXPECT_FALSE(TutorialManager::IsControlsLocked());
        Tap(*Slot(tapped).m_MainButton);
        ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandRightUI); }));
        EXPECT_EQ(Chooser().slotNumber(), tapped);
        EXPECT_FALSE(TutorialManager::TutorialCoroutine());
        return;
    }
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandRightUI); }));
    MarketStandRightUIBehaviour& chooser = Chooser();
    EXPECT_EQ(chooser.slotNumber(), tapped);
    EXPECT_EQ(chooser.selectedTab(), MarketStandRightUIBehaviour::GetTab("material_wheat")) << "the wheat's tab";
    MarketStandRightElementUIBehaviour* wheat = PointedGoods(chooser, "material_wheat");
    ASSERT_NE(wheat, nullptr) << "the pointer is on the wheat's row";
    EXPECT_TRUE(FromSide(Side::Left));
    Tap(*wheat);
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(arrow->isActive());
    ASSERT_NE(chooser.selectedElement(), nullptr);
    EXPECT_EQ(chooser.selectedElement()->name_id, "material_wheat") << "the row took the tap";
    EXPECT_FALSE(ui->marketStandRightUI->ignoreTutorial);
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    // Free again: the sale goes on by the player's own taps.
    Tap(*chooser.sellButton);
    EXPECT_TRUE(StepUntil([&] { return !server.RequestsTo("Market/add_product").empty(); }));
    EXPECT_TRUE(SavedNothing(server));
}

INSTANTIATE_TEST_SUITE_P(Tutorial, ChosenGoodGuidance,
                         ::testing::Values(GoodRow{"AFirstTapElsewhereEndsIt", Play::TapElsewhere, false},
                                           GoodRow{"ThePointedSlotLeadsToTheGood", Play::TapPointedSlot, true},
                                           GoodRow{"AnotherSlotEndsItAfterItsTap", Play::TapAnotherSlot, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A group's task names no single good: its tab is chosen and nothing is
// scrolled to or pointed at. The task guidance hands in single goods only,
// so the group's case comes from the builder itself.
TEST_F(MarketTutorials, AGroupTaskChoosesItsTabAndEndsWithoutPointing) {
    // Goes past ShowHelp and starts the built guidance directly, yet the later steps are the same
    // as in the other tests: stand, slot, chooser.
    TutorialManager::StartTutorial(TutorialManager::MarketStandShowButton(MarketTask("put_up_for_sale", "agro", 2, true), "agro"));
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isTutorial(); }));
    OpenTheStandByTap();
    ASSERT_TRUE(PointsAt(Slot(0).gameObject()));
    Tap(*Slot(0).m_MainButton);
    // Being active is enough here, with no wait for the window to come to rest, because no control
    // in it is tapped afterwards.
    ASSERT_TRUE(StepUntil([&] { return ui->marketStandRightUI->isActive(); }));
    ASSERT_TRUE(Ended());
    // Read after the end of the guidance, by which time the tab for the group has been chosen.
    EXPECT_EQ(Chooser().selectedTab(), Tab::Silo);
    harness->Step(10);
    EXPECT_FALSE(arrow->isActive());
    EXPECT_TRUE(SavedNothing(server));
}

// --- the guidance outside the queue -----------------------------------------------------------

struct GroupRow {
    const char* name;
    bool followed;
    friend void PrintTo(const GroupRow& row, std::ostream* os) { *os << row.name; }
};

class GroupGuidance : public MarketTutorials, public ::testing::WithParamInterface<GroupRow> {};

// A group's task of goods the player holds: the HUD's pointer leads to the
// stand, a slot and the good's row without locking anything, and goes at
// the first touch that does not follow it.
TEST_P(GroupGuidance, LeadsWithoutTheLockUntilATouchGoesElsewhere) {
    // The same task as in ChosenGoodGuidance except for the group flag, which alone moves it out
    // of the tutorial queue.
    TutorialManager::ShowHelp(MarketTask("put_up_for_sale", "material_wheat", 2, true));
    ASSERT_TRUE(PointsAt(*stand));
    // No tutorial runs here, so the test follows the pointer throughout: it waits on PointsAt for
    // the start and on the arrow going inactive for the end, where Ended() would be true from the
    // first frame.
    EXPECT_FALSE(TutorialManager::isTutorial());
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    if (!GetParam().followed) {
        TapBesideTheStand();
        EXPECT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
        harness->Step(30);
        EXPECT_FALSE(ui->marketStandLeftUI->isActive());
        return;
    }
    TapOnTheMap(*stand);
    // Slot(0) is evaluated before PointsAt steps any frame, so the two frames of the tap must
    // already have made the stand window current.
    ASSERT_TRUE(PointsAt(Slot(0).gameObject()));
    Tap(*Slot(0).m_MainButton);
    ASSERT_TRUE(StepUntil([&] { return Shown(ui->marketStandRightUI); }));
    MarketStandRightUIBehaviour& chooser = Chooser();
    EXPECT_EQ(chooser.selectedTab(), MarketStandRightUIBehaviour::GetTab("material_wheat"));
    MarketStandRightElementUIBehaviour* wheat = PointedGoods(chooser, "material_wheat");
    ASSERT_NE(wheat, nullptr) << "the pointer is on the wheat's row";
    Tap(*wheat);
    EXPECT_TRUE(StepUntil([&] { return !arrow->isActive(); }));
    ASSERT_NE(chooser.selectedElement(), nullptr);
    EXPECT_EQ(chooser.selectedElement()->name_id, "material_wheat");
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

INSTANTIATE_TEST_SUITE_P(Tutorial, GroupGuidance,
                         ::testing::Values(GroupRow{"Followed", true}, GroupRow{"TouchedElsewhere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the newspaper ------------------------------------------------------------------------------

TEST_F(MarketTutorials, TheNewspaperWaitsForTheLoadingThenShowsItsKioskUntilItOpens) {
    MainManager& main = *MainManager::Singleton();
    // The world's player has seen all lessons, so the flag is taken back to make this one due
    // again.
    MainManager::myUserInfo->newspaper_tutorial = false;
    // The test holds the loading state by hand and decides when it ends; it has to be set before
    // the level check, so that the lesson starts while the farm still counts as loading.
    main.isLoading = true;
    TutorialManager::TryStartTutorialsOnLevelUp();
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isTutorial(); }));
    EXPECT_EQ(TutorialManager::currentTutorialType(), Type::NewspaperTutorial);
    const BaseUIBehaviour& text = *window->baseUI;
    // Three seconds would outlast the short pause that comes after the loading, so the silence
    // here shows that the pause has not begun to run.
    harness->StepSeconds(3);
    EXPECT_FALSE(text.isActive()) << "nothing is said while the farm loads";

    main.isLoading = false;
    // Half a second after the loading there must still be no text. Then 0.2 seconds more pass and
    // StepUntil waits for the window, so the pause is held to be longer than 0.5 seconds while its
    // exact end is left open.
    harness->StepSeconds(0.5);
    EXPECT_FALSE(text.isActive()) << "a pause follows the loading";
    harness->StepSeconds(0.2);
    ASSERT_TRUE(StepUntil([&] { return text.isActive() && !text.isInTransition(); }));
    EXPECT_EQ(window->descriptionText->text(), LocalizationManager::GetText("TUTORIAL_NEWSPAPER_WINDOW_TEXT"));
    // A window at rest may still not take a tap on its back button, so that is awaited separately;
    // an early tap would be lost and the text would stay.
    ASSERT_TRUE(StepUntil([&] { return tutorialtests::TakesABackTap(*window); }));
    Tap(*text.backButton);
    ASSERT_TRUE(StepUntil([&] { return !text.isActive(); }));

    engine::GameObject* kiosk = MapObjectsManager::Singleton()->FindChild("outmap_newspaper");
    ASSERT_NE(kiosk, nullptr);
    ASSERT_TRUE(PointsAt(*kiosk));
    // The pointer aims at the child, while the tap areas are sought in the whole object above it.
    // TapOnTheMap accepts a hit on anything below this root, and a kiosk without a parent serves
    // as its own root.
    engine::GameObject& root = kiosk->parent() != nullptr ? *kiosk->parent() : *kiosk;
    TapOnTheMap(root);
    ASSERT_TRUE(StepUntil([&] { return ui->newspaperUI->isActive(); }));
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(arrow->isActive());
    EXPECT_TRUE(MainManager::myUserInfo->newspaper_tutorial);
    ASSERT_TRUE(StepUntil([&] { return !server.RequestsTo("flag:save_settings").empty(); }));
    // The latest save is the one that counts. A missing parameter becomes an empty text, in which
    // the search finds nothing, so the check fails cleanly and no empty optional is read.
    EXPECT_NE(server.RequestsTo("flag:save_settings").back().Param("settings").value_or("").find(
                  "\"newspaper_tutorial\":true"),
              std::string::npos);

    // Seen: the next level check hands nothing in.
    TutorialManager::TryStartTutorialsOnLevelUp();
    // Gives a lesson started by mistake time to show up before its absence is checked.
    harness->StepSeconds(3);
    EXPECT_FALSE(TutorialManager::TutorialCoroutine());
}

// --- the pointer on a stand slot, drawn -------------------------------------------------------

class MarketTutorialScreenshot : public testsupport::OffscreenFarmFixture, public MarketTutorialsBase {
protected:
    // The drawn farm's fixture is itself an OpenFarmFixture, so the helpers work on it unchanged
    // through that base.
    MarketTutorialScreenshot() : OffscreenFarmFixture("market-tutorial-screenshot"), MarketTutorialsBase(static_cast<testsupport::OpenFarmFixture&>(*this)) {}

    void SetUp() override {
        server.SetPlayerItem(kUid, "material_wheat", 25);
        OffscreenFarmFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The client is connected in a step of its own after the farm has been set up, so the
        // quests may come in later; the test therefore waits until WorldTask finds its task.
        testsupport::StandInClient::Connect(server);
        Find();
        ASSERT_TRUE(StepUntil([] { return WWWRequestManager::Singleton().listActiveRequests.empty(); }));
    }

private:
    testsupport::FrameHarness& Harness() override { return *harness; }
};

TEST_F(MarketTutorialScreenshot, ThePointerStandsBesideAFreeSlot) {
    // Takes slot 0, which makes slot 1 the first free one and the one to be pointed at.
    FillSlots(1);
    ASSERT_TRUE(StepUntil([] { return WorldTask(kStandTaskId).has_value(); }));
    TutorialManager::ShowHelp(*WorldTask(kStandTaskId));
    ASSERT_TRUE(StepUntil([] { return TutorialManager::isTutorial(); }));
    OpenTheStandByTap();
    MarketStandLeftElementUIBehaviour& slot = Slot(1);
    ASSERT_TRUE(PointsAt(slot.gameObject()));
    // Leaves the pointer and the window half a second to settle before the picture is taken.
    harness->StepSeconds(0.5);

    const std::vector<std::uint8_t> pointed = view->Capture();
    view->Keep(pointed, "tutorial-market-stand.png");
    // The same frame without the pointer: what differs is the pointer, and
    // it stands left of the slot.
    arrow->alpha(0.f);
    // No frame is stepped between the two captures, so nothing else can move on and the pointer's
    // alpha is the only thing that changes. It is restored right after.
    const std::vector<std::uint8_t> bare = view->Capture();
    arrow->alpha(1.f);
    // The x of the first corner serves as the slot's left edge and is compared directly with pixel
    // columns of the captured picture.
    const auto corners = engine::RectTransform::Of(slot.gameObject())->GetWorldCorners();
    int differing = 0;
    int leftOfSlot = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const testsupport::Rgb a = testsupport::OffscreenView::At(pointed, x, y);
            const testsupport::Rgb b = testsupport::OffscreenView::At(bare, x, y);
            // One differing colour channel is enough to count the pixel, so soft edges of the
            // pointer are counted too.
            if (a.r != b.r || a.g != b.g || a.b != b.b) {
                ++differing;
                leftOfSlot += static_cast<float>(x) < corners[0].x ? 1 : 0;
            }
        }
    }
    // The minimum keeps a few stray pixels from passing for a pointer. Two equal pictures give 0
    // and fail here.
    EXPECT_GT(differing, 300) << "the pointer is drawn";
    // More than half of the changed pixels must lie left of the slot: of 1000, at least 501. The
    // rest may overlap it, so the pointer's tip can reach into the slot.
    EXPECT_GT(leftOfSlot, differing / 2) << "on the slot's left";
}

}  // namespace
