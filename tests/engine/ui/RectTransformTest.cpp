/*
 * Checks how a UI rect turns anchors, pivot, anchored position and size delta into a local
 * rectangle and world corners, and how those results follow changes further up the tree. The tests
 * build objects under the fixture's 1000 x 800 canvas, set layout values, then compare what they
 * read back with numbers worked out by hand or with the test support's walk. Canvas scale, the
 * swap of a plain transform for a rect one, and canvas groups combined through parents are checked
 * under the same canvas.
 */
#include "engine/ui/RectTransform.h"

#include <functional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TransformWalk.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

using RectTransformLayout = UiFixture;

// One child layout and its result. The size on an axis is the parent's size times the anchor span,
// plus sizeDelta: "stretch with inset" gives 400 * 1 - 20 = 380 wide and 200 * 1 - 40 = 160 high.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    // Measured from the child's own pivot, so x is -pivot.x * width and y is -pivot.y * height:
    // pivot (0, 1) on a 100 x 50 rect starts at (0, -50).
    Rect expectedRect;        // local
    // In the top-left pinned case the anchor is the parent's corner (300, 500), the offset (10,
    // -20) puts the pivot at (310, 480), and 50 down from there is (310, 430).
    Vector2 expectedBottomLeft;  // world corner, parent 400 x 200 centred at (500, 400)
};

TEST_F(RectTransformLayout, AnchoredAndStretchedChildrenInAParent) {
    RectTransform* parent = AddRect(canvasObject, "parent", {400, 200});
    const LayoutCase cases[] = {
        {"centred fixed", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {450, 375}},
        {"top-left pinned", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {0, -50, 100, 50}, {310, 430}},
        {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {300, 300}},
        {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {310, 320}},
        {"horizontal stretch at bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 30}, {-200, 0, 400, 30}, {300, 305}},
        {"right half", {0.5f, 0}, {1, 1}, {1, 0}, {0, 0}, {0, 0}, {-200, 0, 200, 200}, {500, 300}},
    };
    for (const LayoutCase& c : cases) {
        RectTransform* child = AddRect(&parent->gameObject(), c.name, {});
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetAnchoredPosition(c.anchoredPosition);
        child->SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(child->rect(), c.expectedRect) << c.name;
        const auto corners = child->GetWorldCorners();
        // Corner 0 is the bottom-left and corner 2 the top-right, so without rotation or scale
        // their distance in x is the width.
        EXPECT_FLOAT_EQ(corners[0].x, c.expectedBottomLeft.x) << c.name;
        EXPECT_FLOAT_EQ(corners[0].y, c.expectedBottomLeft.y) << c.name;
        EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, c.expectedRect.width) << c.name;

        // Writing the world position back gives the same anchored position.
        const engine::Vector3 world = child->position();
        // Moved away first, so the checks below pass only if SetPosition works the anchored
        // position out again from the world point.
        child->SetAnchoredPosition({999, 999});
        child->SetPosition(world);
        EXPECT_NEAR(child->anchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.name;
        EXPECT_NEAR(child->anchoredPosition().y, c.anchoredPosition.y, 1e-3f) << c.name;
    }

    // Stretched children follow their parent's size.
    RectTransform* stretched = AddRect(&parent->gameObject(), "follows", {});
    stretched->SetAnchorMin({0, 0});
    stretched->SetAnchorMax({1, 1});
    parent->SetSizeDelta({600, 100});
    // The size delta is zero and stays so when the anchors change, so the rect is the parent's 600
    // x 100 around a central pivot.
    EXPECT_EQ(stretched->rect(), (Rect{-300, -50, 600, 100}));

    // Under a rect pinned to one point, a stretched one takes the pinned
    // one's size, which sizes above it do not change; each axis apart.
    RectTransform* pinned = AddRect(&stretched->gameObject(), "pinned", {80, 40});
    RectTransform* inside = AddRect(&pinned->gameObject(), "inside", {-10, 0});
    inside->SetAnchorMin({0, 0});
    inside->SetAnchorMax({1, 1});
    RectTransform* across = AddRect(&pinned->gameObject(), "across", {0, 6});
    // Stretched on x but pinned on y: the width comes from the parent, 80 + 0, and the height from
    // the size delta alone, 6.
    across->SetAnchorMin({0, 0.5f});
    across->SetAnchorMax({1, 0.5f});
    for (const Vector2 size : {Vector2{600, 100}, Vector2{200, 300}}) {
        // The rect in between resizes with the parent here, yet pinned keeps its 80 x 40, so
        // inside stays 80 - 10 = 70 wide.
        parent->SetSizeDelta(size);
        EXPECT_EQ(pinned->rect(), (Rect{-40, -20, 80, 40}));
        EXPECT_EQ(inside->rect(), (Rect{-35, -20, 70, 40}));
        EXPECT_EQ(across->rect(), (Rect{-40, -3, 80, 6}));
    }
    // Now the pinned rect itself changes and both children must follow: inside becomes 50 - 10 =
    // 40 wide, across 50 wide with its height still 6.
    pinned->SetSizeDelta({50, 20});
    EXPECT_EQ(inside->rect(), (Rect{-20, -10, 40, 20}));
    EXPECT_EQ(across->rect(), (Rect{-25, -3, 50, 6}));
}

TEST_F(RectTransformLayout, CanvasScaleFactorSetsTheRectHeightAndKeepsScreenPixels) {
    EXPECT_FLOAT_EQ(canvas->rectHeight(), 800.0f);
    ASSERT_TRUE(canvas->SetScaleFactor(2.0f));
    // The rect is measured in canvas units, screen pixels over scale: 800 / 2 = 400. World corners
    // stay in pixels, so the full rect below still ends at (1000, 800).
    EXPECT_FLOAT_EQ(canvas->rectHeight(), 400.0f);
    RectTransform* full = AddRect(canvasObject, "full", {});
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    const auto corners = full->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].x, 0.0f);
    EXPECT_FLOAT_EQ(corners[2].x, 1000.0f);
    EXPECT_FLOAT_EQ(corners[2].y, 800.0f);

    // A 1280 x 720 layout on a 1000 x 800 screen matched by height.
    ASSERT_TRUE(canvas->ScaleWithScreenSize({1280, 720}, 1.0f));
    // A match of 1 takes the height ratio, 800 / 720, which leaves the canvas 720 units high; the
    // match of 0 below takes the width ratio, 1000 / 500 = 2.
    EXPECT_FLOAT_EQ(canvas->rectHeight(), 720.0f);
    ASSERT_TRUE(canvas->ScaleWithScreenSize({500, 800}, 0.0f));
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // Zero is refused as a scale and as a screen side, and the old values stay: the nested canvas
    // further down still reads scale 2 and a corner at x 1000.
    EXPECT_FALSE(canvas->SetScaleFactor(0.0f));
    EXPECT_FALSE(canvas->SetScreenSize({0, 10}));

    // A canvas inside, sorted on its own, still lies in the outer one's
    // screen and scale, and keeps the rect its parent gives it.
    RectTransform* layer = AddRect(&full->gameObject(), "layer", {});
    layer->SetAnchorMin({0, 0});
    layer->SetAnchorMax({1, 1});
    auto* inner = layer->gameObject().AddComponent<engine::Canvas>();
    inner->SetOverrideSorting(true);
    EXPECT_EQ(&inner->rootCanvas(), canvas);
    EXPECT_FLOAT_EQ(inner->scaleFactor(), 2.0f);
    EXPECT_EQ(inner->screenSize(), canvas->screenSize());
    EXPECT_FLOAT_EQ(layer->GetWorldCorners()[2].x, 1000.0f);
}

