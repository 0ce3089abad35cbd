// The interface's skeletal figure posed and drawn as a mesh: bones carried
// by their parents, keys interpolated, the track's loop, end and freeze,
// figures without bones, and parts the data lacks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;

// A body bone at the origin and an arm bone 100 units to its right; the
// torso's picture sits on the body, the hand's 50 units along the arm.
constexpr const char* kFigure = R"({
  "bones": [{"name": "body"}, {"name": "arm", "parent": "body", "x": 100, "length": 50}],
  "slots": [{"name": "torso", "bone": "body", "attachment": "torso"},
            {"name": "hand", "bone": "arm", "attachment": "hand", "color": "ffffff80"}],
  "skins": [{"name": "default", "attachments": {
    "torso": {"torso": {"width": 20, "height": 20}},
    "hand": {"hand": {"path": "hand_pic", "x": 50, "width": 10, "height": 10}}}}],
  "animations": {
    "turn": {"bones": {"body": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]}}},
    "slide": {"bones": {"arm": {"translate": [{"time": 0}, {"time": 2, "x": 20, "y": -10}],
                                "scale": [{"time": 0}, {"time": 2, "x": 3, "y": 1}]}}},
    "hold": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0, "curve": "stepped"},
                                          {"time": 1, "angle": 90}]}}}}})";

// Builds new data on each call, which matters where a test needs a second data object with equal
// content. The two sprites are the left and right halves of one 64 x 32 texture; without the hand,
// the JSON still names "hand_pic" but no part answers to it.
std::shared_ptr<engine::SkeletonData> Figure(bool withHand = true) {
    auto data = std::make_shared<engine::SkeletonData>("figure_SkeletonData");
    data->json = kFigure;
    auto texture = std::make_shared<engine::Texture>("figure", 64, 32);
    data->parts.push_back(std::make_shared<engine::Sprite>("torso", texture, engine::Rect{0, 0, 32, 32}));
    if (withHand) {
        data->parts.push_back(std::make_shared<engine::Sprite>("hand_pic", texture, engine::Rect{32, 0, 32, 32}));
    }
    return data;
}

// A drawn picture reduced to what the pose tests compare. The centre is the middle of a diagonal
// and the width the length of the bottom edge, so both hold for a rotated quad.
struct Quad {
    Vector2 centre;
    float width = 0.0f;
};

// The quads of the figure's mesh, in draw order.
std::vector<Quad> Quads(engine::SkeletonGraphic& figure) {
    const std::vector<engine::UIVertex>& mesh = figure.vertices();
    std::vector<Quad> out;
    // A quad is six vertices, two triangles: index 0 is the bottom-left, 2 the top-right and 4 the
    // bottom-right.
    for (std::size_t i = 0; i + 6 <= mesh.size(); i += 6) {
        const engine::Vector3 bl = mesh[i].position;
        const engine::Vector3 tr = mesh[i + 2].position;
        const engine::Vector3 br = mesh[i + 4].position;
        out.push_back(Quad{Vector2{(bl.x + tr.x) / 2, (bl.y + tr.y) / 2}, std::hypot(br.x - bl.x, br.y - bl.y)});
    }
    return out;
}

class SkeletonPosing : public UiFixture {
protected:
    // Eight frames make one second, and 0.125 is exact in binary, so summed frame times land on
    // the key times without rounding.
    SkeletonPosing() { harness.SetFrameSeconds(0.125); }

    engine::SkeletonGraphic* MakeFigure(std::shared_ptr<engine::SkeletonData> data, const char* animation, bool loop) {
        engine::RectTransform* rect = AddRect(canvasObject, "figure", {200, 300});
        auto* figure = rect->gameObject().AddComponent<engine::SkeletonGraphic>();
        figure->SetSkeletonDataAsset(std::move(data));
        figure->SetStartingAnimation(animation);
        figure->SetStartingLoop(loop);
        // Runs last, when the data, the starting animation and the loop flag are already set.
        figure->Initialize(true);
        return figure;
    }
};

// The expected hand is the centre of its quad. At rest that is (150, 0): the arm bone lies 100
// from the body and the picture 50 further along the arm.
struct PoseCase {
    const char* name;
    const char* animation;
    bool loop;
    bool freeze;
    int frames;  // of 0.125 s
    Vector2 hand;
    float handWidth;
};

TEST_F(SkeletonPosing, TheHandFollowsItsBonesAtTheTracksTime) {
    // Four frames are 0.5 s, half of the turn to 90 degrees, so the hand sits at 45 degrees on a
    // circle of radius 150. In the "slide" case 8 frames are half of its 2 s: x is 100 + 10 + 50 *
    // 2 = 210, y is -5, and the doubled scale makes the width 20. Ten frames are 1.25 s, which
    // wraps to 0.25 s, or 22.5 degrees, with a loop and stops at 90 degrees without one.
    const float r45 = 150.0f * std::sqrt(0.5f);
    const PoseCase cases[] = {
        {"a parent's rotation carries the child's picture", "turn", true, false, 4, {r45, r45}, 10},
        {"translate and scale keys interpolate", "slide", true, false, 8, {210, -5}, 20},
        {"a stepped key holds to the next", "hold", true, false, 4, {150, 0}, 10},
        {"a loop wraps past its end", "turn", true, false, 10,
         {150.0f * std::cos(0.3926991f), 150.0f * std::sin(0.3926991f)}, 10},
        {"an animation without loop stops at its end", "turn", false, false, 10, {0, 150}, 10},
        {"a frozen figure holds its first pose", "turn", true, true, 4, {150, 0}, 10},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SkeletonGraphic* figure = MakeFigure(Figure(), c.animation, c.loop);
        // Set before the first step, so a frozen figure never leaves time 0.
        figure->SetFreeze(c.freeze);
        harness.Step(c.frames);
        const std::vector<Quad> quads = Quads(*figure);
        ASSERT_EQ(quads.size(), 2u) << "torso and hand, in slot order";
        EXPECT_NEAR(quads[0].width, 20.0f, 1e-3f);
        EXPECT_NEAR(quads[1].centre.x, c.hand.x, 1e-2f);
        EXPECT_NEAR(quads[1].centre.y, c.hand.y, 1e-2f);
        EXPECT_NEAR(quads[1].width, c.handWidth, 1e-3f);
        // A looping track does not complete. The one case without a loop has to run past its 1 s
        // end for this to hold.
        EXPECT_EQ(figure->isComplete(), !c.loop);
        engine::Object::Destroy(&figure->gameObject());
        // Steps once after the Destroy, before the next case puts its own figure on the same
        // canvas.
        harness.Step();
    }
}

