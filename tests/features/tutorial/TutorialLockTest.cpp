// The control lock and the pointer steps on the farm the client opens: taps
// go through the real hit tests to the HUD's buttons and the map's colliders.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/BoxCollider2D.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/farm/map/MapObjectBehaviour.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"
#include "tests/support/client/StubTutorial.h"

namespace {

// Whether each graphic takes taps and each map collider is on.
struct Taps {
    // Keyed by object address, so two snapshots are equal only if they hold the same objects as
    // well as the same flags. A graphic or collider created or destroyed in between makes them
    // differ even when no flag changed.
    std::map<const engine::Graphic*, bool> graphics;
    std::map<const engine::Collider2D*, bool> colliders;
    bool operator==(const Taps&) const = default;
};

// Walks the canvas for graphics and the player and static roots for colliders. Passing true takes
// in inactive children too, so a change to a hidden window's graphics also shows up when a test
// compares two snapshots.
Taps Snapshot() {
    Taps taps;
    for (engine::Graphic* g :
         UIManager::Singleton()->canvas->gameObject().GetComponentsInChildren<engine::Graphic>(true)) {
        taps.graphics[g] = g->raycastTarget();
    }
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    for (engine::GameObject* root : {manager->player_objects.Get(), manager->static_objects.Get()}) {
        for (engine::Collider2D* c : root->GetComponentsInChildren<engine::Collider2D>(true)) {
            taps.colliders[c] = c->enabled();
        }
    }
    return taps;
}

// Climbs from the hit object through its parents. The root itself counts as being under itself,
// and a null hit, meaning the tap met nothing, skips the loop and gives false.
bool IsUnder(const engine::GameObject* hit, const engine::GameObject& root) {
    for (; hit != nullptr; hit = hit->parent()) {
        if (hit == &root) {
            return true;
        }
    }
    return false;
}

// Opens the farm and waits for an idle HUD before each test. The tests then start a stub tutorial
// that keeps the lock, move the pointer or edit the lock's lists, and end the tutorial to see what
// the unlock gives back.
class TutorialLock : public testsupport::OpenFarmFixture {
public:
    TutorialLock() : OpenFarmFixture("tutorial-lock") {}

protected:
    void SetUp() override {
        OpenTheFarmOnTheStandIn();
        // A failed ASSERT inside the helper returns from the helper alone, so SetUp has to check
        // for it before it uses the UI.
        ASSERT_FALSE(HasFatalFailure());
        ui = UIManager::Singleton();
        // An open or queued window could cover the HUD, and Answers looks at the topmost hit, so
        // the buttons are not probed until the UI is idle.
        ASSERT_TRUE(StepUntil([&] { return ui->emptyAndNotShowing(); }));
        hud = ui->hudUI.Get();
        ASSERT_NE(hud, nullptr);
        shop = hud->shopButton.Get();
        quests = hud->questsButton.Get();
        ASSERT_TRUE(shop != nullptr && quests != nullptr);
    }
    void TearDown() override {
        // A test stopped by a failed ASSERT can leave its stub tutorial running with the lock
        // held, so it is ended here while the farm is still open.
        testsupport::StubTutorial::EndRunning();
        OpenFarmFixture::TearDown();
    }

    // A tap at the button's middle reaches the button.
    bool Answers(const engine::Button& button) {
        // The topmost hit may be a child of the button, such as its label or icon, hence the climb
        // through the parents instead of a plain comparison.
        return IsUnder(engine::EventSystem::RaycastTop(testsupport::CentreOf(button)), button.gameObject());
    }

    UIManager* ui = nullptr;
    HudUIBehaviour* hud = nullptr;
    engine::Button* shop = nullptr;
    engine::Button* quests = nullptr;
};

TEST_F(TutorialLock, OnlyThePointedButtonAnswersAndTheUnlockRestoresEveryTap) {
    ASSERT_TRUE(Answers(*shop) && Answers(*quests));
    // Taken before the lock, since this is the state the unlock has to reproduce.
    const Taps before = Snapshot();
    ASSERT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::NoType, {.keepLock = true}));
    EXPECT_FALSE(Answers(*shop)) << "a locked button ignores a tap";
    EXPECT_FALSE(Answers(*quests));
    engine::EventSystem::Click(testsupport::CentreOf(*shop));
    harness->Step(2);
    EXPECT_TRUE(ui->emptyAndNotShowing()) << "the tap opened nothing";

    TutorialManager::ShowArrowUI(engine::RectTransform::Of(shop->gameObject()));
    EXPECT_TRUE(Answers(*shop)) << "the target answers";
    EXPECT_FALSE(Answers(*quests)) << "nothing else does";
    TutorialManager::ShowArrowUI(engine::RectTransform::Of(quests->gameObject()));
    EXPECT_FALSE(Answers(*shop)) << "the next step takes the last target back";
    EXPECT_TRUE(Answers(*quests));
    TutorialManager::HideArrow();
    EXPECT_FALSE(Answers(*shop));
    EXPECT_FALSE(Answers(*quests)) << "after HideArrow none answers";

    // A second lock keeps what the first will give back.
    TutorialManager::controlsOn(false);
    // Ending the tutorial once releases the controls although they were locked twice: the locks
    // are not counted.
    testsupport::StubTutorial::EndRunning();
    EXPECT_FALSE(TutorialManager::IsControlsLocked());
    EXPECT_TRUE(Snapshot() == before) << "the unlock gives back exactly what was there";
    EXPECT_TRUE(Answers(*shop));
}

