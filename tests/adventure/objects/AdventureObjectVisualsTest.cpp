// How an adventure object shows itself, on the map's registry as the island
// builds it and drawn off-screen: fades on the frame clock, the tap area that
// follows them, bounds and work positions, a mirrored object, fence lines in
// the fog's cells, the bomb's highlight, the swaying tree mesh and the idle
// character.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Material.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PolygonCollider2D.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/objects/AdventureObjectInactiveCharacter.h"
#include "src/adventure/objects/AdventureTreeShader.h"
#include "src/adventure/travel/AdventureBundleManager.h"
#include "tests/adventure/map/AdventureMapObjectsTestScene.h"
#include "tests/support/OffscreenFrame.h"
#include "tests/support/TempFolder.h"

namespace {

using Adventures::AdventureMapObjectsManager;
using Adventures::AdventureObject;
using adventuretest::IndexPictures;
using adventuretest::Json;
using adventuretest::Solid;
using testsupport::OffscreenFrame;
using testsupport::Rgb;

// The three fences share one template and differ in id, position and rotation, which the linking
// test relies on. The trader's "anim_trader" is left out of the pictures indexed in SetUp, so that
// object has to manage without a picture. A state with no "next", such as "idle" or "stump", is a
// last state.
const char* const kMap = R"({
    "templates": [
        {"id": "bush", "type": 0, "state": "ripe", "on_unlock": {"fire_events": [["found", "berries"]]},
         "states": {"ripe": {"sprite": "pic_bush", "next": "bare"}, "bare": {"sprite": "pic_bare"}}},
        {"id": "palm", "type": 1, "character_animation": "axe", "state": "tall",
         "states": {"tall": {"sprite": "pic_tall", "energy": 3, "next": "stump"}, "stump": {"sprite": "pic_bush"}}},
        {"id": "shaped", "type": 0, "state": "a", "states": {"a": {"sprite": "pic_shaped"}}},
        {"id": "path", "type": 6, "tap_ignore": true, "state": "laid", "states": {"laid": {"sprite": "pic_bush"}}},
        {"id": "fisher", "type": 9, "state": "idle", "states": {"idle": {"sprite": "pic_tall"}}},
        {"id": "fence", "type": 6, "state": "up", "states": {"up": {"sprite": "pic_fence"}}},
        {"id": "oak", "type": 6, "shader": "SG_Tree", "state": "leafy", "states": {"leafy": {"sprite": "pic_oak"}}},
        {"id": "trader", "type": 7, "state": "idle", "states": {"idle": {"sprite": "anim_trader"}}}],
    "objects": [{"id": "bush_1", "template": "bush", "position": [0.5, 0]},
                {"id": "bush_2", "template": "bush", "position": [2.5, 0], "rotation": true},
                {"id": "palm_1", "template": "palm", "position": [-1.5, 0.5]},
                {"id": "shaped_1", "template": "shaped", "position": [-2.5, -1]},
                {"id": "path_1", "template": "path", "position": [1.5, -1.5]},
                {"id": "fisher_1", "template": "fisher", "position": [-0.5, -2]},
                {"id": "fence_left_1", "template": "fence", "position": [0, 2.25]},
                {"id": "fence_right_1", "template": "fence", "position": [1, 0.75], "rotation": true},
                {"id": "fence_1", "template": "fence", "position": [-2, 2.25]},
                {"id": "oak_1", "template": "oak", "position": [-4, 0.75]},
                {"id": "trader_1", "template": "trader", "position": [2, -2]}]})";

// Each test gets a newly built map, so alphas, states and fired events do not carry over from one
// test to the next. Tests that need other prefabs or templates change the manager and call Build
// again.
class AdventureObjectVisuals : public adventuretest::AdventureMapScene {
protected:
    // The pictures, their records and the tree template are in place before Build, so the objects
    // find them from the moment they are made.
    void SetUp() override {
        AdventureMapScene::SetUp();
        using Manager = Adventures::AdventureBundleManager;
        Manager::AssetData shaped;
        // A triangle entered twice in the record. Two paths tell the record's outline apart from
        // the single rectangle that a plain picture gives.
        Manager::ColliderData outline;
        outline.points = {{-0.5f, 0.f}, {0.5f, 0.f}, {0.f, 1.f}};
        shaped.collider = {outline, outline};
        Manager::AssetData fence;
        // The line falls from upper left to lower right, 1.5 wide and 0.75 high like the fence
        // picture itself. For the fence at (0, 2.25) it runs from (-0.75, 2.625) to (0.75, 1.875).
        fence.extraPoints = {{-0.75f, 0.375f}, {0.75f, -0.375f}};
        // The two numbers given to Solid are a width and height in units, so the bare bush is 1 by
        // 0.5 and the oak 2 by 3. The tests below work out bounds, mesh scale and sample points
        // from these sizes.
        IndexPictures({Solid("pic_bush", {220, 40, 40}), Solid("pic_bare", 1.f, 0.5f, {120, 90, 60}),
                       Solid("pic_tall", 1.f, 2.f, {40, 40, 220}), Solid("pic_shaped", {200, 200, 40}),
                       Solid("pic_fence", 1.5f, 0.75f, {140, 95, 50}), Solid("pic_oak", 2.f, 3.f, {40, 170, 60})},
                      {{"pic_shaped", shaped}, {"pic_fence", fence}});
        // As the island's scene sets the registry up.
        manager->prefabTreeShader = Adventures::AdventureTreeShader::Template();
        Build(Json(kMap));
    }
};