// The picture's place in its texture, the graphic's tint times the slot's,
// and one texture per quad for the drawer.
TEST_F(SkeletonPosing, QuadsShowTheirPartsTintedByGraphicAndSlot) {
    engine::SkeletonGraphic* figure = MakeFigure(Figure(), "turn", true);
    figure->SetColor({1.0f, 0.5f, 1.0f, 1.0f});
    const std::vector<engine::UIVertex>& mesh = figure->vertices();
    // Two quads of six vertices, so the hand's start at index 6 and its top-right corner is index
    // 8.
    ASSERT_EQ(mesh.size(), 12u);
    EXPECT_EQ(mesh[6].uv, (Vector2{0.5f, 0.0f})) << "the hand's bottom-left in the right half";
    EXPECT_EQ(mesh[8].uv, (Vector2{1.0f, 1.0f}));
    // The torso's slot gives no colour, so the graphic's green of 0.5 comes through unchanged.
    EXPECT_FLOAT_EQ(mesh[0].color.g, 0.5f);
    EXPECT_NEAR(mesh[6].color.a, 128.0f / 255.0f, 1e-4f) << "the hand's slot is half clear";
    ASSERT_EQ(figure->quadTextures().size(), 2u);
    EXPECT_EQ(figure->quadTextures()[0], figure->skeletonDataAsset()->parts[0]->texture);
}

// A mesh is built again when the pose moves, not for a figure at rest.
TEST_F(SkeletonPosing, TheMeshIsBuiltAgainOnlyWhileThePoseMoves) {
    engine::SkeletonGraphic* figure = MakeFigure(Figure(), "turn", false);
    (void)figure->vertices();
    // The mesh is read once before counting, so the first build is already in the baseline.
    const int first = figure->meshBuildCount();
    harness.Step();
    (void)figure->vertices();
    EXPECT_EQ(figure->meshBuildCount(), first + 1) << "moving";
    figure->SetFreeze(true);
    // Three steps pass with the time standing still, and reading the vertices again must reuse the
    // mesh.
    harness.Step(3);
    (void)figure->vertices();
    EXPECT_EQ(figure->meshBuildCount(), first + 1) << "frozen";
    figure->SetFreeze(false);
    // Twenty frames are 2.5 s, well past the 1 s end of an animation without a loop. The vertices
    // are read before the count is taken, so the build for the final pose is included.
    harness.Step(20);
    (void)figure->vertices();
    const int ended = figure->meshBuildCount();
    harness.Step(3);
    (void)figure->vertices();
    EXPECT_EQ(figure->meshBuildCount(), ended) << "at its end";
}

TEST_F(SkeletonPosing, DataWithoutBonesDrawsNothing) {
    auto data = std::make_shared<engine::SkeletonData>("timeline_only");
    data->json = R"({"animations": {"idle": {"duration": 1, "events": [{"name": "splash", "time": 0.5}]}},
                     "skins": [{"name": "default"}]})";
    engine::SkeletonGraphic* figure = MakeFigure(data, "idle", true);
    harness.Step(2);
    // Having no bones is not an error: the data is valid and the animation is current, but there
    // is nothing to draw.
    EXPECT_TRUE(figure->IsValid());
    EXPECT_EQ(figure->currentAnimation(), "idle");
    EXPECT_TRUE(figure->vertices().empty());
}

// A part the data lacks is left out, the rest drawn, and raised once for
// the data however often the mesh is built.
TEST_F(SkeletonPosing, AnAttachmentWithoutItsPartIsSkippedAndRaisedOnce) {
    std::vector<std::string> missing;
    // The callback writes into missing by reference, so missing is declared first and outlives
    // heard.
    auto heard = engine::SkeletonGraphic::MissingPart().Subscribe(
        [&](const engine::SkeletonGraphic&, const std::string& name) { missing.push_back(name); });
    engine::SkeletonGraphic* figure = MakeFigure(Figure(false), "turn", true);
    // The turn moves the pose in each of these steps, so the mesh is built anew three times while
    // the missing name is still raised once.
    for (int i = 0; i < 3; ++i) {
        harness.Step();
        const std::vector<Quad> quads = Quads(*figure);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].width, 20.0f, 1e-3f) << "the torso";
    }
    EXPECT_EQ(missing, std::vector<std::string>{"hand_pic"});
    // Equal content in a different data object: what has been raised is remembered per data, so
    // the same name comes a second time.
    figure->SetSkeletonDataAsset(Figure(false));
    (void)figure->vertices();
    EXPECT_EQ(missing.size(), 2u) << "new data is asked again";
}

}  // namespace