TEST_F(RectTransformLayout, AddingARectTransformReplacesAPlainTransform) {
    GameObject* object = canvasObject->CreateChild("plain");
    engine::Transform* plain = engine::Transform::Of(*object);
    plain->SetLocalPosition({7, 8, 0});
    plain->SetLocalScale({2, 2, 1});
    RectTransform* rt = RectTransform::Of(*object);
    // Both lookups now give the same component. It has taken over the scale and local position,
    // and the old pointer in plain is not used past this point.
    EXPECT_EQ(engine::Transform::Of(*object), rt);
    EXPECT_EQ(rt->localScale(), (engine::Vector3{2, 2, 1}));
    EXPECT_FLOAT_EQ(rt->localPosition().x, 7.0f);
}

TEST_F(RectTransformLayout, CanvasGroupValuesCombineThroughParents) {
    GameObject* outer = canvasObject->CreateChild("outer");
    GameObject* inner = outer->CreateChild("inner");
    GameObject* leaf = inner->CreateChild("leaf");
    auto* outerGroup = outer->AddComponent<engine::CanvasGroup>();
    auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
    outerGroup->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    outerGroup->SetInteractable(false);
    // The leaf has no group of its own. Alphas above it multiply, 0.5 * 0.5 = 0.25, and one group
    // that is not interactable is enough to switch the leaf off.
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*leaf), 0.25f);
    EXPECT_FALSE(engine::CanvasGroup::IsInteractable(*leaf));
    EXPECT_TRUE(engine::CanvasGroup::BlocksRaycasts(*leaf));

    // The way up now ends at inner, so the outer group's alpha and interactable flag no longer
    // count for the leaf.
    innerGroup->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(engine::CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
    EXPECT_TRUE(engine::CanvasGroup::IsInteractable(*leaf));
    // A disabled group drops out together with its ignore flag, so the outer group's false reaches
    // the leaf again.
    innerGroup->SetEnabled(false);
    EXPECT_FALSE(engine::CanvasGroup::IsInteractable(*leaf));
}

// Layout values feed the kept world values: every change of a rect's own
// layout or of an ancestor's size or pivot moves what is below it at once.
struct CanvasOfTheCase {
    // The case lambdas capture nothing, so the fixture's canvas reaches them through this pair.
    GameObject* object;
    engine::Canvas* canvas;
};

struct RectChangeCase {
    const char* name;
    std::function<void(RectTransform& panel, RectTransform& band, RectTransform& badge, const CanvasOfTheCase& ui)> change;
};

