/*
 * Checks how TextEffect bends a text mesh: the corner offsets stretch the text's box, then a curve
 * scaled by the strength lifts the vertices. Most tests call ModifyMesh directly on a small
 * hand-made mesh, so the expected positions can be worked out by hand. The last one goes through
 * the Text component and checks which setters mark its mesh for a rebuild. The default curve
 * matches 4 * t * (1 - t) at the points tested, with t running from 0 at the left end to 1 at the
 * right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/services/TextEffect.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::UIVertex;
using engine::Vector3;

// Sets up one text with the effect on the same object. Font library state is static, so it is
// reset both before and after each test to keep tests independent.
class CurvedTextEffect : public ::testing::Test {
protected:
    CurvedTextEffect() {
        engine::FontLibrary::ResetStaticParams();
        engine::GameObject* object = engine::GameObject::Create("title");
        engine::RectTransform::Of(*object)->SetSizeDelta({400, 40});  // rect x -200..200, y -20..20
        text = object->AddComponent<engine::Text>();
        effect = object->AddComponent<TextEffect>();
    }
    ~CurvedTextEffect() override { engine::FontLibrary::ResetStaticParams(); }

    // Vertices of a one-line text from x 0 to 100 and y 0 to 20, with the
    // middle of each edge.
    static std::vector<UIVertex> Line() {
        // Pushed column by column, lower vertex first, which is the order At relies on. The z of 3
        // is there to show that the effect leaves depth alone.
        std::vector<UIVertex> mesh;
        for (float x : {0.0f, 50.0f, 100.0f}) {
            for (float y : {0.0f, 20.0f}) {
                mesh.push_back(UIVertex{Vector3{x, y, 3.0f}, {0.5f, 0.5f, 0.5f, 1.0f}, {x / 100.0f, y / 20.0f}});
            }
        }
        return mesh;
    }
    // Column runs from 0 to 2 and row is 0 for the lower edge, 1 for the upper. At(mesh, 1, 1) is
    // mesh[3], the vertex at x 50 and y 20. Indices are not checked.
    static const UIVertex& At(const std::vector<UIVertex>& mesh, int column, int row) {
        return mesh[static_cast<std::size_t>(column * 2 + row)];
    }

    // Being a member, it exists before the constructor body creates objects and outlives the
    // destructor body.
    testsupport::FrameHarness harness;
    engine::Text* text = nullptr;
    TextEffect* effect = nullptr;
};

// In the middle t is 0.5, so the curve gives 1 and the lift is the full 60: y goes from 0 to 60
// below and from 20 to 80 above. The upper offsets of -12 and 12 cancel there, so x stays at 50.
// At the ends the curve is 0.
TEST_F(CurvedTextEffect, DefaultsLiftTheMiddleBy60AndWidenTheTopBy12OnEachSide) {
    const std::vector<UIVertex> before = Line();
    std::vector<UIVertex> mesh = before;
    effect->ModifyMesh(mesh);

    EXPECT_EQ(At(mesh, 0, 0).position, (Vector3{0, 0, 3}));      // lower ends stay
    EXPECT_EQ(At(mesh, 2, 0).position, (Vector3{100, 0, 3}));
    EXPECT_EQ(At(mesh, 0, 1).position, (Vector3{-12, 20, 3}));   // upper corners spread, off the curve
    EXPECT_EQ(At(mesh, 2, 1).position, (Vector3{112, 20, 3}));
    EXPECT_FLOAT_EQ(At(mesh, 1, 0).position.y, 60.0f);            // the middle rises by the strength
    EXPECT_FLOAT_EQ(At(mesh, 1, 1).position.y, 80.0f);
    EXPECT_FLOAT_EQ(At(mesh, 1, 1).position.x, 50.0f);
    // Colours and texture coordinates must survive, or the glyphs would be drawn wrongly at their
    // new places.
    for (std::size_t i = 0; i < mesh.size(); ++i) {
        EXPECT_EQ(mesh[i].color, before[i].color);
        EXPECT_EQ(mesh[i].uv, before[i].uv);
    }
}

// Tells the order of the two steps: offset first, curve second. The corner moves from x 0 to 25,
// so t is 0.25 and the lift is 60 * 0.75 = 45. Reading the curve at the old x of 0 would give no
// lift.
TEST_F(CurvedTextEffect, CurveIsReadAtTheDisplacedPosition) {
    effect->SetUpperLeftOffset({0, 0});
    effect->SetUpperRightOffset({0, 0});
    effect->SetLowerLeftOffset({25, 0});  // the lower-left corner moves to a quarter of the box
    std::vector<UIVertex> mesh = Line();
    effect->ModifyMesh(mesh);
    EXPECT_FLOAT_EQ(At(mesh, 0, 0).position.x, 25.0f);
    EXPECT_FLOAT_EQ(At(mesh, 0, 0).position.y, 60.0f * 0.75f);  // 4 * 0.25 * 0.75
    EXPECT_FLOAT_EQ(At(mesh, 0, 1).position.y, 20.0f);         // upper-left is not moved
}

// Three separate reasons to leave a mesh untouched are checked one after another, with exact
// comparison.
TEST_F(CurvedTextEffect, NothingMovesWithoutOffsetsAndStrengthOrWhenInactiveOrEmpty) {
    const std::vector<UIVertex> before = Line();
    effect->SetUpperLeftOffset({0, 0});
    effect->SetUpperRightOffset({0, 0});
    effect->SetStrength(0.0f);
    std::vector<UIVertex> mesh = before;
    effect->ModifyMesh(mesh);
    EXPECT_EQ(mesh, before);

    // This effect keeps its default offsets and strength, which would move the vertices, so the
    // disabled state alone accounts for the unchanged mesh.
    TextEffect* inactive = engine::GameObject::Create("off")->AddComponent<TextEffect>();
    inactive->SetEnabled(false);
    mesh = before;
    inactive->ModifyMesh(mesh);
    EXPECT_EQ(mesh, before);

    // Without vertices there is no box to measure, and the call must return without reading a
    // first element.
    std::vector<UIVertex> empty;
    effect->ModifyMesh(empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(CurvedTextEffect, FullRectBendsAShortTextByItsPartOfTheCurve) {
    effect->SetUpperLeftOffset({0, 0});
    effect->SetUpperRightOffset({0, 0});
    // A short left-aligned text: x from -200 to -100 of the rect's -200..200.
    std::vector<UIVertex> area;
    for (float x : {-200.0f, -100.0f}) {
        // The vertices share one y, so the text's box has no height; the finite results expected
        // below also cover that case.
        area.push_back(UIVertex{Vector3{x, 0, 0}, {}, {}});
    }
    std::vector<UIVertex> full = area;

    // Measured against its own box, the text has its two vertices at t 0 and 1, where the curve is
    // 0.
    effect->ModifyMesh(area);  // the whole curve spans the text
    EXPECT_FLOAT_EQ(area[0].position.y, 0.0f);
    EXPECT_FLOAT_EQ(area[1].position.y, 0.0f);

    // Now t is measured across the rect: (-100 + 200) / 400 = 0.25, which gives a lift of 45.
    effect->SetBoundsMode(TextEffect::BoundsMode::FullRect);
    effect->ModifyMesh(full);  // the text covers the first quarter of the curve
    EXPECT_FLOAT_EQ(full[0].position.y, 0.0f);
    EXPECT_FLOAT_EQ(full[1].position.y, 60.0f * 0.75f);
}

TEST_F(CurvedTextEffect, ChangingASettingRebuildsTheTextMeshThroughTheEffect) {
    text->SetText("Arch");
    effect->SetEnabled(false);
    // Held as a copy, since the text's own vertices are rebuilt once the effect is enabled again.
    const std::vector<UIVertex> flat = text->vertices();
    ASSERT_FALSE(flat.empty());
    effect->SetEnabled(true);
    const std::vector<UIVertex> bent = text->vertices();
    ASSERT_EQ(bent.size(), flat.size());
    EXPECT_NE(bent, flat);
    // Finds the lowest vertex, and the leftmost among equally low ones, so the result does not
    // depend on the vertex order.
    const auto lowest = [](const std::vector<UIVertex>& mesh) {
        Vector3 best = mesh.front().position;
        for (const UIVertex& v : mesh) {
            if (v.position.y < best.y || (v.position.y == best.y && v.position.x < best.x)) {
                best = v.position;
            }
        }
        return best;
    };
    EXPECT_EQ(lowest(bent), lowest(flat));  // the lower-left corner stays put

    // Reading the vertices above cleared the dirty flag. It has to be cleared the same way after
    // each change below, or the next check would see the previous setter's mark.
    EXPECT_FALSE(text->verticesDirty());
    effect->SetStrength(60.0f);  // the same value: nothing to redo
    EXPECT_FALSE(text->verticesDirty());
    effect->SetStrength(30.0f);
    EXPECT_TRUE(text->verticesDirty());
    text->vertices();
    // A curve equal to the current one counts as no change, just like an equal strength.
    effect->SetCurve(TextEffect::DefaultCurve());
    EXPECT_FALSE(text->verticesDirty());
    effect->SetCurve(engine::AnimationCurve::Linear(0, 0, 1, 1));
    EXPECT_TRUE(text->verticesDirty());
    text->vertices();
    effect->SetLowerLeftOffset(effect->lowerLeftOffset());  // offsets always rebuild
    EXPECT_TRUE(text->verticesDirty());
}

}  // namespace