TEST_F(AdventureObjectVisuals, FadesRunOnTheFrameClockAndTheTapAreaFollowsThem) {
    struct Case {
        const char* name;
        float from;
        bool fadeIn;
        float to;
        float delay;
        float speed;
        // Seconds after the delay when the alpha has not yet arrived, and when it has.
        float notYet;
        // Each pair brackets the expected arrival by 0.05 s on both sides, which is more than one
        // frame of 1/32 s, so rounding to whole frames cannot upset the result.
        float done;
    };
    // Fading in covers two units of alpha a second: 0 to 1 takes 0.5 s and 0 to 0.5 takes 0.25 s.
    // Fading out goes at the speed asked for, so 1 to 0 takes 0.5 s at speed 2 and 1 s at speed 1.
    // The speed of 0 in the first two rows is not used, as FadeIn takes none.
    const Case cases[] = {
        {"in, half a second after its wait", 0.f, true, 1.f, 0.3f, 0.f, 0.45f, 0.55f},
        {"in to the fog's edge", 0.f, true, 0.5f, 0.2f, 0.f, 0.2f, 0.3f},
        {"out at two a second", 1.f, false, 0.f, 0.1f, 2.f, 0.45f, 0.55f},
        {"out at one a second", 1.f, false, 0.f, 0.1f, 1.f, 0.95f, 1.05f},
    };
    AdventureObject* bush = Object("bush_1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With no delay the alpha is set within the call, so each case starts from a known value
        // whatever the one before it left behind.
        bush->FadeIn(c.from, 0.f);
        ASSERT_FLOAT_EQ(bush->mainSpriteRenderer()->alpha(), c.from);
        if (c.fadeIn) {
            bush->FadeIn(c.to, c.delay);
        } else {
            bush->FadeOut(c.to, c.delay, c.speed);
        }
        // lastAlpha holds the target of the newest request, not the alpha now on screen, so it
        // already differs from the renderer's alpha while the fade waits.
        EXPECT_FLOAT_EQ(bush->lastAlpha, c.to) << "asked for at once";
        // The wait counts first and the fade after it. In the first case this stops at 0.3 + 0.45
        // = 0.75 s, short of the arrival at 0.8 s, and the next step goes on to 0.85 s.
        harness.StepSeconds(c.delay + c.notYet);
        EXPECT_NE(bush->mainSpriteRenderer()->alpha(), c.to);
        EXPECT_FALSE(bush->IsVisible());
        harness.StepSeconds(c.done - c.notYet);
        EXPECT_FLOAT_EQ(bush->mainSpriteRenderer()->alpha(), c.to);
        EXPECT_EQ(bush->IsVisible(), c.to == 1.f) << "only at exactly 1";
        EXPECT_EQ(bush->invisible, c.to != 1.f);
        ASSERT_TRUE(bush->myCollider);
        EXPECT_EQ(bush->myCollider->enabled(), c.to >= 1.f) << "a partly shown object takes no taps";
    }

    // A second fade while the first still waits keeps the shorter wait.
    bush->FadeIn(0.f, 0.f);
    // The first wait has 1 - 0.2 = 0.8 s left when the second request asks for 5 s. The shorter
    // one holds, so the bush is fully shown after 0.8 + 0.5 = 1.3 s, inside the 1.4 s stepped. Had
    // the 5 s replaced it, the bush would still be hidden.
    bush->FadeIn(1.f, 1.f);
    harness.StepSeconds(0.2);
    bush->FadeIn(1.f, 5.f);
    harness.StepSeconds(1.4);
    EXPECT_TRUE(bush->IsVisible()) << "what was left of the first wait, then the fade";
}

TEST_F(AdventureObjectVisuals, UnlockEventsFireOnceWhenAFadeEndsInTheOpenAfterTheFogIsLaid) {
    auto* fog = harness.scene().CreateObject("Fog")->AddComponent<Adventures::AdventureSectorManager>();
    // The flag is set by hand and no sectors are generated, which is enough for a finished fade to
    // count as seen in the open. The bush is not handed this manager; it only has to be in the
    // scene.
    fog->initialized = true;
    std::vector<std::string> fired;
    // Each event is noted as its type and target joined by a space, so the template's ["found",
    // "berries"] is recorded as "found berries".
    auto hook = manager->OnObjectFiredEvent.Subscribe(
        [&](const Adventures::AdventureObjectEvent& e) { fired.push_back(e.type + " " + e.target); });
    AdventureObject* bush = Object("bush_1");
    // A fade without delay sets the alpha inside the call and never reaches the check made at the
    // end of a running fade, so nothing fires even at alpha 1.
    bush->FadeIn(1.f, 0.f);
    EXPECT_TRUE(fired.empty()) << "an instant fade does not look";
    bush->FadeIn(0.f, 0.f);
    // Ends after 0.1 + 0.25 = 0.35 s, well inside the 0.6 s stepped. The fade has therefore
    // finished, and it is the alpha of 0.5 that holds the events back.
    bush->FadeIn(0.5f, 0.1f);
    harness.StepSeconds(0.6);
    EXPECT_TRUE(fired.empty()) << "half shown";
    bush->FadeIn(1.f, 0.1f);
    harness.StepSeconds(0.6);
    EXPECT_EQ(fired, std::vector<std::string>{"found berries"});
    EXPECT_TRUE(bush->isUnlockEventsTriggered);
    // Hides the bush again in 0.1 + 1/4 = 0.35 s and then shows it a second time in 0.1 + 0.5 =
    // 0.6 s. That second full fade must leave the list at one entry, because
    // isUnlockEventsTriggered is already set.
    bush->FadeOut(0.f, 0.1f, 4.f);
    harness.StepSeconds(0.5);
    bush->FadeIn(1.f, 0.1f);
    harness.StepSeconds(0.7);
    EXPECT_EQ(fired.size(), 1u) << "once per object";
}