TEST_F(RectTransformLayout, WorldValuesFollowLayoutChangesUpTheChain) {
    const RectChangeCase cases[] = {
        {"panel resized", [](RectTransform& p, RectTransform&, RectTransform&, const CanvasOfTheCase&) { p.SetSizeDelta({300, 90}); }},
        {"panel pivot", [](RectTransform& p, RectTransform&, RectTransform&, const CanvasOfTheCase&) { p.SetPivot({0, 1}); }},
        {"panel moved", [](RectTransform& p, RectTransform&, RectTransform&, const CanvasOfTheCase&) { p.SetAnchoredPosition({-40, 25}); }},
        {"panel anchors", [](RectTransform& p, RectTransform&, RectTransform&, const CanvasOfTheCase&) { p.SetAnchorMax({1, 1}); }},
        {"panel turned", [](RectTransform& p, RectTransform&, RectTransform&, const CanvasOfTheCase&) { p.SetLocalEulerAngles({0, 0, 30}); }},
        {"band offsets", [](RectTransform&, RectTransform& b, RectTransform&, const CanvasOfTheCase&) { b.SetOffsetMin({15, 5}); }},
        {"band top offset", [](RectTransform&, RectTransform& b, RectTransform&, const CanvasOfTheCase&) { b.SetOffsetMax({-30, -8}); }},
        {"band anchors", [](RectTransform&, RectTransform& b, RectTransform&, const CanvasOfTheCase&) { b.SetAnchorMin({0.25f, 0}); }},
        {"band width", [](RectTransform&, RectTransform& b, RectTransform&, const CanvasOfTheCase&) {
             // The band stretches across a panel 900 wide, so a width of 120 has to become a size
             // delta of 120 - 900 = -780.
             b.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
         }},
        {"band scaled", [](RectTransform&, RectTransform& b, RectTransform&, const CanvasOfTheCase&) { b.SetLocalScale({2, 2, 1}); }},
        {"badge placed by local position",
         [](RectTransform&, RectTransform&, RectTransform& g, const CanvasOfTheCase&) { g.SetLocalPosition({3, 4, 5}); }},
        {"badge placed in the world",
         [](RectTransform&, RectTransform&, RectTransform& g, const CanvasOfTheCase&) { g.SetPosition({500, 400, 0}); }},
        {"badge moved to the canvas",
         [](RectTransform&, RectTransform&, RectTransform& g, const CanvasOfTheCase& ui) { g.gameObject().SetParent(ui.object); }},
        {"canvas screen resized",
         [](RectTransform&, RectTransform&, RectTransform&, const CanvasOfTheCase& ui) { ui.canvas->SetScreenSize({640, 480}); }},
    };
    // The canvas is shared by all the cases and not reset, so a case added after the one that
    // resizes the screen would start from 640 x 480.
    for (const RectChangeCase& c : cases) {
        RectTransform* panel = AddRect(canvasObject, "panel", {400, 200}, {20, 10});
        // The anchors now run from the canvas's corner to its centre, so the panel is 500 + 400 =
        // 900 by 400 + 200 = 600 and its size depends on the screen.
        panel->SetAnchorMin({0, 0});
        RectTransform* band = AddRect(&panel->gameObject(), "band", {0, 30});
        band->SetAnchorMin({0, 1});
        band->SetAnchorMax({1, 1});
        band->SetPivot({0.5f, 1});
        RectTransform* badge = AddRect(&band->gameObject(), "badge", {16, 16}, {-4, -4});
        badge->SetAnchorMin({1, 1});
        badge->SetAnchorMax({1, 1});
        for (const RectTransform* rt : {panel, band, badge}) {
            // Checked before the change as well, so that a mismatch afterwards can be put down to
            // the change and not to the starting layout.
            testsupport::ExpectAgreesWithWalk(rt->gameObject(), std::string(c.name) + " (before)");
        }
        c.change(*panel, *band, *badge, CanvasOfTheCase{canvasObject, canvas});
        for (const RectTransform* rt : {panel, band, badge}) {
            testsupport::ExpectAgreesWithWalk(rt->gameObject(), c.name);
        }
        GameObject::Destroy(&panel->gameObject());
        // Destroyed by itself because one case moves the badge out of the panel's tree. It is
        // reached through its pointer after the panel's Destroy, so objects must outlive that
        // call.
        GameObject::Destroy(&badge->gameObject());
        harness.Step();
    }
}

TEST_F(RectTransformLayout, ARectReplacingAPlainTransformIsReadThroughByTheChildren) {
    GameObject* holder = canvasObject->CreateChild("holder");
    engine::Transform::Of(*holder)->SetLocalPosition({100, 50, 0});
    GameObject* child = holder->CreateChild("child");
    engine::Transform::Of(*child)->SetLocalPosition({1, 2, 0});
    // The child is checked under the plain transform first; if it went on reading its parent
    // through the replaced component, the second check would differ.
    testsupport::ExpectAgreesWithWalk(*child, "under the plain transform");
    RectTransform* rt = RectTransform::Of(*holder);
    rt->SetAnchoredPosition({-60, 10});
    testsupport::ExpectAgreesWithWalk(*child, "under the rect");
}

}  // namespace