TEST_F(TutorialLock, ADeafGraphicStaysDeafAndAnEnabledOneStaysTappableForGood) {
    const auto graphics = shop->gameObject().GetComponentsInChildren<engine::Graphic>(true);
    ASSERT_FALSE(graphics.empty());
    engine::Graphic* deaf = graphics.front();
    // Switched off before the snapshot and the lock, so false is the state to be given back. An
    // unlock that simply turned every graphic on would fail here.
    deaf->SetRaycastTarget(false);
    const Taps before = Snapshot();
    ASSERT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::NoType, {.keepLock = true}));
    // Unlike a pointer target, which goes deaf again when the arrow moves or hides, a graphic
    // enabled this way stays tappable after HideArrow.
    TutorialManager::SetEnabledGraphic(quests->gameObject());
    EXPECT_TRUE(Answers(*quests)) << "tappable at once";
    TutorialManager::ShowArrowUI(engine::RectTransform::Of(quests->gameObject()));
    TutorialManager::HideArrow();
    EXPECT_TRUE(Answers(*quests)) << "and left alone by the pointer";
    testsupport::StubTutorial::EndRunning();
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_FALSE(deaf->raycastTarget()) << "deaf before the lock, deaf after";
}

// Guidance outside a tutorial points at map objects: the pointer leaves
// their colliders as it found them.
TEST_F(TutorialLock, WithoutALockThePointerLeavesCollidersAsItFoundThem) {
    const Taps before = Snapshot();
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    int shown = 0;
    for (MapObjectBehaviour* object : manager->player_objects->GetComponentsInChildren<MapObjectBehaviour>()) {
        // There is no HideArrow between objects, so each call also has to hand back the previous
        // target's colliders. The single HideArrow after the loop covers just the last one.
        TutorialManager::ShowArrowMap(&object->gameObject());
        ++shown;
    }
    // Without any object the snapshots would match trivially and the test would prove nothing.
    ASSERT_GT(shown, 0);
    TutorialManager::HideArrow();
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(TutorialLock, PointingAtAMapObjectEnablesItsCollidersButNotATapAreaOnGrass) {
    ASSERT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::NoType, {.keepLock = true}));
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    engine::BoxCollider2D* grassArea = nullptr;
    for (engine::GameObject* root : {manager->player_objects.Get(), manager->static_objects.Get()}) {
        for (engine::BoxCollider2D* box : root->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
            // The tap area's parent is what the arrow will point at, while the map object's
            // behaviour is looked up from the grandparent down. Either may be missing near the top
            // of the hierarchy.
            engine::GameObject* parent = box->gameObject().parent();
            engine::GameObject* grand = parent != nullptr ? parent->parent() : nullptr;
            const MapObjectBehaviour* object =
                grand != nullptr ? grand->GetComponentInChildren<MapObjectBehaviour>(true) : nullptr;
            if (box->gameObject().name() == "TapArea" && object != nullptr &&
                MapObjectsManager::IsOnGrass(object->bottomIndexes())) {
                grassArea = box;
                // Leaves the inner loop only. If both roots hold a match, the one under
                // static_objects replaces the one under player_objects.
                break;
            }
        }
    }
    if (grassArea == nullptr) {
        GTEST_SKIP() << "the default farm has no object with a tap area on grass";
    }
    // The parent cannot be null here, because a match required a behaviour found through the
    // grandparent.
    engine::GameObject& target = *grassArea->gameObject().parent();
    TutorialManager::ShowArrowMap(&target);
    EXPECT_FALSE(grassArea->enabled()) << "the tap area on grass stays off";
    TutorialManager::HideArrow();
    EXPECT_FALSE(grassArea->enabled());
}

TEST_F(TutorialLock, CollidersAddedDuringTheLockAreEnabledByTheUnlockAndOthersKeepTheirState) {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    std::vector<engine::PolygonCollider2D*> polygons =
        manager->player_objects->GetComponentsInChildren<engine::PolygonCollider2D>(true);
    ASSERT_GE(polygons.size(), 2u);
    engine::PolygonCollider2D* added = polygons[0];
    engine::PolygonCollider2D* removed = polygons[1];
    // Off before the lock starts, so the lock does not list it. That lets it stand in for a
    // collider that appears during the lock.
    added->SetEnabled(false);
    ASSERT_TRUE(testsupport::StubTutorial::Run(TutorialManager::TutorialType::NoType, {.keepLock = true}));
    EXPECT_FALSE(removed->enabled());
    EXPECT_EQ(TutorialManager::GetColliderIndex(added), -1) << "it was off: not the lock's";
    // Takes the game object, not the collider. Afterwards the collider has an index of 0 or more
    // in the lock's list, where -1 means not listed.
    TutorialManager::AddEnabledCollider(added->gameObject());
    EXPECT_GE(TutorialManager::GetColliderIndex(added), 0);
    TutorialManager::RemoveEnabledCollider(removed->gameObject());
    EXPECT_EQ(TutorialManager::GetColliderIndex(removed), -1);
    testsupport::StubTutorial::EndRunning();
    // The unlock enables what is on the list, not what was on earlier: this collider was off
    // before the lock and ends up on, while the removed one stays off.
    EXPECT_TRUE(added->enabled());
    EXPECT_FALSE(removed->enabled()) << "taken out: the unlock leaves it";
    EXPECT_EQ(TutorialManager::GetColliderIndex(added), -1) << "no lock, no list";
}

}  // namespace