TEST_F(AdventureObjectVisuals, AFadeAskedWhileAnotherRunsStillEndsByLookingSoTheUnlockEventsFire) {
    // The fog asks twice as it clears: half shown at its edge, then fully
    // once the cell goes, and a ripple's wait may already lie behind it.
    auto* fog = harness.scene().CreateObject("Fog")->AddComponent<Adventures::AdventureSectorManager>();
    fog->initialized = true;
    std::vector<std::string> fired;
    auto hook = manager->OnObjectFiredEvent.Subscribe(
        [&](const Adventures::AdventureObjectEvent& e) { fired.push_back(e.type + " " + e.target); });
    struct Case {
        const char* name;
        float firstDelay;
        double before;  // seconds until the second ask
        float secondDelay;
    };
    // A frame is 1/32 s: 0.125 s of wait is used up to exactly nothing.
    const Case cases[] = {
        {"the first's wait used up to exactly nothing", 0.125f, 0.2, 0.4f},
        {"the first past its wait and fading", 0.1f, 0.2, 0.4f},
        {"the second asked with no wait of its own", 0.1f, 0.2, 0.f},
        {"the first still waiting: the shorter wait", 1.f, 0.2, 5.f},
        {"a wait the ripple has passed already", -0.05f, 0.0, -0.05f},
    };
    AdventureObject* bush = Object("bush_1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bush->FadeIn(0.f, 0.f);
        // The events fire once per object, so the mark is cleared for each case. Otherwise the
        // cases after the first would find the list empty.
        bush->isUnlockEventsTriggered = false;
        fired.clear();
        bush->FadeIn(0.5f, c.firstDelay);
        harness.StepSeconds(c.before);
        // Holds at every stage, because the first request goes no higher than 0.5.
        EXPECT_FALSE(bush->IsVisible());
        bush->FadeIn(1.f, c.secondDelay);
        // Long enough for the slowest case: the first wait of 1 s has 0.8 s left, and the fade
        // takes up to 0.5 s more, 1.3 s in all.
        harness.StepSeconds(1.5);
        EXPECT_TRUE(bush->IsVisible());
        EXPECT_FALSE(bush->invisible);
        EXPECT_EQ(fired, std::vector<std::string>{"found berries"}) << "seen in the open: its unlock events";
    }
}

TEST_F(AdventureObjectVisuals, AFadeOnAnInactiveNodeTakesEffectAtOnceAndDoesNotLook) {
    auto* fog = harness.scene().CreateObject("Fog")->AddComponent<Adventures::AdventureSectorManager>();
    fog->initialized = true;
    AdventureObject* bush = Object("bush_1");
    bush->FadeIn(0.f, 0.f);
    // An inactive node cannot run a fade over frames, so both fade methods have to put the final
    // alpha in place within the call and ignore delay and speed.
    bush->gameObject().SetActive(false);
    bush->FadeIn(1.f, 0.3f);
    EXPECT_FLOAT_EQ(bush->mainSpriteRenderer()->alpha(), 1.f) << "no wait, no fade";
    EXPECT_FALSE(bush->invisible);
    // No fade was started, so there is none left to resume when the node becomes active again.
    EXPECT_FALSE(bush->currentFade.IsValid());
    bush->FadeOut(0.f, 0.3f, 2.f);
    EXPECT_FLOAT_EQ(bush->mainSpriteRenderer()->alpha(), 0.f);
    EXPECT_TRUE(bush->invisible);
    // The alpha reaches 1 while the node is still inactive. Activating it and waiting a second,
    // longer than the 0.3 s asked for, shows that no postponed fade starts up and fires the
    // events.
    bush->FadeIn(1.f, 0.3f);
    bush->gameObject().SetActive(true);
    harness.StepSeconds(1.0);
    EXPECT_FALSE(bush->isUnlockEventsTriggered) << "only a fade that ran looks";
}

TEST_F(AdventureObjectVisuals, TheTapAreaIsThePicturesOutlineOrItsRecordsAndNoneForWhatTakesNoTaps) {
    struct Case {
        const char* id;
        bool collider;
        std::size_t paths;
    };
    const Case cases[] = {
        {"bush_1", true, 1},     // the picture's rectangle
        {"shaped_1", true, 2},   // the record's two outlines
        {"path_1", false, 0},    // ignores taps
        {"fisher_1", false, 0},  // an idle character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AdventureObject* object = Object(c.id);
        // Shown fully first, because a collider is enabled only at alpha 1 and the check below
        // expects it to take taps.
        object->FadeIn(1.f, 0.f);
        ASSERT_EQ(object->myCollider.Get() != nullptr, c.collider);
        // Searches the object and its children as well as the field, so a collider made but not
        // remembered in myCollider would be found too.
        EXPECT_EQ(object->gameObject().GetComponentInChildren<engine::PolygonCollider2D>() != nullptr, c.collider);
        if (c.collider) {
            EXPECT_EQ(object->myCollider->pathCount(), c.paths);
            EXPECT_TRUE(object->myCollider->enabled());
            EXPECT_EQ(object->myCollider->layer(), Adventures::AdventureInputManager::ADVENTURE_OBJECT_LAYER);
        }
    }
    // A new picture brings its own outline, taking taps as the old one did.
    AdventureObject* bush = Object("bush_1");
    // The state changes while the bush is half shown and its collider disabled. The collider for
    // the new picture must start disabled as well, or a bush at the fog's edge would begin to take
    // taps.
    bush->FadeIn(0.5f, 0.f);
    bush->SetState("bare");
    harness.Step();
    ASSERT_TRUE(bush->myCollider);
    EXPECT_FALSE(bush->myCollider->enabled());
    EXPECT_NEAR(bush->myCollider->bounds().size.y, 0.5f, 1e-4f) << "the bare bush is half as high";
    // GetObjectBounds has to give the real size although the collider is disabled, and it must not
    // leave the collider enabled afterwards, which the last check covers.
    EXPECT_NEAR(bush->GetObjectBounds().size.y, 0.5f, 1e-4f) << "bounds from the collider, though it takes no taps";
    EXPECT_FALSE(bush->myCollider->enabled()) << "and left as it was";
}

TEST_F(AdventureObjectVisuals, AResourceCharacterIsTappedOnItsFigureRectangle) {
    AdventureObject* trader = Object("trader_1");
    ASSERT_NE(trader, nullptr);
    trader->FadeIn(1.f, 0.f);
    ASSERT_TRUE(trader->myCollider) << "its figure has no picture of its own";
    ASSERT_EQ(trader->myCollider->pathCount(), 1u);
    // The rectangle is relative to the object: 0.4 wide, and 1.0 high from -0.1 to 0.9. Its middle
    // is therefore 0.4 above the object's position, at y = -1.6 for this trader standing at y =
    // -2. The order of the corners is part of the comparison.
    const std::vector<engine::Vector2> figure{{0.2f, -0.1f}, {0.2f, 0.9f}, {-0.2f, 0.9f}, {-0.2f, -0.1f}};
    EXPECT_EQ(trader->myCollider->GetPath(0), figure);
    const engine::Bounds area = trader->myCollider->bounds();
    EXPECT_NEAR(area.size.x, 0.4f, 1e-4f);
    EXPECT_NEAR(area.size.y, 1.0f, 1e-4f);
    EXPECT_NEAR(area.center.y - trader->GetPosition().y, 0.4f, 1e-4f) << "from just below its feet";
}

