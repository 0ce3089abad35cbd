/*
 * Draws small scenes of plain sprites through the render fixture and compares single pixels with
 * colours worked out by hand. A test builds its objects, calls Frame(x, y), which draws and gives
 * back one pixel, and then reads further pixels of that same picture with PixelAt, so a change to
 * the scene shows only after another Frame. The picture is 200 x 100 pixels with y counted
 * upwards, and at the usual camera size of 5 one world unit is 10 pixels, so the origin falls on
 * (100, 50). Sorting layers are static state shared by all renderers, not part of a scene.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/SortingGroup.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using namespace rendertest;

// Two overlapping sprites, A red and B blue, B made second; the colour at
// the overlap is the front one's.
struct SortCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    // A sorting group around A (its layer and order), when groupA is set.
    bool groupA = false;
    // Used only when groupA is set. Initialisation goes by position, so a case that expects blue
    // must also spell out groupA and this field to reach front.
    int groupOrderA = 0;
    Rgba front = kRed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SortCase; without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const SortCase& c, std::ostream* out) { *out << c.name; }

class SortingRules : public RenderTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortingRules, FrontSpriteOwnsTheOverlap) {
    const SortCase& c = GetParam();
    // Replaces the static table before any layer name is set, so that names from the cases such as
    // "Back" and "Front" resolve to a place around "Default".
    engine::SortingLayer::SetLayers({"Back", "Default", "Front"});
    engine::GameObject* groupObject = nullptr;
    if (c.groupA) {
        groupObject = engine::GameObject::Create("Group");
        groupObject->AddComponent<engine::SortingGroup>()->SetSortingOrder(c.groupOrderA);
    }
    // At the origin A spans x 90 to 110. The group object is created without an offset, so hanging
    // A under it changes its sorting but not its place; with groupA unset the parent is null and A
    // is a root.
    engine::SpriteRenderer* a = AddSprite("A", kRed, {0, 0, c.zA}, 20, groupObject);
    a->SetSortingLayerName(c.layerA);
    a->SetSortingOrder(c.orderA);
    // Half a unit to the right puts B on x 95 to 115, which leaves 90 to 95 to A alone, 95 to 110
    // to both and 110 to 115 to B alone.
    engine::SpriteRenderer* b = AddSprite("B", kBlue, {0.5f, 0, c.zB});
    b->SetSortingLayerName(c.layerB);
    b->SetSortingOrder(c.orderB);
    // Column 102 lies inside the shared strip. This call draws the frame that the two PixelAt
    // checks below read as well.
    const Rgba overlap = Frame(102, 50);
    EXPECT_TRUE(Near(overlap, c.front)) << overlap;
    // Only A covers the left edge, only B the right one.
    EXPECT_TRUE(Near(PixelAt(91, 50), kRed)) << PixelAt(91, 50);
    // The two edge checks prove that both sprites were drawn at all; otherwise a missing B would
    // pass each case that expects red.
    EXPECT_TRUE(Near(PixelAt(113, 50), kBlue)) << PixelAt(113, 50);
}

// The cases go down the chain of tie-breakers: layer, then order, then depth, then creation.
// Reading one: GroupOrderReplacesMemberOrder gives A order 100 against B's 1, yet blue wins,
// because the group's order 0 stands in for A's own. In the last case A's -100 would lose to 1,
// but the group's 5 carries it to the front. The names become part of the test names, so they must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortingRules,
    ::testing::Values(
        SortCase{"LayerBeatsOrder", "Front", -100, 0, "Default", 100, 0},
        SortCase{"LowerLayerIsBehind", "Back", 100, 0, "Default", -100, 0, false, 0, kBlue},
        SortCase{"UnknownLayerSortsAsDefault", "NoSuchLayer", 2, 0, "Default", 1, 0},
        SortCase{"OrderWithinALayer", "Default", 2, 0, "Default", 1, 0},
        SortCase{"LowerOrderIsBehind", "Default", -3, 0, "Default", -2, 0, false, 0, kBlue},
        SortCase{"TieNearerToTheCameraInFront", "Default", 0, 0, "Default", 0, 5},
        SortCase{"TieFartherFromTheCameraBehind", "Default", 0, 5, "Default", 0, 0, false, 0, kBlue},
        SortCase{"FullTieLaterCreatedInFront", "Default", 0, 0, "Default", 0, 0, false, 0, kBlue},
        SortCase{"GroupOrderReplacesMemberOrder", "Default", 100, 0, "Default", 1, 0, true, 0, kBlue},
        SortCase{"GroupInFrontCarriesItsMembers", "Default", -100, 0, "Default", 1, 0, true, 5, kRed}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return std::string(info.param.name); });

// Along a camera's sort axis of height, of two sprites with one layer and
// order the lower one stands in front; along depth (the default) the later made.
TEST_F(RenderTest, ASortAxisOfHeightPutsTheLowerOfEqualOrdersInFront) {
    // A lies 0.2 units, or 2 pixels, lower than B. That is enough to decide the sort along height
    // while both still cover row 50.
    AddSprite("A", kRed, {0, -0.2f, 0});
    AddSprite("B", kBlue, {0.5f, 0, 0});
    EXPECT_TRUE(Near(Frame(102, 50), kBlue)) << PixelAt(102, 50);
    // The axis is changed after a frame was drawn with the old one, so the same two sprites must
    // swap places without being touched themselves. ASSERT is used because the next check means
    // nothing if the axis was refused.
    ASSERT_TRUE(camera->SetTransparencySortAxis({0, 1, 0}));
    EXPECT_TRUE(Near(Frame(102, 50), kRed)) << PixelAt(102, 50);
    // A vector of length zero gives no direction to sort along, so the setter has to turn it down
    // and report false.
    EXPECT_FALSE(camera->SetTransparencySortAxis({0, 0, 0})) << "no axis";
}

// The farm's layers stack in their fixed order from the first frame, with
// no table set: for every pair, the later layer covers the earlier one
// whatever the orders say.
TEST_F(RenderTest, ProjectLayersDrawBackToFront) {
    const std::vector<std::string> layers{"Ground", "Shadows", "Plots", "DecorationTiles", "Default", "Sky"};
    // This reads the static table before anything here has set it, so it also depends on the
    // project's layers being in place when the test starts. ASSERT stops early, since the loops
    // below take their expected order from this same list.
    ASSERT_EQ(engine::SortingLayer::layers(), layers);
    for (std::size_t back = 0; back < layers.size(); ++back) {
        for (std::size_t front = back + 1; front < layers.size(); ++front) {
            engine::SpriteRenderer* b = AddSprite("back", kBlue, {0, 0, 0});
            b->SetSortingLayerName(layers[back]);
            // The orders argue against the layers, 1000 behind and -1000 in front, so red can win
            // only if the layer is compared first.
            b->SetSortingOrder(1000);
            engine::SpriteRenderer* f = AddSprite("front", kRed, {0, 0, 0});
            f->SetSortingLayerName(layers[front]);
            f->SetSortingOrder(-1000);
            // Created in both orders, so neither creation nor order decides.
            engine::SpriteRenderer* b2 = AddSprite("back again", kBlue, {0, 0, 0});
            b2->SetSortingLayerName(layers[back]);
            b2->SetSortingOrder(1000);
            const Rgba overlap = Frame(100, 50);
            EXPECT_TRUE(Near(overlap, kRed)) << layers[front] << " over " << layers[back] << ": " << overlap;
            // Clears the scene for the next of the 15 pairs; sprites left over from an earlier
            // pair would cover the same pixel and could decide its colour.
            for (engine::SpriteRenderer* r : {b, f, b2}) {
                engine::Object::Destroy(&r->gameObject());
            }
        }
    }
}

// A renderer keeps its layer's place from frame to frame: a new layer name,
// id or table, set after a frame was drawn, decides the next one.
TEST_F(RenderTest, LayerChangesAfterAFrameDecideTheNext) {
    engine::SortingLayer::SetLayers({"Back", "Default", "Front"});
    engine::SpriteRenderer* a = AddSprite("A", kRed, {0, 0, 0});
    a->SetSortingLayerName("Front");
    engine::SpriteRenderer* b = AddSprite("B", kBlue, {0, 0, 0});
    // B stays on Default with order 100 against A's 0. Whenever both end up on one layer B
    // therefore wins, and red at the pixel means that A's layer really is the later one.
    b->SetSortingOrder(100);
    EXPECT_TRUE(Near(Frame(100, 50), kRed)) << "A on Front";
    a->SetSortingLayerName("Back");
    EXPECT_TRUE(Near(Frame(100, 50), kBlue)) << "A moved to Back";
    // Goes through the id instead of the name; both setters have to replace the layer place kept
    // from the last frame.
    a->SetSortingLayerID(engine::SortingLayer::NameToID("Front"));
    EXPECT_TRUE(Near(Frame(100, 50), kRed)) << "A back on Front by id";
    // The same names in another order.
    engine::SortingLayer::SetLayers({"Front", "Default", "Back"});
    // Neither renderer was touched here, only the table, so a place remembered from the old table
    // would still show red.
    EXPECT_TRUE(Near(Frame(100, 50), kBlue)) << "Front now lies behind Default";
    // Brings back the project's table, which has no "Front". A then falls back to Default beside B
    // and loses by order, 0 against 100.
    engine::SortingLayer::ResetStaticParams();
    EXPECT_TRUE(Near(Frame(100, 50), kBlue)) << "a name the project table lacks sorts as Default";
    // Ground comes before Default in the project's table, so B drops behind A in spite of its
    // higher order.
    b->SetSortingLayerName("Ground");
    EXPECT_TRUE(Near(Frame(100, 50), kRed)) << "B on the project's Ground";
}

TEST_F(RenderTest, SortingGroupKeepsItsMembersTogether) {
    // Group at order 0 holds A (order 0) and C (order 10); B at order 5
    // outside the group must not fall between them.
    engine::GameObject* group = engine::GameObject::Create("Group");
    // No order is set, so the group sorts at its default of 0, below B's 5.
    group->AddComponent<engine::SortingGroup>();
    AddSprite("A", kRed, {0, 0, 0}, 20, group)->SetSortingOrder(0);
    AddSprite("B", kBlue, {0, 0, 0})->SetSortingOrder(5);
    // C has a 10 px texture, half the width of the others, but still covers the centre. Sorted on
    // its own its order 10 would beat B's 5 and the pixel would be green; inside the group that
    // order ranks it only against A.
    AddSprite("C", kGreen, {0, 0, 0}, 10, group)->SetSortingOrder(10);
    EXPECT_TRUE(Near(Frame(100, 50), kBlue)) << "B covers the whole group";
}

// A renderer keeps the groups it found above it from frame to frame; each
// change below, made after a frame was drawn, must be seen in the next one.
// G (a group at order 10) holds M, which holds A (red, order 0); B (blue,
// order 5) stands outside, E is a plain root.
struct GroupChange {
    // Also serves as the test's name suffix, so it must be unique and free of spaces.
    const char* name;
    // Done before the first frame.
    std::function<void(engine::GameObject& g, engine::GameObject& m, engine::GameObject& a, engine::GameObject& e)>
        prepare;
    // The colour of the first frame. It proves that the starting state is the one meant, so that a
    // change of colour afterwards comes from the change alone.
    Rgba before;
    // Must be set in every case: the test calls it without a check, and calling an empty
    // std::function throws. Only prepare may be null.
    std::function<void(engine::GameObject& g, engine::GameObject& m, engine::GameObject& a, engine::GameObject& e)>
        change;
    Rgba after;
};

void PrintTo(const GroupChange& c, std::ostream* out) { *out << c.name; }

class KeptSortingGroups : public RenderTest, public ::testing::WithParamInterface<GroupChange> {};

TEST_P(KeptSortingGroups, FollowEveryChangeAbove) {
    const GroupChange& c = GetParam();
    engine::GameObject* g = engine::GameObject::Create("G");
    // Order 10 against B's 5 shows red as long as A counts as a member of this group. Once A
    // stands alone its own order 0 applies and blue shows, so the pixel tells which of the two
    // holds.
    g->AddComponent<engine::SortingGroup>()->SetSortingOrder(10);
    engine::GameObject* m = g->CreateChild("M");
    engine::Transform::Of(*m);
    engine::GameObject* e = engine::GameObject::Create("E");
    engine::Transform::Of(*e);
    engine::SpriteRenderer* a = AddSprite("A", kRed, {0, 0, 0}, 20, m);
    AddSprite("B", kBlue, {0, 0, 0})->SetSortingOrder(5);
    // An empty std::function tests as false, which lets cases pass nullptr when the scene needs no
    // preparation.
    if (c.prepare) {
        c.prepare(*g, *m, a->gameObject(), *e);
    }
    // This frame is more than a check of the start: it lets the renderer find and keep the groups
    // above it. Without it the change would be seen by a first lookup, and nothing kept could be
    // out of date.
    const Rgba before = Frame(100, 50);
    EXPECT_TRUE(Near(before, c.before)) << before;
    c.change(*g, *m, a->gameObject(), *e);
    const Rgba after = Frame(100, 50);
    EXPECT_TRUE(Near(after, c.after)) << after;
}

using engine::GameObject;
using engine::SortingGroup;

// Red to blue means that A lost its group, blue to red that it gained one. The cases reach this by
// switching, adding or destroying the component and by moving either A itself or its parent M,
// where A's own parent stays the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptSortingGroups,
    ::testing::Values(
        GroupChange{"GroupSwitchedOff", nullptr, kRed,
                    [](GameObject& g, GameObject&, GameObject&, GameObject&) {
                        g.GetComponent<SortingGroup>()->SetEnabled(false);
                    },
                    kBlue},
        GroupChange{"GroupSwitchedOn",
                    [](GameObject& g, GameObject&, GameObject&, GameObject&) {
                        g.GetComponent<SortingGroup>()->SetEnabled(false);
                    },
                    kBlue,
                    [](GameObject& g, GameObject&, GameObject&, GameObject&) {
                        g.GetComponent<SortingGroup>()->SetEnabled(true);
                    },
                    kRed},
        GroupChange{"GroupDestroyed", nullptr, kRed,
                    [](GameObject& g, GameObject&, GameObject&, GameObject&) {
                        engine::Object::Destroy(g.GetComponent<SortingGroup>());
                    },
                    kBlue},
        GroupChange{"GroupAddedAbove",
                    [](GameObject& g, GameObject&, GameObject&, GameObject&) {
                        // G's group is switched off first, leaving A without a working group; the
                        // one added to M afterwards is then the only reason for red.
                        g.GetComponent<SortingGroup>()->SetEnabled(false);
                    },
                    kBlue,
                    [](GameObject&, GameObject& m, GameObject&, GameObject&) {
                        m.AddComponent<SortingGroup>()->SetSortingOrder(10);
                    },
                    kRed},
        GroupChange{"RendererMovedOut", nullptr, kRed,
                    [](GameObject&, GameObject&, GameObject& a, GameObject& e) { a.SetParent(&e); }, kBlue},
        GroupChange{"RendererMovedIn",
                    [](GameObject&, GameObject&, GameObject& a, GameObject& e) { a.SetParent(&e); }, kBlue,
                    [](GameObject&, GameObject& m, GameObject& a, GameObject&) { a.SetParent(&m); }, kRed},
        GroupChange{"ParentAboveMovedOut", nullptr, kRed,
                    [](GameObject&, GameObject& m, GameObject&, GameObject& e) { m.SetParent(&e); }, kBlue},
        // Moved first, so its map is already stale when it changes parent.
        GroupChange{"ParentAboveMovedThenMovedOut", nullptr, kRed,
                    [](GameObject&, GameObject& m, GameObject&, GameObject& e) {
                        // The shift of 0.01 units is a tenth of a pixel, so A still covers the
                        // pixel that is checked and only the sorting can change its colour.
                        engine::Transform::Of(m)->SetLocalPosition({0.01f, 0, 0});
                        m.SetParent(&e);
                    },
                    kBlue}),
    [](const ::testing::TestParamInfo<GroupChange>& info) { return std::string(info.param.name); });

struct CameraCase {
    const char* name;
    engine::Vector3 cameraPosition;
    // Half the height of the view in world units: with 100 pixels of height a size of 5 gives 100
    // / (2 x 5) = 10 pixels a unit.
    float size;
    // The sprite (20 px texture, 2 world units) at the origin shows as a
    // square centred here with this half side, in pixels.
    int centreX;
    int centreY;
    int halfSide;
};

void PrintTo(const CameraCase& c, std::ostream* out) { *out << c.name; }

class CameraMapping : public RenderTest, public ::testing::WithParamInterface<CameraCase> {};

// Probes just inside and just outside the expected square, staying a pixel or so clear of the
// exact edge so that rounding there cannot decide the result. For the centred case 91 and 108 must
// be white, 88 and 111 black, and row 61 above the square black.
TEST_P(CameraMapping, MovesAndScalesTheSpriteByTheExpectedPixels) {
    const CameraCase& c = GetParam();
    camera->transform().SetLocalPosition(c.cameraPosition);
    camera->SetOrthographicSize(c.size);
    AddSprite("S", kWhite, {0, 0, 0});
    EXPECT_TRUE(Near(Frame(c.centreX, c.centreY), kWhite));
    EXPECT_TRUE(Near(PixelAt(c.centreX - c.halfSide + 1, c.centreY), kWhite));
    EXPECT_TRUE(Near(PixelAt(c.centreX + c.halfSide - 2, c.centreY + c.halfSide - 2), kWhite));
    EXPECT_TRUE(Near(PixelAt(c.centreX - c.halfSide - 2, c.centreY), kBlack));
    EXPECT_TRUE(Near(PixelAt(c.centreX + c.halfSide + 1, c.centreY), kBlack));
    EXPECT_TRUE(Near(PixelAt(c.centreX, c.centreY + c.halfSide + 1), kBlack));
}

// The sprite moves against the camera: 3 units to the right shift it 30 pixels left, from 100 to
// 70, and 2 units up shift it 20 pixels down, from 50 to 30. The size works inversely: 2.5 gives
// 20 pixels a unit and a half side of 20, while 10 gives 5 and 5.
INSTANTIATE_TEST_SUITE_P(Cases, CameraMapping,
                         ::testing::Values(CameraCase{"Centred", {0, 0, -10}, 5, 100, 50, 10},
                                           CameraCase{"CameraRightMovesSpriteLeft", {3, 0, -10}, 5, 70, 50, 10},
                                           CameraCase{"CameraUpMovesSpriteDown", {0, 2, -10}, 5, 100, 30, 10},
                                           CameraCase{"HalfTheSizeDoublesTheSprite", {0, 0, -10}, 2.5f, 100, 50, 20},
                                           CameraCase{"TwiceTheSizeHalvesTheSprite", {0, 0, -10}, 10, 100, 50, 5}),
                         [](const ::testing::TestParamInfo<CameraCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ViewportAndBackgroundColourBoundTheWorld) {
    camera->SetBackgroundColor({0, 1, 0, 1});
    // The rectangle is in fractions of the whole picture: it starts at half the width and is half
    // as wide and full height. Its centre, where the origin now falls, is x = 50 + 100 = 150.
    camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    // The right half is the camera's: 100 x 100 pixels, aspect 1, so the
    // world's 10 units across fill 100 pixels.
    AddSprite("S", kWhite, {0, 0, 0});
    // The background colour must stop at the viewport's edge, so the left half keeps black rather
    // than turning green.
    EXPECT_TRUE(Near(Frame(20, 50), kBlack)) << "outside the viewport";
    EXPECT_TRUE(Near(PixelAt(110, 80), kGreen));
    EXPECT_TRUE(Near(PixelAt(150, 50), kWhite));
    // The sprite reaches 10 pixels to each side of 150, so 158 is still on it and 162 already
    // shows the background. Were the scale taken from the full picture's aspect, these two would
    // not both hold.
    EXPECT_TRUE(Near(PixelAt(150 + 8, 50), kWhite));
    EXPECT_TRUE(Near(PixelAt(150 + 12, 50), kGreen));
}

struct TintCase {
    const char* name;
    engine::Color tint;
    Rgba expected;  // over the black background
};

void PrintTo(const TintCase& c, std::ostream* out) { *out << c.name; }

class TintAndAlpha : public RenderTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(TintAndAlpha, BlendToTheExpectedColour) {
    const TintCase& c = GetParam();
    // The texture is white, so the pixel shows the tint itself, multiplied by its alpha over
    // black.
    AddSprite("S", kWhite, {0, 0, 0})->SetColor(c.tint);
    const Rgba got = Frame(100, 50);
    EXPECT_TRUE(Near(got, c.expected)) << got;
}

INSTANTIATE_TEST_SUITE_P(Cases, TintAndAlpha,
                         ::testing::Values(TintCase{"Opaque", {1, 1, 1, 1}, {255, 255, 255, 255}},
                                           TintCase{"Tinted", {1, 0.5f, 0.25f, 1}, {255, 128, 64, 255}},
                                           TintCase{"HalfAlpha", {1, 1, 1, 0.5f}, {128, 128, 128, 255}},
                                           TintCase{"TintAndAlpha", {0, 1, 0.5f, 0.5f}, {0, 128, 64, 255}},
                                           TintCase{"ZeroAlphaDrawsNothing", {1, 1, 1, 0}, {0, 0, 0, 255}}),
                         [](const ::testing::TestParamInfo<TintCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTest, HalfAlphaOverAColourBlendsBoth) {
    AddSprite("Under", kBlue, {0, 0, 0})->SetSortingOrder(0);
    engine::SpriteRenderer* over = AddSprite("Over", kRed, {0, 0, 0});
    over->SetSortingOrder(1);
    // Half of the red and half of the blue beneath remain, about 128 and 127. The explicit orders
    // matter: with red drawn first, the opaque blue would cover it.
    over->SetColor({1, 1, 1, 0.5f});
    const Rgba got = Frame(100, 50);
    EXPECT_TRUE(Near(got, {128, 0, 127, 255})) << got;
}

TEST_F(RenderTest, InactiveDisabledAndDestroyedSpritesDrawNothing) {
    // The three sprites stand at x = -5, 0 and 5, that is at columns 50, 100 and 150, so each way
    // of being hidden has a pixel of its own.
    engine::SpriteRenderer* inactive = AddSprite("Inactive", kRed, {-5, 0, 0});
    inactive->gameObject().SetActive(false);
    AddSprite("Disabled", kRed, {0, 0, 0})->SetEnabled(false);
    engine::SpriteRenderer* destroyed = AddSprite("Destroyed", kRed, {5, 0, 0});
    engine::Object::Destroy(&destroyed->gameObject());
    EXPECT_TRUE(Near(Frame(50, 50), kBlack));
    EXPECT_TRUE(Near(PixelAt(100, 50), kBlack));
    EXPECT_TRUE(Near(PixelAt(150, 50), kBlack));
    // Black pixels alone would also fit sprites that were submitted but left no mark; the count
    // shows that none reached the drawing stage.
    EXPECT_EQ(renderer->lastFrameStats().sprites, 0);
}

TEST_F(RenderTest, FlipScaleAndRotationFollowTheTransform) {
    // A picture whose left half is red and right half blue.
    auto texture = SolidTexture("Halves", 20, 20, kRed);
    for (int y = 0; y < 20; ++y) {
        for (int x = 10; x < 20; ++x) {
            // Four bytes a pixel and 20 pixels a row. Clearing byte 0 (red) and filling byte 2
            // (blue) turns the solid red into blue; green and alpha stay as they were.
            std::uint8_t* p = texture->pixels->data() + (y * 20 + x) * 4;
            p[0] = 0;
            p[2] = 255;
        }
    }
    engine::GameObject* o = engine::GameObject::Create("S");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(WholeSprite(texture));
    EXPECT_TRUE(Near(Frame(95, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(105, 50), kBlue));
    r->SetFlipX(true);
    EXPECT_TRUE(Near(Frame(95, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(105, 50), kRed));
    r->SetFlipX(false);
    // At double size the sprite spans 80 to 120. Columns 82 and 118 lie outside its former 90 to
    // 110, so they show colour only if the scale was applied.
    engine::Transform::Of(*o)->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(Near(Frame(82, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(118, 50), kBlue));
    // Scale and flip are put back before turning, so that the last two checks see the rotation
    // alone.
    engine::Transform::Of(*o)->SetLocalScale({1, 1, 1});
    engine::Transform::Of(*o)->SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter anticlockwise: the left half is now at the bottom.
    EXPECT_TRUE(Near(Frame(100, 45), kRed));
    EXPECT_TRUE(Near(PixelAt(100, 55), kBlue));
}

TEST_F(RenderTest, SlicedKeepsBordersAndTiledRepeats) {
    // 20 px picture: a 5 px red frame around a blue middle.
    auto texture = SolidTexture("Frame", 20, 20, kRed);
    for (int y = 5; y < 15; ++y) {
        for (int x = 5; x < 15; ++x) {
            std::uint8_t* p = texture->pixels->data() + (y * 20 + x) * 4;
            p[0] = 0;
            p[2] = 255;
        }
    }
    auto sprite = WholeSprite(texture);
    // Border widths are in texture pixels and match the painted red frame, so the slices are cut
    // exactly along the colour change.
    sprite->border = {5, 5, 5, 5};
    engine::GameObject* o = engine::GameObject::Create("S");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetDrawMode(engine::SpriteRenderer::DrawMode::Sliced);
    r->SetSize({8, 4});  // 80 x 40 pixels
    // The sliced sprite spans x 60 to 140 and y 30 to 70. Plain stretching by four would widen the
    // left frame to 20 pixels and make column 67 red; with the border kept at 5 it ends at 65, and
    // 67 is blue.
    EXPECT_TRUE(Near(Frame(62, 50), kRed)) << "left border stays 5 px";
    EXPECT_TRUE(Near(PixelAt(67, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(132, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(137, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(100, 68), kRed)) << "top border stays 5 px";

    r->SetDrawMode(engine::SpriteRenderer::DrawMode::Tiled);
    // At 40 x 20 pixels the two copies meet at x = 100. Columns 99 and 101 are the right frame of
    // the first and the left frame of the second; both being red shows that the whole picture
    // repeats, frame included, and not just its middle.
    r->SetSize({4, 2});  // two whole pictures side by side
    EXPECT_TRUE(Near(Frame(90, 50), kBlue));
    EXPECT_TRUE(Near(PixelAt(99, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(101, 50), kRed));
    EXPECT_TRUE(Near(PixelAt(110, 50), kBlue));
}

}  // namespace