TEST_F(AdventureObjectVisuals, WorkPositionsLieBesideThePictureOrTheAxeSide) {
    AdventureObject* palm = Object("palm_1");
    // Objects worked with the axe use a fixed distance of 0.35 and not the picture's width. The
    // palm's picture is one unit wide, so the rule for the bushes below would give 0.6 here.
    EXPECT_EQ(palm->GetRightPlayerPosition(), (palm->GetPosition() + engine::Vector3{0.35f, 0.f, 0.f}));
    EXPECT_EQ(palm->GetLeftPlayerPosition(), (palm->GetPosition() - engine::Vector3{0.35f, 0.f, 0.f}));
    // The stump is a different state with a different picture, yet the distance stays at 0.35
    // because the animation name falls back to the template's.
    palm->SetState("stump");
    EXPECT_EQ(palm->GetCharacterAnimation(), "axe") << "the template's, the state having none";
    EXPECT_EQ(palm->GetRightPlayerPosition(), (palm->GetPosition() + engine::Vector3{0.35f, 0.f, 0.f}));

    // The second bush is mirrored, and right and left must not change places with it. It stands at
    // x = 2.5, so the positions are 3.1 and 1.9; for the first bush at 0.5 they are 1.1 and -0.1.
    for (const char* id : {"bush_1", "bush_2"}) {
        SCOPED_TRACE(id);
        AdventureObject* bush = Object(id);
        const engine::Vector3 at = bush->GetPosition();
        const engine::Vector3 right = bush->GetRightPlayerPosition();
        const engine::Vector3 left = bush->GetLeftPlayerPosition();
        EXPECT_NEAR(right.x, at.x + 0.5f + 0.1f, 1e-4f) << "0.1 beyond the picture's edge";
        EXPECT_NEAR(left.x, at.x - 0.5f - 0.1f, 1e-4f);
        EXPECT_FLOAT_EQ(right.y, at.y) << "at the object's height";
        EXPECT_FLOAT_EQ(right.z, 0.f);
    }
}

TEST_F(AdventureObjectVisuals, AMirroredObjectTurnsItsPictureAndItsFenceLine) {
    AdventureObject* bush = Object("bush_2");
    EXPECT_TRUE(bush->flip);
    // Mirroring is done with a negative x scale on the object's own transform, so whatever hangs
    // below it is mirrored too.
    EXPECT_FLOAT_EQ(engine::Transform::Of(bush->gameObject())->localScale().x, -1.f);
    EXPECT_FLOAT_EQ(engine::Transform::Of(Object("bush_1")->gameObject())->localScale().x, 1.f);

    AdventureObject* plain = Object("fence_left_1");
    AdventureObject* mirrored = Object("fence_right_1");
    ASSERT_TRUE(plain->hasFenceLine && mirrored->hasFenceLine) << "two points in the picture's record";
    // Two points in the record become four: the two ends and the points a quarter and three
    // quarters of the way between them. From x = -0.75 to 0.75 that gives -0.75, -0.375, 0.375 and
    // 0.75.
    ASSERT_EQ(plain->fencePoints.size(), 4u);
    const engine::Vector3 p = plain->GetPosition();
    const std::vector<engine::Vector3> line{p + engine::Vector3{-0.75f, 0.375f, 0.f}, p + engine::Vector3{-0.375f, 0.1875f, 0.f},
                                            p + engine::Vector3{0.375f, -0.1875f, 0.f},
                                            p + engine::Vector3{0.75f, -0.375f, 0.f}};
    EXPECT_EQ(plain->fencePoints, line);
    const engine::Vector3 m = mirrored->GetPosition();
    // Mirroring changes the sign of x and keeps the order, so the first point now lies on the
    // right. For the fence at (1, 0.75) the line runs from (1.75, 1.125) down to (0.25, 0.375).
    EXPECT_EQ(mirrored->fencePoints.front(), (m + engine::Vector3{0.75f, 0.375f, 0.f}));
    EXPECT_EQ(mirrored->fencePoints.back(), (m + engine::Vector3{-0.75f, -0.375f, 0.f}));
}

TEST_F(AdventureObjectVisuals, AFenceDrawnToOneSideLinksTheCellsAtItsLinesEnds) {
    auto* fog = harness.scene().CreateObject("Fog")->AddComponent<Adventures::AdventureSectorManager>();
    // The list of sectors is empty, so this lays out just the grid of cells, and it finishes
    // without a frame being stepped.
    engine::Task<> grid = fog->GenerateSectors(Json("[]"));
    ASSERT_TRUE(grid.IsDone());
    using Cell = Adventures::AdventureSectorManager::CellMech;
    // True when the cell under the fence's position plus the offset is marked as a fence cell and
    // lists this very fence. Comparing the object matters because several fences share one grid.
    const auto linked = [&](AdventureObject* fence, engine::Vector3 offset) {
        const Cell* cell = fog->FindCell(Adventures::AdventureTileManager::GetSubtile(fence->GetPosition() + offset));
        return cell != nullptr && cell->isFence &&
               std::any_of(cell->fences.begin(), cell->fences.end(), [&](const auto& ref) { return ref.Get() == fence; });
    };
    struct Case {
        const char* id;
        // The neighbours nearest the line's two ends, and the two others.
        std::vector<engine::Vector3> linkedTo;
        std::vector<engine::Vector3> notLinked;
    };
    // The four neighbours of a cell lie half a unit across and a quarter up or down. A fence line
    // has the same slope, so it points at two opposite neighbours and passes the other two by.
    const engine::Vector3 upLeft{-0.5f, 0.25f, 0.f};
    const engine::Vector3 upRight{0.5f, 0.25f, 0.f};
    const engine::Vector3 downRight{0.5f, -0.25f, 0.f};
    const engine::Vector3 downLeft{-0.5f, -0.25f, 0.f};
    const Case cases[] = {
        {"fence_left_1", {upLeft, downRight}, {upRight, downLeft}},
        // Mirrored, its line runs the other way: from up-right to down-left.
        {"fence_right_1", {upRight, downLeft}, {upLeft, downRight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AdventureObject* fence = Object(c.id);
        // Already true here, before the test itself calls RevalidateFence.
        EXPECT_TRUE(fence->validatedFence);
        EXPECT_TRUE(linked(fence, {0.f, 0.f, 0.f})) << "its own cell";
        for (const engine::Vector3& offset : c.linkedTo) {
            EXPECT_TRUE(linked(fence, offset)) << offset.x << "," << offset.y;
        }
        for (const engine::Vector3& offset : c.notLinked) {
            EXPECT_FALSE(linked(fence, offset)) << offset.x << "," << offset.y;
        }
        const auto before = fog->cellsFence.size();
        // Asking again for a linked fence must change nothing, or its cells would be entered in
        // cellsFence a second time.
        fence->RevalidateFence(true);
        EXPECT_EQ(fog->cellsFence.size(), before) << "once";
    }
    AdventureObject* neither = Object("fence_1");
    neither->RevalidateFence(false);
    EXPECT_FALSE(neither->validatedFence) << "a fence drawn to no side is never linked";
}

TEST_F(AdventureObjectVisuals, TheGlowPulsesThePicturesAndTheTreeMeshAndLeavesThemWhite) {
    AdventureObject* bush = Object("bush_1");
    AdventureObject* oak = Object("oak_1");
    // Both are shown first: the oak has no mesh to tint while it is hidden, and the bush needs an
    // alpha of 1 for the check that the glow leaves it alone.
    bush->FadeIn(1.f, 0.f);
    oak->FadeIn(1.f, 0.f);
    ASSERT_NE(bush->animationGlow.Get(), nullptr) << "the built-in object carries its glow";
    bush->Glow(true);
    oak->Glow(true);
    EXPECT_TRUE(bush->isGlowing);
    EXPECT_TRUE(bush->animationGlow->isPlaying());
    // The glow is read 0.9 s in, when the tint lies between 0.75 and 0.85 instead of at white.
    harness.StepSeconds(0.9);
    const engine::Color tint = bush->mainSpriteRenderer()->color();
    EXPECT_LT(tint.b, 0.85f) << "towards grey";
    EXPECT_FLOAT_EQ(tint.a, 1.f) << "the fade keeps the alpha";
    ASSERT_NE(oak->meshRenderer(), nullptr);
    const int color = engine::Material::PropertyToID("_Color");
    EXPECT_LT(oak->meshRenderer()->sharedMaterial()->GetColor(color).r, 0.85f);
    EXPECT_GE(oak->meshRenderer()->sharedMaterial()->GetColor(color).r, 0.75f);
    // White is expected directly after the call, with no frame stepped in between, so stopping the
    // glow has to reset the tint itself. The later half second makes sure that no pulse is still
    // running.
    bush->Glow(false);
    oak->Glow(false);
    EXPECT_FALSE(bush->isGlowing);
    EXPECT_EQ(bush->mainSpriteRenderer()->color(), (engine::Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(oak->meshRenderer()->sharedMaterial()->GetColor(color), (engine::Color{1.f, 1.f, 1.f, 1.f}));
    harness.StepSeconds(0.5);
    EXPECT_EQ(bush->mainSpriteRenderer()->color(), (engine::Color{1.f, 1.f, 1.f, 1.f})) << "stopped";
}

TEST_F(AdventureObjectVisuals, ATreeIsDrawnByItsSwayingMeshOnlyWhileItIsShown) {
    AdventureObject* oak = Object("oak_1");
    EXPECT_TRUE(oak->shader);
    EXPECT_EQ(oak->meshRenderer(), nullptr) << "hidden in the fog: no mesh";
    oak->FadeIn(1.f, 0.f);
    engine::MeshRenderer* mesh = oak->meshRenderer();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->enabled());
    EXPECT_FALSE(oak->mainSpriteRenderer()->enabled()) << "the mesh draws the picture";
    // The square consists of two triangles, each split into nine with three indices apiece: 2 * 9
    // * 3 = 54. The inner vertices let the picture bend instead of leaning as one flat piece.
    EXPECT_EQ(mesh->mesh()->triangles().size(), 2u * 9u * 3u) << "each triangle of the square made nine";
    const engine::Material& material = *mesh->sharedMaterial();
    EXPECT_EQ(material.name(), "SG_Tree");
    // The phase shifts a tree's sway in time, so that trees need not move in step. Its value is
    // not fixed, so the test can check no more than its range.
    const float phase = material.GetFloat("_TimeOffset");
    EXPECT_TRUE(phase >= 0.f && phase <= 1000.f);
    ASSERT_NE(material.GetTexture("_Texture"), nullptr);
    // The picture is two units wide and 64 pixels across, 32 pixels to a unit.
    EXPECT_EQ(material.GetTexture("_Texture")->width, 64) << "cut from the state's picture";
    EXPECT_FLOAT_EQ(material.GetFloat("_Offset"), 2.f) << "three units high";
    EXPECT_FLOAT_EQ(material.GetFloat("_LowestPointPercent"), 0.01f) << "standing on its foot";
    const engine::Transform* place = engine::Transform::Of(mesh->gameObject());
    // The mesh is a unit square around its own middle, scaled to the picture's 2 by 3. Raising it
    // by half the height puts the foot on the object's position: 1.5 - 0.5 * 3 = 0.
    EXPECT_EQ(place->localScale(), (engine::Vector3{2.f, 3.f, 1.f}));
    EXPECT_EQ(place->localPosition(), (engine::Vector3{0.f, 1.5f, 0.f}));

    // The crown sways, the foot stands.
    harness.Step();
    // Taken as a copy, because the sway rewrites the mesh's vertices and a reference would show
    // the later values in both lists.
    const std::vector<engine::Vector3> first = mesh->mesh()->vertices();
    harness.StepSeconds(0.7);
    const std::vector<engine::Vector3> later = mesh->mesh()->vertices();
    ASSERT_EQ(first.size(), later.size());
    bool crownMoved = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Vertex heights run from -0.5 to 0.5, and the 0.01 of slack allows for rounding. Every
        // foot vertex must keep its x, while a single moved crown vertex is enough.
        if (first[i].y <= -0.49f) {
            EXPECT_FLOAT_EQ(first[i].x, later[i].x) << "the foot";
        }
        crownMoved = crownMoved || (first[i].y >= 0.49f && first[i].x != later[i].x);
    }
    EXPECT_TRUE(crownMoved);

    oak->FadeIn(0.f, 0.f);
    // The renderer is gone as soon as the call returns, while the check for its node comes after a
    // frame has been stepped.
    EXPECT_EQ(oak->meshRenderer(), nullptr) << "gone with the fog";
    harness.Step();
    EXPECT_EQ(oak->gameObject().GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
}

TEST_F(AdventureObjectVisuals, ATreeWithoutAMeshToDrawItShowsItsPicture) {
    // A template of the tree mesh with no mesh renderer in it.
    auto bare = std::make_shared<engine::ObjectTemplate>("bare_tree");
    bare->json = R"({"name": "bare_tree", "components": []})";
    struct Case {
        const char* name;
        std::shared_ptr<const engine::ObjectTemplate> tree;
    };
    const Case cases[] = {
        {"a device under the mesh's memory: the scene sets no template", nullptr},
        {"a template that draws nothing", bare},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager->prefabTreeShader = c.tree;
        // Built again so that the oak comes up under the template of this case and not the one
        // from SetUp.
        Build(Json(kMap));
        AdventureObject* oak = Object("oak_1");
        // Each change of alpha above zero is an occasion to try for a mesh. Three in a row would
        // leave three child nodes behind if a failed try were not cleaned up.
        for (const float alpha : {1.f, 0.5f, 1.f}) {
            oak->SetAlpha(alpha);
        }
        harness.Step();
        EXPECT_TRUE(oak->mainSpriteRenderer()->enabled()) << "the picture shows the tree";
        EXPECT_EQ(oak->meshRenderer(), nullptr);
        EXPECT_EQ(oak->gameObject().FindChild("bare_tree"), nullptr) << "not one node left for every fade";
        oak->FadeIn(0.f, 0.f);
        EXPECT_FALSE(oak->mainSpriteRenderer()->enabled()) << "and hides in the fog";
        oak->FadeIn(1.f, 0.f);

        engine::GameObject* cameraObject = AddMainCamera();
        OffscreenFrame frame;
        const std::vector<std::uint8_t> shot = frame.Capture(harness);
        // The oak stands at (-4, 0.75) and is three units high, so its middle is at y = 0.75 + 1.5
        // = 2.25. Pixel rows count downwards, which is why the height is subtracted.
        const Rgb middle = OffscreenFrame::At(shot, OffscreenFrame::kWidth / 2 + static_cast<int>(-4.f * 72.f),
                                              OffscreenFrame::kHeight / 2 - static_cast<int>(2.25f * 72.f));
        EXPECT_TRUE(middle.Near(Rgb{40, 170, 60})) << "the oak drawn: " << int(middle.r) << "," << int(middle.g)
                                                    << "," << int(middle.b);
        // The camera goes before the next case adds its own, so two main cameras never draw the
        // same scene.
        engine::Object::Destroy(cameraObject);
        harness.Step();
    }
}

TEST_F(AdventureObjectVisuals, TheTreeMeshHandsBackTheTemplatesMaterialAsItGoes) {
    AdventureObject* oak = Object("oak_1");
    oak->FadeIn(1.f, 0.f);
    engine::MeshRenderer* mesh = oak->meshRenderer();
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->HasOwnMaterial()) << "the tree's own copy, tinted and textured";
    // A weak pointer does not keep the material alive, so expired() tells whether the last owner
    // has let go. It is checked before the next frame, when waiting for the node's destruction
    // would be too late.
    const std::weak_ptr<const engine::Material> copy = mesh->sharedMaterial();
    oak->FadeIn(0.f, 0.f);
    EXPECT_EQ(oak->meshRenderer(), nullptr);
    EXPECT_TRUE(copy.expired()) << "given up at once, not kept by the renderer until its node goes";
    harness.Step();
    EXPECT_EQ(oak->gameObject().GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
}

TEST(AdventureTreeShader, TheSwayGrowsFromTheGroundShareToTheCrownAndStiffTreesSwayLess) {
    using Shader = Adventures::AdventureTreeShader;
    // A moment when the wind blows fully one way.
    const double t = 3.14159265 / 2.0 / Shader::kSpeed;
    struct Case {
        float h;
        float offset;
        float lowest;
        float sway;
    };
    // Sway grows with the square of the height, so half way up gives 0.5 * 0.5 = a quarter of the
    // full swing. At or below the lowest share it is zero, as with 0.4 under 0.5. Dividing by the
    // stiffness halves it for an offset of 2, and an offset of 0 must not end in a division by
    // zero.
    const Case cases[] = {
        {0.f, 1.f, 0.01f, 0.f},         {0.01f, 1.f, 0.01f, 0.f},
        {1.f, 1.f, 0.f, Shader::kSwing}, {1.f, 2.f, 0.f, Shader::kSwing / 2.f},
        {0.5f, 1.f, 0.f, Shader::kSwing / 4.f}, {0.4f, 1.f, 0.5f, 0.f},
        {1.f, 0.f, 0.f, Shader::kSwing},  // an unset stiffness counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " " + std::to_string(c.offset) + " " + std::to_string(c.lowest));
        EXPECT_NEAR(Shader::Sway(c.h, t, 0.f, c.offset, c.lowest), c.sway, 1e-5f);
    }
    // A time offset of pi / speed moves the sine by half a turn, from 1 to -1, so the crown leans
    // fully the other way.
    EXPECT_NEAR(Shader::Sway(1.f, t, 3.14159265f / Shader::kSpeed, 1.f, 0.f), -Shader::kSwing, 1e-4f)
        << "a tree half a swing later";
}

TEST_F(AdventureObjectVisuals, TheTreeAndTheObjectsAreDrawnAsTheyShow) {
    AddMainCamera();
    OffscreenFrame frame;
    for (const char* id : {"oak_1", "bush_1", "palm_1"}) {
        Object(id)->FadeIn(1.f, 0.f);
    }
    Object("fisher_1")->FadeIn(0.5f, 0.f);
    const std::vector<std::uint8_t> shot = frame.Capture(harness);
    // The frame is also written to the test folder as a picture that can be opened and looked at;
    // the checks below read the pixels from memory.
    const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "adventure-objects-visuals.png";
    ASSERT_TRUE(engine::Screenshot::WritePng(out, OffscreenFrame::kWidth, OffscreenFrame::kHeight, shot));
    // 72 pixels a unit, the origin in the middle.
    const auto at = [&](float x, float y) {
        // Turns a point in world units into a pixel. The point (0.5, 0.5) lies 36 pixels right of
        // the middle and 36 above it.
        return OffscreenFrame::At(shot, OffscreenFrame::kWidth / 2 + static_cast<int>(x * 72.f),
                                  OffscreenFrame::kHeight / 2 - static_cast<int>(y * 72.f));
    };
    EXPECT_TRUE(at(-4.f, 2.25f).Near(Rgb{40, 170, 60})) << "the oak's middle, drawn by its mesh";
    EXPECT_TRUE(at(0.5f, 0.5f).Near(Rgb{220, 40, 40})) << "the bush";
    EXPECT_TRUE(at(-1.5f, 1.5f).Near(Rgb{40, 40, 220})) << "the palm";
    // At half alpha over the black background the picture's colour (40, 40, 220) comes out as
    // about (20, 20, 110). The sample point is the middle of a picture two units high whose foot
    // is at y = -2.
    const Rgb fisher = at(-0.5f, -1.f);
    EXPECT_TRUE(fisher.Near(Rgb{20, 20, 110}, 20)) << "half shown: " << int(fisher.r) << "," << int(fisher.g) << ","
                                                    << int(fisher.b);
    // This bush was never faded in, so the background must show where its picture would be.
    EXPECT_TRUE(at(2.5f, 0.5f).Near(Rgb{0, 0, 0})) << "a bush still in the fog";
}

TEST_F(AdventureObjectVisuals, AFigureFromTheScenesSkeletalChildFadesGlowsAndParksWhileNearlyClear) {
    // The figure's data and mask picture, as the island's resources carry them.
    testsupport::TempFolder folder;
    // The folder carries the template's id, "angler", behind "adventure_character_", the same
    // naming that the last test checks for the fisher.
    const std::filesystem::path figure = folder.Path() / "SpineImages/adventure_character_angler";
    std::filesystem::create_directories(figure);
    std::filesystem::create_directories(folder.Path() / "MapObjectMaskImages");
    {
        // The stream is a temporary and closes at the end of the statement, so the data is on disk
        // before the resources are read.
        std::ofstream(figure / "adventure_character_angler_SkeletonData.asset")
            << R"({"skeleton": {}, "animations": {"idle": {"duration": 1}}})";
    }
    // Four bytes of 255 for each pixel make an opaque white mask, 32 pixels wide and 64 high.
    const std::vector<std::uint8_t> mask(32 * 64 * 4, 255);
    ASSERT_TRUE(engine::Screenshot::WritePng(folder.Path() / "MapObjectMaskImages/adventure_character_angler.png", 32,
                                             64, mask));
    engine::Resources::SetRoot(folder.Path());
    // As the island's scene sets the registry up; a character with its animator and glow.
    manager->m_PrefabSpineObject = AdventureObject::SpineChildTemplate();
    auto blueprint = std::make_shared<engine::ObjectTemplate>("character");
    blueprint->json = R"({"name": "character", "components": ["SpriteRenderer", "Animator", "Animation",
                                                              "AdventureObjectInactiveCharacter"]})";
    // Replaces the prefab for this one type of object. It has to be in place before Build, which
    // makes the angler from it.
    manager->prefabs[static_cast<std::size_t>(AdventureObject::Type::InactiveCharacter)] = blueprint;
    Build(Json(R"({"templates": [{"id": "angler", "type": 9, "is_spine": true, "state": "idle",
                                  "states": {"idle": {"sprite": "pic_tall"}}}],
                   "objects": [{"id": "angler_1", "template": "angler", "position": [0.5, 0]}]})"));
    AdventureObject* angler = Object("angler_1");
    ASSERT_NE(angler, nullptr);
    EXPECT_TRUE(angler->isSpineInited);
    ASSERT_TRUE(angler->spineObject && angler->skeletonAnimation && angler->spineMeshRenderer);
    EXPECT_EQ(angler->spineObject->parent(), &angler->gameObject()) << "the scene's child, under the figure's object";
    ASSERT_NE(angler->skeletonAnimation->skeletonDataAsset(), nullptr);
    EXPECT_TRUE(angler->skeletonAnimation->skeletonDataAsset()->HasAnimation("idle"));
    EXPECT_TRUE(angler->skeletonAnimation->valid()) << "built anew from its data";
    ASSERT_NE(angler->mainSpriteRenderer()->sprite(), nullptr);
    EXPECT_EQ(angler->mainSpriteRenderer()->sprite()->texture->width, 32) << "the mask keeps the bounds";

    const int color = engine::Material::PropertyToID("_Color");
    // Asks for the material and the position afresh each time, so a material exchanged during a
    // fade or a glow is still the one that gets read.
    const auto tint = [&] { return angler->spineMeshRenderer->sharedMaterial()->GetColor(color); };
    const auto at = [&] { return engine::Transform::Of(*angler->spineObject)->localPosition(); };
    struct Case {
        float alpha;
        engine::Vector3 place;
    };
    // The limit is 0.2: at 0.19 the figure is parked and at 0.2 it is back in place. Parked and
    // placed alternate, so each row also checks the move from the one before.
    const Case cases[] = {
        {0.1f, AdventureObject::defaultSpinePositionBeforeInit},  // parked far off
        {0.5f, {0.f, 0.f, 0.f}},
        {0.19f, AdventureObject::defaultSpinePositionBeforeInit},
        {0.2f, {0.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        angler->SetAlpha(c.alpha);
        EXPECT_EQ(at(), c.place);
        // The alpha is passed on to the figure even while it is parked, so it has the right tint
        // the moment it comes back.
        EXPECT_FLOAT_EQ(tint().a, c.alpha);
        EXPECT_FALSE(angler->mainSpriteRenderer()->enabled()) << "the figure draws it";
    }
    angler->FadeIn(0.f, 0.f);
    angler->FadeIn(1.f, 0.1f);
    // The wait takes 0.1 s, so the fade has run for 0.2 s of its 0.5 s and the alpha is near 0.4.
    // The next half second brings the total to 0.8 s, past the end at 0.6 s.
    harness.StepSeconds(0.3);
    EXPECT_GT(tint().a, 0.f);
    EXPECT_LT(tint().a, 1.f) << "on its way";
    harness.StepSeconds(0.5);
    EXPECT_EQ(tint(), (engine::Color{1.f, 1.f, 1.f, 1.f}));
    EXPECT_EQ(at(), (engine::Vector3{0.f, 0.f, 0.f}));

    angler->Glow(true);
    harness.StepSeconds(0.9);
    EXPECT_LT(tint().r, 0.85f) << "towards grey";
    EXPECT_GE(tint().r, 0.75f);
    angler->Glow(false);
    harness.StepSeconds(0.5);
    EXPECT_EQ(tint(), (engine::Color{1.f, 1.f, 1.f, 1.f})) << "white again, not left grey";
    // The root is static and would outlive this test. Without the reset, later tests would go on
    // looking for resources in its temporary folder.
    engine::Resources::ResetStaticParams();
}

TEST_F(AdventureObjectVisuals, FirefliesShowOverAFullyShownStateThatAsksForThemSpreadOverItsMiddle) {
    Build(Json(R"({"templates": [{"id": "glade", "type": 0, "state": "lit",
                                  "states": {"lit": {"sprite": "pic_oak", "particle_type": 1, "next": "dark"},
                                             "dark": {"sprite": "pic_oak"}}}],
                   "objects": [{"id": "glade_1", "template": "glade", "position": [0.5, 0]}]})"));
    AdventureObject* glade = Object("glade_1");
    ASSERT_NE(glade->particle.Get(), nullptr) << "the built-in object carries its fireflies";
    engine::GameObject& fireflies = glade->particle->gameObject();
    struct Case {
        const char* name;
        float alpha;
        const char* state;
        bool shown;
    };
    // Both conditions have to hold, a state that asks for fireflies and an alpha of 1. The dark
    // state comes last, so it also checks that fireflies already flying are switched off.
    const Case cases[] = {
        {"under the fog", 0.f, "lit", false},
        {"at the fog's edge", 0.5f, "lit", false},
        {"fully shown", 1.f, "lit", true},
        {"a state without them", 1.f, "dark", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glade->SetState(c.state);
        glade->FadeIn(c.alpha, 0.f);
        EXPECT_EQ(fireflies.activeSelf(), c.shown);
        if (c.shown) {
            const engine::Bounds bounds = glade->GetObjectBounds();
            // The glade stands at (0.5, 0) with a picture 2 by 3, so the fireflies are centred on
            // (0.5, 1.5) and spread over a box of 0.5 by 0.75 around it.
            EXPECT_EQ(engine::Transform::Of(fireflies)->position(), bounds.center);
            const engine::Vector3 scale = glade->particle->shape().scale;
            EXPECT_NEAR(scale.x, 2.f / 4.f, 1e-4f) << "half the extents of a picture two wide";
            EXPECT_NEAR(scale.y, 3.f / 4.f, 1e-4f);
            harness.StepSeconds(1.0);
            EXPECT_GT(glade->particle->particleCount(), 0) << "flying";

            // Drawn over the picture: some of its pixels are the fireflies' yellow-green.
            engine::GameObject* cameraObject = AddMainCamera();
            OffscreenFrame frame;
            const std::vector<std::uint8_t> shot = frame.Capture(harness);
            const std::filesystem::path out = std::filesystem::path(::testing::TempDir()) / "adventure-fireflies.png";
            ASSERT_TRUE(engine::Screenshot::WritePng(out, OffscreenFrame::kWidth, OffscreenFrame::kHeight, shot));
            int lit = 0;
            // Scans every pixel of the picture, 144 by 216, from its left edge at x = -0.5 and
            // upwards from its foot at y = 0.
            for (int x = 0; x < 2 * 72; ++x) {
                for (int y = 0; y < 3 * 72; ++y) {
                    const Rgb at = OffscreenFrame::At(shot, OffscreenFrame::kWidth / 2 + static_cast<int>(-0.5f * 72.f) + x,
                                                      OffscreenFrame::kHeight / 2 - y);
                    // The wide tolerance lets in fireflies blended with the picture behind them.
                    // The picture's own green cannot pass, as its red of 40 is far from 217.
                    lit += at.Near(Rgb{217, 255, 115}, 40) ? 1 : 0;
                }
            }
            EXPECT_GT(lit, 0) << "no firefly drawn over the glade";
            engine::Object::Destroy(cameraObject);
            harness.Step();
        }
    }
}

TEST_F(AdventureObjectVisuals, AnIdleCharacterWithAnAnimatorNamesItsFiguresFolderAndTakesNoCollider) {
    // The object SetUp built has no animator, so the folder name stays empty. The same map is then
    // built again from a prefab that has one.
    EXPECT_TRUE(Object("fisher_1")->animationFolderName.empty()) << "without an animator";
    auto blueprint = std::make_shared<engine::ObjectTemplate>("character");
    blueprint->json = R"({"name": "character", "components": ["SpriteRenderer", "Animator",
                                                              "AdventureObjectInactiveCharacter"]})";
    manager->prefabs[static_cast<std::size_t>(AdventureObject::Type::InactiveCharacter)] = blueprint;
    Build(Json(kMap));
    AdventureObject* fisher = Object("fisher_1");
    ASSERT_NE(fisher, nullptr);
    EXPECT_EQ(fisher->animationFolderName, "adventure_character_fisher");
    // Its "idle" state names no next one, so the character is in its last state from the start.
    EXPECT_TRUE(fisher->IsLastState());
    fisher->FadeIn(1.f, 0.f);
    // Checked at full alpha, where a tappable object would have its collider enabled, so the
    // collider is truly absent and not just switched off.
    EXPECT_EQ(fisher->gameObject().GetComponentInChildren<engine::PolygonCollider2D>(), nullptr);
    EXPECT_TRUE(fisher->IsVisible());
}

}  // namespace
